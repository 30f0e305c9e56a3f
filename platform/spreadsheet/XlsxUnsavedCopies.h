#pragma once

#include "platform/spreadsheet/XlsxSheet.h"

#include <QString>

namespace formsift {

// The copies of unsaved workbooks written to a folder (the temporary folder) for the user
// to look at, and the record kept there of each one's size and modification time as it
// was written. The user may have edited and saved a copy, so an earlier copy is removed
// only while it is unchanged since it was written and no spreadsheet has it open (no lock
// file beside it); a copy that changed is the user's and is forgotten, never removed.
class XlsxUnsavedCopies {
public:
    explicit XlsxUnsavedCopies(QString folder);

    // Removes the earlier copies that may go, then writes the sheet as a new copy under
    // a new name that says it is unsaved, records it and returns its path.
    // Throws FormsiftError when the copy cannot be written.
    QString write(const XlsxSheet &sheet) const;

    // The record's path.
    QString recordPath() const;

private:
    QString folder_;
};

} // namespace formsift
