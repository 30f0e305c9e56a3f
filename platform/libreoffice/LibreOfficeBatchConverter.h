#pragma once

#include "platform/libreoffice/KeptProfile.h"
#include "platform/libreoffice/LibreOfficeConverter.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace formsift {

// How many LibreOffice processes share the files of one import filter when `processes` may
// run at once: each gets at least filesPerConverter files, so one converts fewer than twice as
// many. Two starts at once cost more than one, so that a second process pays only for a
// larger folder: on two cores from about 40 files with the machine quiet, from about 90 under
// load (measured in bench/doc/README.md).
constexpr int filesPerConverter = 32;
int converterCount(int files, int processes);

// What a batch converted, kept until it is destroyed.
class ConvertedBatch {
public:
    virtual ~ConvertedBatch() = default;
    // The .docx converted from file, in a temporary folder of the batch; nullopt when the batch
    // wrote none for it (a kind it leaves to the conversion on its own, a file its converter
    // failed on, or one it had not reached when its converter crashed or was ended).
    virtual std::optional<QString> output(const QString &file) const = 0;
};

// LibreOffice converting many documents per start. The files are judged by their content as
// the conversion on its own judges them: anything that is no Word document is left to it, and
// a .docx renamed .doc, which needs no conversion, is left out too; web pages are given to calls of their
// own, read with the filter that imports them as Word does, a single-file web page as the page
// it holds. Each process gets its own private profile, its files as copies under plain names
// in a temporary folder of its own, and writes the .docx beside them; its output is watched,
// and a process that writes no new .docx for options.timeLimit is killed with its group.
// Returns once every process it started has ended, having told `progress` of each file whose
// .docx appeared, with the number of files converted so far. Each batch begins a run of the
// kept profile (KeptProfile.h), which the conversions on their own share; a process that
// converts nothing on it is tried again as the run's one try on an empty profile. A temporary
// folder that takes no copy, or no more files once a process gave nothing, ends the batch with
// FormsiftError naming it. Without the program it converts nothing.
std::unique_ptr<ConvertedBatch> convertInBatch(const QStringList &files, int processes, const ConverterProgress &progress,
                                               const LibreOfficeOptions &options, KeptProfile &kept);

} // namespace formsift
