#pragma once

#include <QString>

namespace formsift {

// The executable of the word processor this program created last, which the process query
// waits for in place of "WINWORD.EXE": WPS Office may serve "Word.Application" itself, or
// stand in through its own classes. "WINWORD.EXE" until a word processor is created.
QString createdWordServer();
void noteCreatedWordServer(const QString &executable);

} // namespace formsift
