/*
 * Records what the .doc step asks of its clock and converter as short texts in a shared log, so
 * that a test can compare the whole order of calls. Converting a list only logs it and returns an
 * object, which then writes each .docx on request and reports progress.
 */
#include "ConversionFakes.h"

#include "core/files/PartFileName.h"
#include "core/FormsiftError.h"
#include "support/DocxBuilder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace formsift::test {

QString CallLog::shown(const QString &path) const
{
    // Tested first, since a part file inside the folder would otherwise be shown by its relative
    // path.
    if (partFileOwner(QFileInfo(path).fileName()) == QCoreApplication::applicationPid())
        return "PART";
    return !folder.isEmpty() && path.startsWith(folder + "/") ? path.mid(folder.size() + 1) : path;
}

void FakeClock::sleep(std::chrono::seconds duration)
{
    log_->calls << QString("sleep %1").arg(duration.count());
    elapsed_ += duration;
    if (whileAsleep)
        whileAsleep();
}

void writeConvertedDocx(const QString &, const QString &docx)
{
    writeDocx(docx, table({row({"converted"})}));
}

class FakeConversions : public DocxConversions {
public:
    FakeConversions(FakeConverter &owner, const QStringList &files, ConverterProgress progress)
        : owner_(owner), progress_(std::move(progress))
    {
        // These statuses stay as they were at the start, so a later change to a file shows as a
        // mismatch.
        if (owner_.readWhenGiven) {
            for (const QString &file : files)
                given_.insert(file, fileStatus(file));
        }
    }

    WrittenDocx writeDocx(const QString &file, const QString &docx) override
    {
        const CallLog &log = *owner_.log_;
        QString call = "write " + log.shown(file) + " " + log.shown(docx);
        if (!log.folder.isEmpty())
            call += " [" + QDir(log.folder).entryList({"*.doc", "*.docx"}, QDir::Files, QDir::Name).join(", ") + "]";
        owner_.log_->calls << call;
        // A file written before is not counted again: with only a.doc converted, asking for it
        // once more tells 1 - 1 = 0.
        if (progress_)
            progress_(file, converted_.size() - (converted_.contains(file) ? 1 : 0));
        // Taking the status out makes a second request for the file read it afresh, no longer
        // batched.
        const bool batched = given_.contains(file);
        WrittenDocx written{batched ? given_.take(file) : fileStatus(file), std::nullopt, owner_.name(), batched};
        if (owner_.refused.contains(file))
            throw FormsiftError(file, "refused");
        if (owner_.unconvertible.contains(file))
            written.failure = "cannot open";
        else
            owner_.conversion(file, docx);
        // Reached by an unconvertible file too, but not by a refused one.
        converted_.insert(file);
        return written;
    }

    int converted() const override { return converted_.size(); }

private:
    // The converter must outlive this object.
    FakeConverter &owner_;
    ConverterProgress progress_;
    QHash<QString, FileStatus> given_;
    QSet<QString> converted_;
};

std::unique_ptr<DocxConversions> FakeConverter::convert(const QStringList &files, int jobs,
                                                        const ConverterProgress &progress)
{
    QStringList shown;
    for (const QString &file : files)
        shown << log_->shown(file);
    log_->calls << QString("convert %1, %2 at once").arg(shown.join(' ')).arg(jobs);
    return std::make_unique<FakeConversions>(*this, files, progress);
}

bool FakeConverter::stillRuns()
{
    // With {true, false} the third question takes index min(2, 1) = 1, false again; `running` must
    // not be empty.
    const bool runs = running[std::min(asked_++, running.size() - 1)];
    log_->calls << (runs ? "still runs: yes" : "still runs: no");
    if (clock)
        clock->advance(queryTime);
    return runs;
}

} // namespace formsift::test
