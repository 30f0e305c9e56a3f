#include "classify/CopyIntoFolder.h"

#include "core/CheckedFileWrite.h"

namespace formsift {

void copyFileReplacing(const QString &source, const QString &target)
{
    // The document itself stays in the folder, so the copy need not wait for the disk.
    copyFileChecked(source, target, QStringLiteral("无法复制文档"), Durability::Unsynced);
}

} // namespace formsift
