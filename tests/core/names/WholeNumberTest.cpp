/*
 * Checks readWholeNumber against a table of texts: which ones count as a whole number, which
 * digits are read and what toInt() makes of them. Accepting a text and fitting it into an int are
 * separate answers, so a number may be whole and still have no int value.
 */
#include "core/names/WholeNumber.h"

#include <gtest/gtest.h>

#include <climits>

using namespace formsift;

namespace {

struct Case {
    const char16_t *text;
    bool whole;
    // Without sign, spaces and underscores and turned into ASCII, but with leading zeros kept:
    // "007" stays "007".
    const char *digits;       // the digits read, when whole
    // Empty for a whole number outside the range of int.
    std::optional<int> value; // toInt(), when whole
};

// Taken as it stands: QString::fromUtf16 would drop a leading U+FEFF.
QString q(const char16_t *text)
{
    return QStringView(text).toString();
}

// Adds the UTF-8 bytes in hex, since many cases differ only by characters that cannot be seen,
// such as U+200B or a no-break space.
std::string shown(const QString &text)
{
    return "[" + text.toStdString() + "] " + text.toUtf8().toHex(' ').toStdString();
}

} // namespace

TEST(WholeNumber, TableOfCases)
{
    // The escaped digits beyond U+FFFF take two 16-bit units each, so reading unit by unit would
    // miss them. Of the large values, 4294967299 is 2^32 + 3 and would wrap to 3, whereas twenty
    // characters that are mostly leading zeros still give 42: the value decides, not the length.
    const Case cases[] = {
        {u"0", true, "0", 0},
        {u"42", true, "42", 42},
        {u"+42", true, "42", 42},
        {u"-42", true, "42", -42},
        {u"-0", true, "0", 0},
        {u"007", true, "007", 7},
        // White space of any kind at both ends: ASCII, no-break, ideographic.
        {u" 42 ", true, "42", 42},
        {u"\t\r\n42\n", true, "42", 42},
        {u"\u00a042\u3000", true, "42", 42},
        {u"\u3000-3\u3000", true, "3", -3},
        // Decimal digits of any script.
        {u"４２", true, "42", 42},
        {u"٤٢", true, "42", 42},
        {u"۱۲", true, "12", 12},
        {u"१२", true, "12", 12},
        {u"\U0001D7D2\U0001D7D0", true, "42", 42},
        {u"4２", true, "42", 42},
        // Single underscores between two digits.
        {u"1_000", true, "1000", 1000},
        {u"1_2_3", true, "123", 123},
        {u"١_٢", true, "12", 12},
        {u"1__000", false, "", {}},
        {u"_1", false, "", {}},
        {u"1_", false, "", {}},
        {u"+_1", false, "", {}},
        {u"1_ 2", false, "", {}},
        // No size limit, and never a wrapped value.
        {u"2147483647", true, "2147483647", INT_MAX},
        {u"-2147483648", true, "2147483648", INT_MIN},
        {u"2147483648", true, "2147483648", {}},
        {u"-2147483649", true, "2147483649", {}},
        {u"4294967299", true, "4294967299", {}},
        {u"99999999999999999999", true, "99999999999999999999", {}},
        {u"00000000000000000042", true, "00000000000000000042", 42},
        // Anything else.
        {u"", false, "", {}},
        {u"   ", false, "", {}},
        {u"\u3000", false, "", {}},
        {u"+", false, "", {}},
        {u"-", false, "", {}},
        {u"+-1", false, "", {}},
        {u"- 1", false, "", {}},
        {u"1 2", false, "", {}},
        {u"3.5", false, "", {}},
        {u"1e3", false, "", {}},
        {u"0x10", false, "", {}},
        {u"3列", false, "", {}},
        {u"C", false, "", {}},
        {u"＋1", false, "", {}},
        {u"²", false, "", {}},
        {u"1²", false, "", {}},
        {u"½", false, "", {}},
        {u"Ⅻ", false, "", {}},
        {u"①", false, "", {}},
        {u"\u200b42", false, "", {}},
        {u"\ufeff42", false, "", {}},
    };
    for (const Case &c : cases) {
        const QString text = q(c.text);
        SCOPED_TRACE(shown(text));
        const std::optional<WholeNumber> number = readWholeNumber(text);
        // Has to stop the test on a mismatch, because the lines below dereference the result.
        ASSERT_EQ(number.has_value(), c.whole);
        // A text refused as expected has no digits or value to compare.
        if (!number)
            continue;
        EXPECT_EQ(number->digits, QString::fromLatin1(c.digits));
        EXPECT_EQ(number->toInt(), c.value);
    }
}
