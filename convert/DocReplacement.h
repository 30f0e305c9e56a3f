#pragma once

#include "convert/LegacyConversion.h"
#include "core/files/FileStatus.h"

#include <QString>
#include <functional>
#include <optional>

namespace formsift {

// Writes a file's .docx at the path given, and tells what it was written from (the converter's
// DocxConversions::writeDocx, or the step's own writing of a .docx renamed .doc).
using DocxWrite = std::function<WrittenDocx(const QString &docx)>;

// One .doc of the .doc step on its way to being replaced by its .docx (file + "x"). Its .docx is
// written into a part file beside the .docx, so that nothing is written over what stands there;
// it goes in place only where no .docx of other content stands (readsAsSameTables); the .docx
// there is this run's own when nothing stood there before the first one went in, and nothing
// changed it since.
class DocReplacement {
public:
    DocReplacement(const QString &file, const DocSteps &steps);

    // Has the file's .docx written (write) and puts it in place. Why it is not in place, when it
    // is not: the file cannot be converted (unconvertibleReason) or a .docx of other content
    // stands there (differentDocxReason).
    std::optional<QString> convert(const DocxWrite &write);

    // Deletes the file once the converter has ended, if it is still the file last converted.
    DocRemoval remove() const;

    // Removes the .docx in place where it is this run's own.
    void dropOwnDocx() const;

private:
    std::optional<QString> place(const QString &converted, const FileStatus &source);
    bool ownDocx() const;

    QString file_;
    QString docx_;
    const DocSteps &steps_;
    bool docxWasThere_;
    std::optional<FileStatus> placed_; // the .docx as it was put in place last
    FileStatus converted_;             // the file as it was when the converter last read it
};

} // namespace formsift
