/* Loaded into formsift-cli by the tests (LD_PRELOAD) to hold it still at a chosen moment, so
 * that a test can interrupt or kill it there: just before the program's Nth rename or unlink
 * of a path inside one folder, the calling thread writes what it was about to do into a mark
 * file and then sleeps until the process ends.
 *   FORMSIFT_PAUSE_FOLDER  the folder (absolute, without a trailing slash)
 *   FORMSIFT_PAUSE_AT      N, from 1
 *   FORMSIFT_PAUSE_MARK    the mark file, written once the pause begins */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static atomic_int changes;

static int inside(const char *path)
{
    const char *folder = getenv("FORMSIFT_PAUSE_FOLDER");
    const size_t length = folder ? strlen(folder) : 0;
    return path && length > 0 && strncmp(path, folder, length) == 0 && path[length] == '/';
}

static void pauseIfChosen(const char *call, const char *path, const char *to)
{
    const char *at = getenv("FORMSIFT_PAUSE_AT");
    const char *mark = getenv("FORMSIFT_PAUSE_MARK");
    if (!at || !mark || !(inside(path) || inside(to)))
        return;
    if (atomic_fetch_add(&changes, 1) + 1 != atoi(at))
        return;
    char line[8192];
    const int size = snprintf(line, sizeof line, "%s %s%s%s\n", call, path, to ? " -> " : "", to ? to : "");
    const int fd = open(mark, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd >= 0) {
        if (write(fd, line, size > 0 && size < (int)sizeof line ? (size_t)size : 0) < 0) {
        }
        close(fd);
    }
    for (;;)
        sleep(60);
}

int rename(const char *from, const char *to)
{
    static int (*next)(const char *, const char *);
    if (!next)
        next = (int (*)(const char *, const char *))dlsym(RTLD_NEXT, "rename");
    pauseIfChosen("rename", from, to);
    return next(from, to);
}

int unlink(const char *path)
{
    static int (*next)(const char *);
    if (!next)
        next = (int (*)(const char *))dlsym(RTLD_NEXT, "unlink");
    pauseIfChosen("unlink", path, NULL);
    return next(path);
}
