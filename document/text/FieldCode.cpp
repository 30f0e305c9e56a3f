/*
 * Extracts the prompt from a field code by moving one index past the keyword and the macro name,
 * then trimming the end. For example, " MACROBUTTON DoIt Click here " gives "Click here".
 */
#include "document/text/FieldCode.h"

#include <cctype>

namespace formsift {

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

} // namespace

std::string promptOfFieldWithoutResult(const std::string &fieldCode)
{
    static const char keyword[] = "MACROBUTTON";
    const std::size_t keywordLength = sizeof keyword - 1;
    std::size_t at = 0;
    const auto skipSpace = [&] {
        while (at < fieldCode.size() && isSpace(fieldCode[at]))
            ++at;
    };
    skipSpace();
    // Demanding a space after the keyword rejects longer words that begin with it, and the length
    // test keeps the comparison below within the string.
    if (fieldCode.size() < at + keywordLength + 1 || !isSpace(fieldCode[at + keywordLength]))
        return std::string();
    for (std::size_t i = 0; i < keywordLength; ++i) {
        if (std::toupper(static_cast<unsigned char>(fieldCode[at + i])) != keyword[i])
            return std::string();
    }
    at += keywordLength;
    skipSpace();
    while (at < fieldCode.size() && !isSpace(fieldCode[at])) // the macro name
        ++at;
    skipSpace();
    // With no text after the macro name, at equals the size and substr gives an empty string.
    std::size_t end = fieldCode.size();
    while (end > at && isSpace(fieldCode[end - 1]))
        --end;
    return fieldCode.substr(at, end - at);
}

} // namespace formsift
