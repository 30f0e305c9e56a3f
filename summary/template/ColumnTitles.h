#pragma once

#include "summary/template/TemplateForm.h"

#include <QString>
#include <vector>

namespace formsift {

// The title of the worksheet column each mark of a labelled template fills, one for each of
// form.marks, in their order:
// - the label to the left of the mark in its row: the nearest cell to its left that holds
//   text, when that text is a label (a mark between them means the label is the other
//   mark's), as in "姓名 | 3";
// - else the label above it in the same cell position: the nearest such label in the rows
//   above that have as many cells as the mark's row, passing marks and empty cells, as the
//   header row "姓名 关系 工作单位" titles the marked rows of its grid;
// - else "第N列", N the mark's column.
std::vector<QString> columnTitles(const TemplateForm &form);

} // namespace formsift
