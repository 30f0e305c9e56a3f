#pragma once

#include <QByteArray>
#include <QString>

namespace formsift {

// Why a file whose contents do not open as a zip package is no .docx document, in the
// words the user sees: empty, damaged zip, encrypted document, legacy Word file, RTF, XML
// or something else. contents is the file's beginning, or all of it when it is an OLE
// compound file, whose root streams tell an encrypted document from a legacy one (see
// core/formats/CompoundFile.h); of its beginning alone it tells neither.
QString foreignFormatReason(const QByteArray &contents);

} // namespace formsift
