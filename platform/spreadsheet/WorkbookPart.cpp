/*
 * Keeps an unfinished workbook away from its target: the constructor makes a private folder and
 * fixes a file name in it, the caller writes that file, and putInPlace copies it over the target.
 */
#include "platform/spreadsheet/WorkbookPart.h"

#include "core/files/OwnedTemporaryFolders.h"

#include "core/files/CheckedFileWrite.h"
#include "core/FormsiftError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace formsift {

WorkbookPart::WorkbookPart(const QString &target)
    : target_(target),
      folder_(std::make_unique<QTemporaryDir>(ownedFolderTemplate(workbookPartPrefix)))
{
    if (!folder_->isValid())
        throw FormsiftError(target, QStringLiteral("无法创建临时文件夹(%1)").arg(folder_->errorString()));
    made_ = folder_->filePath(QStringLiteral("workbook.xlsx"));
    name_ = QFile::encodeName(made_);
}

// Defined here because unique_ptr can delete a QTemporaryDir only where that type is complete.
WorkbookPart::~WorkbookPart() = default;

void WorkbookPart::putInPlace()
{
    copyFileChecked(made_, target_, QStringLiteral("无法保存工作簿"), Durability::Synced);
}

} // namespace formsift
