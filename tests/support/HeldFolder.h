#pragma once

#include "core/FormsiftError.h"
#include "core/runs/FolderLock.h"

#include <QString>

namespace formsift::test {

// Whether another run is refused the folder at this moment.
inline bool heldByARun(const QString &folder)
{
    try {
        const FolderLock probe(folder);
        return false;
    } catch (const FormsiftError &error) {
        return error.reason() == QStringLiteral("另一个 Formsift 正在处理这个文件夹");
    }
}

} // namespace formsift::test
