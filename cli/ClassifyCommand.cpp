#include "cli/Commands.h"

#include <QTextStream>

int classifyCommand(const QStringList &)
{
    QTextStream(stderr) << QStringLiteral("classify: 尚未提供\n");
    return 2;
}
