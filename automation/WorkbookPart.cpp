/*
 * Writes a workbook under a temporary name and renames it over the target. The writer fills the
 * file called name() between construction and putInPlace().
 */
#include "automation/WorkbookPart.h"

#include "core/FormsiftError.h"

#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace formsift {

WorkbookPart::WorkbookPart(const QString &target) : target_(target)
{
    // The part is written beside its place, so that putting it there is a rename.
    const QFileInfo info(target);
    // For "a.xlsx" the template is ".a.xlsx.XXXXXX" in the same folder; Qt fills in the X's.
    file_ = std::make_unique<QTemporaryFile>(info.absolutePath() + QStringLiteral("/.") + info.fileName()
                                             + QStringLiteral(".XXXXXX"));
    if (!file_->open())
        throw FormsiftError(target, QStringLiteral("无法在所在文件夹中写入文件(%1)").arg(file_->errorString()));
    // Closing keeps the file and its name, so the writer can open it by that name.
    file_->close();
    name_ = QFile::encodeName(file_->fileName());
}

WorkbookPart::~WorkbookPart() = default;

void WorkbookPart::putInPlace()
{
    // Qt creates temporary files for their owner alone; the finished workbook is to be readable by
    // others too.
    file_->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                          | QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    if (std::rename(name_.constData(), QFile::encodeName(target_).constData()) != 0)
        throw FormsiftError(target_, QStringLiteral("无法保存工作簿(%1)").arg(QString::fromLocal8Bit(std::strerror(errno))));
    // Comes after the rename, so that a part which could not be moved is still removed.
    file_->setAutoRemove(false);
}

} // namespace formsift
