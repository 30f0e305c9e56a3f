#pragma once

#include <string>

namespace formsift {

// What a field shows that has no stored result: the prompt of a MACROBUTTON field (the
// code's text after the macro name, without the white space around it); nothing for any
// other field.
std::string promptOfFieldWithoutResult(const std::string &fieldCode);

} // namespace formsift
