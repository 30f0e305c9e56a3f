#include "convert/DocReplacement.h"

#include "convert/ConvertedDocx.h"
#include "convert/ExistingDocx.h"
#include "convert/UnconvertibleReason.h"
#include "core/files/CheckedFileWrite.h"
#include "core/files/OwnPartFiles.h"
#include "core/files/PartFileName.h"
#include "core/FormsiftError.h"
#include "core/names/SamePath.h"

#include <QFile>
#include <QFileInfo>

namespace formsift {

namespace {

// A part file beside the .docx for the word processor to write a conversion into, noted as this
// process's own so that an interrupt removes it; removed with the object.
class ConversionPart {
public:
    explicit ConversionPart(const QString &docx)
        : path_(fileInFolder(QFileInfo(docx).path(), newPartFileName(convertedPartEnding)))
    {
        notePartFile(path_);
    }
    ~ConversionPart()
    {
        QFile::remove(path_);
        forgetPartFile(path_);
    }
    ConversionPart(const ConversionPart &) = delete;
    ConversionPart &operator=(const ConversionPart &) = delete;

    const QString &path() const { return path_; }

private:
    QString path_;
};

// Why the .docx the word processor wrote at docx is not the document, when it is not
// (convertedDocxFault): "WRITER 转换出的文件" and the fault, and "，已删除它" once it is gone.
std::optional<QString> notTheDocument(const QString &docx, const QString &writer)
{
    const std::optional<QString> fault = convertedDocxFault(docx);
    if (!fault)
        return std::nullopt;
    const bool removed = QFile::remove(docx);
    return QStringLiteral("%1 转换出的文件%2%3").arg(writer, *fault, removed ? QStringLiteral("，已删除它") : QString());
}

} // namespace

DocReplacement::DocReplacement(const QString &file, const DocSteps &steps)
    : file_(file), docx_(file + QLatin1Char('x')), steps_(steps),
      docxWasThere_(fileStatus(docx_).kind != FileStatus::Kind::Missing)
{
}

std::optional<QString> DocReplacement::convert(const DocxWrite &write)
{
    const ConversionPart part(docx_);
    const auto writeIntoPart = [&] {
        try {
            WrittenDocx written = write(part.path());
            if (!written.failure)
                written.failure = notTheDocument(part.path(), written.writer);
            return written;
        } catch (const FormsiftError &error) {
            // The user knows the .docx, not the part file that stands in for it meanwhile.
            if (error.file() != part.path())
                throw;
            throw FormsiftError(docx_, error.reason());
        }
    };
    WrittenDocx written = writeIntoPart();
    // Converted with many files at once, it is written anew on its own before the document is
    // blamed for it.
    if (written.failure && written.batched)
        written = writeIntoPart();
    if (written.failure)
        return unconvertibleReason(file_, *written.failure);
    return place(part.path(), written.source);
}

std::optional<QString> DocReplacement::place(const QString &converted, const FileStatus &source)
{
    if (fileStatus(docx_).kind != FileStatus::Kind::Missing && !ownDocx() && !readsAsSameTables(docx_, converted))
        return differentDocxReason(docx_);
    // Flushed to the disk, since the .doc goes after it.
    copyFileChecked(converted, docx_, QStringLiteral("无法写入文件"), Durability::Synced);
    placed_ = fileStatus(docx_);
    converted_ = source;
    return std::nullopt;
}

DocRemoval DocReplacement::remove() const
{
    return steps_.deleteWhenConverterEnds(file_, converted_);
}

void DocReplacement::dropOwnDocx() const
{
    if (ownDocx())
        QFile::remove(docx_);
}

bool DocReplacement::ownDocx() const
{
    return !docxWasThere_ && placed_ && unchangedSince(*placed_, fileStatus(docx_));
}

} // namespace formsift
