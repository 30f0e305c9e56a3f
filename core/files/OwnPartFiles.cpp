#include "core/files/OwnPartFiles.h"

#include "core/files/CheckedFileSystem.h"
#include "core/FormsiftError.h"

#include <QSet>

#include <mutex>

namespace formsift {

namespace {

struct Noted {
    // Recursive, so that steps run as one may note and forget part files themselves.
    std::recursive_mutex lock;
    QSet<QString> paths;
};

// Never destroyed: a thread may still make or forget a part file while the process exits.
Noted &noted()
{
    static Noted *const all = new Noted;
    return *all;
}

} // namespace

bool makeNotedPartFile(const QString &path, const std::function<bool()> &make)
{
    Noted &own = noted();
    const std::lock_guard<std::recursive_mutex> guard(own.lock);
    if (!make())
        return false;
    own.paths.insert(path);
    return true;
}

void notePartFile(const QString &path)
{
    makeNotedPartFile(path, [] { return true; });
}

void forgetPartFile(const QString &path)
{
    Noted &own = noted();
    const std::lock_guard<std::recursive_mutex> guard(own.lock);
    own.paths.remove(path);
}

void runAsOneStepForInterrupts(const std::function<void()> &steps)
{
    Noted &own = noted();
    const std::lock_guard<std::recursive_mutex> guard(own.lock);
    steps();
}

QStringList removeOwnPartFilesForGood()
{
    Noted &own = noted();
    // Taken for good: the process ends with it held.
    own.lock.lock();
    QStringList problems;
    for (const QString &path : qAsConst(own.paths)) {
        const int error = checked::removeFile(path);
        if (error != 0 && checked::entryAt(path) != checked::Entry::Missing)
            problems << FormsiftError(path, QStringLiteral("无法删除本程序的临时文件: %1").arg(systemReason(error))).message();
    }
    return problems;
}

} // namespace formsift
