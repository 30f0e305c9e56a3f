#pragma once

#include <QString>
#include <chrono>
#include <memory>

namespace formsift {

// The format code of SaveAs for a Word XML document (.docx).
constexpr int wordXmlDocumentFormat = 12;

// An open document of the word processor.
class WordDocument {
public:
    virtual ~WordDocument() = default;
    // SaveAs: writes the document at path in the given format. Throws FormsiftError when
    // the format is not known or the file is not written.
    virtual void saveAs(const QString &path, int format) = 0;
    // Close: closes the document.
    virtual void close() = 0;
};

// The word processor's application object.
class WordApplication {
public:
    virtual ~WordApplication() = default;
    // Documents.Open: opens file. Throws FormsiftError when the file cannot be opened.
    virtual std::unique_ptr<WordDocument> open(const QString &file) = 0;
    // Quit: ends the word processor; returns once its processes have ended.
    virtual void quit() = 0;
};

// Creates the word processor's application object by its ProgID.
class WordProcessor {
public:
    virtual ~WordProcessor() = default;
    // Throws FormsiftError when there is no such object or the word processor is missing.
    virtual std::unique_ptr<WordApplication> create(const QString &progId) = 0;
};

// How LibreOffice is run in place of Word.
struct LibreOfficeOptions {
    // The program, found on PATH unless the path is absolute.
    QString program = QStringLiteral("soffice");
    // A conversion that takes longer is killed and fails.
    std::chrono::milliseconds timeLimit = std::chrono::seconds(120);
};

// LibreOffice headless in place of Word ("Word.Application"): Documents.Open accepts
// the Word documents that wordFileKind knows, by their content; SaveAs converts to .docx,
// and writes a .docx package under a .doc name as it is, without LibreOffice.
std::shared_ptr<WordProcessor> libreOfficeWordProcessor(LibreOfficeOptions options = {});

} // namespace formsift
