#pragma once

#include "convert/LegacyConversion.h"
#include "core/files/FileStatus.h"

#include <QString>
#include <optional>

namespace formsift {

// One .doc of the .doc step on its way to being replaced by its .docx (file + "x"). A
// conversion on its own goes into a part file beside the .docx, so that nothing is written over
// what stands there; each .docx goes in place only where no .docx of other content stands
// (readsAsSameTables); the .docx there is this run's own when nothing stood there before the
// first one went in, and nothing changed it since.
class DocReplacement {
public:
    DocReplacement(const QString &file, const DocSteps &steps);

    // Converts the file on its own (steps.convert), noting what stands at it first, and puts the
    // .docx in place. Why it is not in place, when it is not: the file cannot be converted
    // (unconvertibleReason) or a .docx of other content stands there (differentDocxReason).
    std::optional<QString> convertOnItsOwn();

    // Puts the .docx converted (a batch's) from the file in place, the file as `noted` found it
    // before it was handed to the converter. Why not, when not (differentDocxReason).
    std::optional<QString> place(const QString &converted, const FileStatus &noted);

    // Deletes the file once Word has exited, if it is still the file last converted.
    DocRemoval remove() const;

    // Removes the .docx in place where it is this run's own.
    void dropOwnDocx() const;

private:
    bool ownDocx() const;

    QString file_;
    QString docx_;
    const DocSteps &steps_;
    bool docxWasThere_;
    std::optional<FileStatus> placed_; // the .docx as it was put in place last
    FileStatus converted_;             // the file as it was when last handed to the converter
};

} // namespace formsift
