#pragma once

#include <QByteArray>
#include <QString>
#include <map>
#include <string>

namespace formsift::test {

// The parts of a package by name, written as a zip.
using PackageParts = std::map<std::string, QByteArray>;

// The parts with one part added or replaced, or taken out.
PackageParts withPart(PackageParts parts, const std::string &name, const QByteArray &bytes);
PackageParts withoutPart(PackageParts parts, const std::string &name);

// Writes the parts as a zip file at path.
void writePackage(const QString &path, const PackageParts &parts);

// The parts of a minimal .docx whose body holds bodyXml (WordprocessingML that may use
// the prefixes w, r, mc, wp, wps, v and w14).
PackageParts docxParts(const QByteArray &bodyXml);

// The parts with a part that the main document refers to by a relationship of this type
// (the last segment of its type URI, such as "styles" or "settings") added at word/name.
PackageParts withDocumentPart(PackageParts parts, const std::string &type, const std::string &name,
                              const QByteArray &xml);

// Root elements of parts for withDocumentPart, declaring the w prefix.
QByteArray stylesXml(const QByteArray &content);   // <w:styles>
QByteArray settingsXml(const QByteArray &content); // <w:settings>

// Writes a minimal .docx whose body holds bodyXml and returns path.
QString writeDocx(const QString &path, const QByteArray &bodyXml);

// WordprocessingML helpers for compact fixtures.
QByteArray para(const QString &text);              // <w:p> with one run, or empty for ""
QByteArray cell(const QString &text);              // <w:tc> with one paragraph
QByteArray row(std::initializer_list<QString> texts); // <w:tr> of plain cells
QByteArray table(std::initializer_list<QByteArray> rows);

} // namespace formsift::test
