#pragma once

#include <QByteArray>
#include <QString>

namespace formsift {

// Why a file whose contents do not open as a zip package is no .docx document, in the
// words the user sees: empty, damaged zip, encrypted document, legacy Word file, RTF, XML
// or something else. contents is the file's beginning, or all of it when it is an OLE
// compound file (whose stream names tell an encrypted document from a legacy one).
QString foreignFormatReason(const QByteArray &contents);

// True when contents begins like an OLE compound file, whose reason needs all of it.
bool isCompoundFile(const QByteArray &contents);

} // namespace formsift
