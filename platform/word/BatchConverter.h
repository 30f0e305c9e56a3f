#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace formsift {

// Many documents converted to .docx per start of the word processor, where the word processor
// allows it (LibreOffice does; Word and WPS over COM convert one document per session). What
// it writes goes to temporary folders of its own, never beside the documents: the .doc step
// checks each .docx and puts it in place.

// What a batch converted, kept until it is destroyed.
class ConvertedBatch {
public:
    virtual ~ConvertedBatch() = default;
    // The .docx converted from file, in a temporary folder of the batch; nullopt when the batch
    // wrote none for it (a kind it leaves to the one-by-one conversion, a file its converter
    // failed on, or one it had not reached when its converter crashed or was ended).
    virtual std::optional<QString> output(const QString &file) const = 0;
};

// Told of each file whose .docx has appeared, with the number of files converted so far.
using BatchProgress = std::function<void(const QString &file, int converted)>;

class BatchConverter {
public:
    virtual ~BatchConverter() = default;
    // Converts the files with at most `processes` converters running at once and returns once
    // every converter it started has ended. A converter that writes no new .docx for the time
    // limit of one file is ended with all its processes; what it wrote before stays in the
    // batch. A file it cannot convert gets no output: the one-by-one conversion names what is
    // wrong with it. Throws FormsiftError only when it cannot make its temporary folders or
    // write into them (no space, no right): then no document is blamed.
    virtual std::unique_ptr<ConvertedBatch> convert(const QStringList &files, int processes,
                                                    const BatchProgress &progress) = 0;
};

} // namespace formsift
