#include "cli/Commands.h"

#include <QTextStream>

int summaryCommand(const QStringList &)
{
    QTextStream(stderr) << QStringLiteral("summary: 尚未提供\n");
    return 2;
}
