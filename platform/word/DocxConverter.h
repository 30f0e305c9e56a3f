// What the .doc step converts its files with (DocxConverter below, the interface), and
// whether a file reads as a .docx (DocxPackage.h). It may use document/ and core/. Its backends are platform/libreoffice
// (Linux) and platform/com (Windows); the faces get this system's one through
// platform/backends.

#pragma once

#include "core/files/FileStatus.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace formsift {

// Told of a file with the number of the files given that are converted so far, a file that
// could not be converted counting too: before the converter converts many of them at once,
// with the first of them and none; as the .docx of each of those appears; and before a file is
// converted on its own, that file not counted.
using ConverterProgress = std::function<void(const QString &file, int converted)>;

// What became of a file asked for.
struct WrittenDocx {
    // The file as it was when the converter read it (fileStatus): the .docx is made from that.
    FileStatus source;
    // Why the file could not be converted, in the converter's words; nullopt when its .docx
    // is written.
    std::optional<QString> failure;
    // The word processor that wrote the .docx, as messages name it: "Word", "WPS", "LibreOffice".
    QString writer = {};
    // Whether the .docx comes from many files converted at once, not from a conversion of this
    // file on its own: the step has one that does not read back as the document written anew.
    bool batched = false;
};

// The files of one call to DocxConverter::convert, whose .docx the .doc step asks for one
// after the other, in the order it chooses. It lives no longer than the converter that made it.
class DocxConversions {
public:
    virtual ~DocxConversions() = default;
    // Writes the .docx of file, one of the files given, at docx; the .doc step checks that it
    // reads back as the document. The first time a file is asked for, that may be the .docx
    // converted when it was given; every later time it is converted anew, as it is then. Throws FormsiftError when the converter fails for a cause
    // that does not lie in the document (it cannot be started, the disk is full): no document
    // is blamed, and the .doc step ends.
    virtual WrittenDocx writeDocx(const QString &file, const QString &docx) = 0;
    // How many of the files given are converted so far, as ConverterProgress counts them.
    virtual int converted() const = 0;
};

// A word processor that converts documents to .docx for the .doc step, into folders of its own,
// never beside the documents: the step asks for each .docx where it wants it. Used by one
// thread at a time.
class DocxConverter {
public:
    virtual ~DocxConverter() = default;
    // Converts the files, as many at once as the converter takes (LibreOffice does; Word and
    // WPS convert one per start, when asked for it), with at most `jobs` converters running at
    // once, and returns once every converter it started has ended. Throws FormsiftError as
    // writeDocx does.
    virtual std::unique_ptr<DocxConversions> convert(const QStringList &files, int jobs,
                                                     const ConverterProgress &progress) = 0;
    // Whether a converter of this run may still be running, which holds back the deletion of a
    // .doc it converted. Throws FormsiftError when that cannot be asked.
    virtual bool stillRuns() = 0;
    // What stillRuns asks after, as the message of a .doc kept for it names it: "Word" (Word or
    // WPS over COM), "LibreOffice 转换进程".
    virtual QString name() const = 0;
};

} // namespace formsift
