#pragma once

#include "summary/template/TemplateForm.h"

#include <QString>
#include <map>

namespace formsift {

// The cells a template marks: row position -> cell position -> column text, both
// positions 0-based in the template's rows and each row's cells, in ascending order.
using TemplateMap = std::map<int, std::map<int, QString>>;

// Every row of the form that holds a mark, and in it every marked cell with its text kept as
// the template holds it, untrimmed. Labels are no marks. A cell that holds a nested table is
// marked only by what it holds itself, so the numbers of the nested cells mark those cells
// alone.
TemplateMap buildTemplateMap(const TemplateForm &form);

} // namespace formsift
