/*
 * Regroups the form's flat list of marks by row, then by cell.
 */
#include "summary/template/TemplateMap.h"

namespace formsift {

TemplateMap buildTemplateMap(const TemplateForm &form)
{
    TemplateMap map;
    for (const TemplateMark &mark : form.marks)
        map[mark.row].emplace(mark.cell, mark.text);
    return map;
}

} // namespace formsift
