/*
 * Holds one executable name for the whole process; a mutex guards each read and write, and readers
 * get a copy.
 */
#include "automation/WordServer.h"

#include <mutex>

namespace formsift {

namespace {

std::mutex guard;
QString server = QStringLiteral("WINWORD.EXE");

} // namespace

QString createdWordServer()
{
    const std::lock_guard<std::mutex> lock(guard);
    return server;
}

void noteCreatedWordServer(const QString &executable)
{
    const std::lock_guard<std::mutex> lock(guard);
    server = executable;
}

} // namespace formsift
