#pragma once

#include "document/ReadTableRows.h"
#include "support/DocxBuilder.h"
#include "support/TempFolder.h"

namespace formsift::test {

// The rows of a .docx whose body holds bodyXml.
inline TableRows readBody(const QByteArray &bodyXml)
{
    TempFolder folder;
    return readTableRows(writeDocx(folder.file(QStringLiteral("fixture.docx")), bodyXml));
}

// The rows of a package made of these parts.
inline TableRows readParts(const PackageParts &parts)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("fixture.docx"));
    writePackage(path, parts);
    return readTableRows(path);
}

// A one-cell table whose cell holds cellXml.
inline QByteArray tableWithCell(const QByteArray &cellXml)
{
    return "<w:tbl><w:tr><w:tc>" + cellXml + "</w:tc></w:tr></w:tbl>";
}

} // namespace formsift::test
