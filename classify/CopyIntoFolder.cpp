#include "classify/CopyIntoFolder.h"

#include "core/CheckedFileWrite.h"

namespace formsift {

void copyFileReplacing(const QString &source, const QString &target)
{
    copyFileChecked(source, target, QStringLiteral("无法复制文档"));
}

} // namespace formsift
