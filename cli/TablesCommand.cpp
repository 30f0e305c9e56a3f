#include "cli/Commands.h"

#include <QTextStream>

int tablesCommand(const QStringList &)
{
    QTextStream(stderr) << QStringLiteral("tables: 尚未提供\n");
    return 2;
}
