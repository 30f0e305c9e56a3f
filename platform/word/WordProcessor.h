// The word processor as the .doc step drives it (WordProcessor.h, the interface, with
// Word's ProgID, and BatchConverter.h, its conversion of many files per start where it has
// one), and whether a file reads as a .docx (DocxPackage.h). It may use
// document/ and core/. Its backends are platform/libreoffice (Linux) and platform/com
// (Windows); its entry point is WordProcessor below.

#pragma once

#include "platform/word/BatchConverter.h"
#include "platform/word/UnconvertibleDocument.h"

#include <QString>
#include <memory>

namespace formsift {

// The ProgID of Word's application object, which the .doc step creates.
inline const QString wordProgId = QStringLiteral("Word.Application");

// The format code of SaveAs for a Word XML document (.docx).
constexpr int wordXmlDocumentFormat = 12;

// An open document of the word processor.
class WordDocument {
public:
    virtual ~WordDocument() = default;
    // SaveAs: writes the document at path in the given format. Throws UnconvertibleDocument
    // when the conversion hangs or fails on the document, FormsiftError when the format is not
    // known or the file is not written.
    virtual void saveAs(const QString &path, int format) = 0;
    // Close: closes the document.
    virtual void close() = 0;
};

// The word processor's application object.
class WordApplication {
public:
    virtual ~WordApplication() = default;
    // Documents.Open: opens file. Throws UnconvertibleDocument when the file cannot be opened.
    virtual std::unique_ptr<WordDocument> open(const QString &file) = 0;
    // Quit: ends the word processor; returns once its processes have ended.
    virtual void quit() = 0;
    // The word processor's name as messages give it: Word unless another program stands
    // in for it ("WPS", "LibreOffice").
    virtual QString name() const { return QStringLiteral("Word"); }
};

// Creates the word processor's application object by its ProgID.
class WordProcessor {
public:
    virtual ~WordProcessor() = default;
    // Throws FormsiftError when there is no such object or the word processor is missing.
    virtual std::unique_ptr<WordApplication> create(const QString &progId) = 0;
    // What converts many files per start of the word processor; nullptr for one that converts
    // one document per session (Word and WPS over COM).
    virtual BatchConverter *batchConverter() { return nullptr; }
};

} // namespace formsift
