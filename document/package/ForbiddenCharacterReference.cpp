#include "document/package/ForbiddenCharacterReference.h"

#include <algorithm>
#include <cstring>

namespace formsift {

namespace {

constexpr std::size_t none = std::size_t(-1);
constexpr std::size_t longestWritten = 32;

std::size_t widthOf(pugi::xml_encoding encoding)
{
    if (encoding == pugi::encoding_utf16_le || encoding == pugi::encoding_utf16_be)
        return 2;
    if (encoding == pugi::encoding_utf32_le || encoding == pugi::encoding_utf32_be)
        return 4;
    return 1;
}

// The part as a sequence of code units of its encoding; markup is ASCII in each.
class Units {
public:
    Units(const char *data, std::size_t size, pugi::xml_encoding encoding)
        : data_(reinterpret_cast<const unsigned char *>(data)), width_(widthOf(encoding)),
          bigEndian_(encoding == pugi::encoding_utf16_be || encoding == pugi::encoding_utf32_be), count_(size / width_)
    {
    }

    std::size_t count() const { return count_; }
    std::size_t width() const { return width_; }

    // The unit at index, or 0 past the end.
    unsigned long operator[](std::size_t index) const
    {
        if (index >= count_)
            return 0;
        const unsigned char *unit = data_ + index * width_;
        unsigned long value = 0;
        for (std::size_t i = 0; i < width_; ++i)
            value |= static_cast<unsigned long>(unit[bigEndian_ ? width_ - 1 - i : i]) << (8 * i);
        return value;
    }

    // The index of the first unit from `from` on that is c, or none.
    std::size_t find(unsigned long c, std::size_t from) const
    {
        if (width_ == 1) {
            if (from >= count_)
                return none;
            const void *found = std::memchr(data_ + from, int(c), count_ - from);
            return found ? std::size_t(static_cast<const unsigned char *>(found) - data_) : none;
        }
        for (std::size_t i = from; i < count_; ++i) {
            if ((*this)[i] == c)
                return i;
        }
        return none;
    }

    bool startsWith(std::size_t index, const char *ascii) const
    {
        for (; *ascii; ++ascii, ++index) {
            if ((*this)[index] != static_cast<unsigned char>(*ascii))
                return false;
        }
        return true;
    }

    // The index of the first occurrence of ascii from `from` on, or none.
    std::size_t findText(const char *ascii, std::size_t from) const
    {
        const unsigned char first = static_cast<unsigned char>(*ascii);
        for (std::size_t at = find(first, from); at != none; at = find(first, at + 1)) {
            if (startsWith(at, ascii))
                return at;
        }
        return none;
    }

private:
    const unsigned char *data_;
    std::size_t width_;
    bool bigEndian_;
    std::size_t count_;
};

bool allowedInXml(unsigned long long c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

int digitValue(unsigned long c, bool hexadecimal)
{
    if (c >= '0' && c <= '9')
        return int(c - '0');
    if (hexadecimal && c >= 'a' && c <= 'f')
        return int(c - 'a' + 10);
    if (hexadecimal && c >= 'A' && c <= 'F')
        return int(c - 'A' + 10);
    return -1;
}

struct Reference {
    std::size_t length = 0;           // in units, up to and with the ";"; 0 when there is none
    unsigned long long character = 0; // held at U+110000 once it passes U+10FFFF
};

// The character reference ("&#65;", "&#x41;") that starts at the "&" at index.
Reference referenceAt(const Units &units, std::size_t index)
{
    if (units[index + 1] != '#')
        return {};
    const bool hexadecimal = units[index + 2] == 'x';
    std::size_t at = index + (hexadecimal ? 3 : 2);
    const std::size_t firstDigit = at;
    Reference reference;
    for (int digit; (digit = digitValue(units[at], hexadecimal)) >= 0; ++at)
        reference.character = std::min(reference.character * (hexadecimal ? 16 : 10) + unsigned(digit), 0x110000ULL);
    if (at == firstDigit || units[at] != ';')
        return {};
    reference.length = at + 1 - index;
    return reference;
}

// Where comments, CDATA sections, processing instructions and declarations lie, found
// walking forward; offsets asked must not decrease.
class MarkupWithoutReferences {
public:
    explicit MarkupWithoutReferences(const Units &units) : units_(units) {}

    bool holds(std::size_t index)
    {
        for (;;) {
            if (index < end_)
                return index >= start_;
            const std::size_t open = nextOpening(index);
            if (open == none)
                return false;
            start_ = open;
            end_ = closingAfter(open);
            walked_ = end_;
        }
    }

private:
    // The "<" of the next such markup before index, or none.
    std::size_t nextOpening(std::size_t index)
    {
        for (std::size_t at = units_.find('<', walked_); at != none && at < index; at = units_.find('<', at + 1)) {
            if (units_[at + 1] == '!' || units_[at + 1] == '?')
                return at;
        }
        walked_ = std::max(walked_, index);
        return none;
    }

    // The index after the end of the markup that opens at open (the end of the part when
    // it is not closed).
    std::size_t closingAfter(std::size_t open) const
    {
        const char *closing = ">"; // of a declaration
        if (units_.startsWith(open, "<!--"))
            closing = "-->";
        else if (units_.startsWith(open, "<![CDATA["))
            closing = "]]>";
        else if (units_[open + 1] == '?')
            closing = "?>";
        const std::size_t at = units_.findText(closing, open + 2);
        return at == none ? units_.count() : at + std::strlen(closing);
    }

    const Units &units_;
    std::size_t start_ = 0;  // the last such markup found
    std::size_t end_ = 0;
    std::size_t walked_ = 0; // no such markup opens between end_ and here
};

std::string writtenForm(const Units &units, std::size_t index, std::size_t length)
{
    std::string written;
    for (std::size_t i = 0; i < length && i < longestWritten; ++i)
        written += char(units[index + i]);
    if (length > longestWritten)
        written += "…";
    return written;
}

} // namespace

std::optional<CharacterReference> forbiddenCharacterReference(const char *data, std::size_t size,
                                                               pugi::xml_encoding encoding)
{
    const Units units(data, size, encoding);
    std::optional<MarkupWithoutReferences> markup; // walked only once a forbidden reference is met
    for (std::size_t at = units.find('&', 0); at != none; at = units.find('&', at + 1)) {
        const Reference reference = referenceAt(units, at);
        if (reference.length == 0 || allowedInXml(reference.character))
            continue;
        if (!markup)
            markup.emplace(units);
        if (markup->holds(at))
            continue;
        return CharacterReference{at * units.width(), writtenForm(units, at, reference.length)};
    }
    return std::nullopt;
}

} // namespace formsift
