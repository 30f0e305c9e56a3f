#pragma once

#include <QString>
#include <QStringList>

namespace formsift {

// Whether the file reads as a .docx: the document reader takes it whole.
bool readsAsDocx(const QString &path);

// The text of each paragraph of the .docx's main part, those in tables too, in document
// order. Throws FormsiftError when the file is not a readable .docx.
QStringList paragraphTexts(const QString &path);

} // namespace formsift
