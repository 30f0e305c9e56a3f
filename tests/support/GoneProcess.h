#pragma once

#include <QtGlobal>

#include <sys/wait.h>
#include <unistd.h>

namespace formsift::test {

// The id of a process that no longer runs: that of a child that has ended.
inline qint64 goneProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

} // namespace formsift::test
