/*
 * Hands on the argument list that the QCoreApplication holds.
 */
#include "cli/ProgramArguments.h"

#include <QCoreApplication>

namespace formsift {

QStringList programArguments()
{
    return QCoreApplication::arguments();
}

} // namespace formsift
