// Which Word document a file holds, judged by its content: what the LibreOffice backend
// accepts, and how the .doc step tells Word's owner files apart. Built on both systems;
// it may use document/ (the package) and core/. Its entry point is wordFileKind below.

#pragma once

#include <QString>

namespace formsift {

// The kinds of Word document that may stand under a .doc name, judged by content.
enum class WordFileKind {
    None,          // no Word document: plain text, another format, garbage, a file that cannot be read
    WordBinary,    // a compound file with a "WordDocument" stream at its root (Word 97-2003, Word 6.0/95)
    Word2Binary,   // the binary format of Word 2.0, before compound files
    Rtf,           // an RTF document
    WordXml,       // a Word 2003 XML document, or a flat package that holds a Word document part
    WordPackage,   // a .docx package: its main part is a plain Word document (no macros, no template)
    WordWebPage,   // a web page saved by Word: HTML marked as Word's in its head, or filtered, with Word's styles
    WordWebArchive // the same as a MIME single-file web page (.mht)
};

// The kind of Word document the file holds, judged by its content, never by its name.
WordFileKind wordFileKind(const QString &path);

// Whether the file holds a document that Word opens as a Word document: any kind but None.
bool isWordDocumentFile(const QString &path);

// Whether the file holds a document that opens only with its password: a Word 97-2003 or
// Word 6.0/95 document marked as encrypted, or an encrypted .docx (a compound file that holds
// the encrypted package).
bool isPasswordProtected(const QString &path);

// Whether the file is a compound file cut short: its header is one, but the file ends before
// the sectors that header and its allocation table name. A Word 97-2003 document cut short is
// one, and reads as no Word document (None) once its directory, which names its WordDocument
// stream, is lost with its end: a damaged document, not another kind of file.
bool isCutShortCompoundFile(const QString &path);

} // namespace formsift
