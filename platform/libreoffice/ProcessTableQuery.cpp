#include "platform/libreoffice/ProcessTableQuery.h"

#include "core/files/OwnedTemporaryFolders.h"
#include "core/FormsiftError.h"
#include "platform/processes/ProcessTable.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

namespace formsift {

namespace {

const QString moniker = QStringLiteral("winmgmts:");
const QString wordProcessName = QStringLiteral("WINWORD.EXE");

// LibreOffice's processes: the start script, its launcher and the office itself.
const QStringList libreOfficeProcessNames = {QStringLiteral("soffice.bin"), QStringLiteral("soffice"),
                                             QStringLiteral("oosplash")};
const QString profileArgument = QStringLiteral("-env:UserInstallation=");

// A LibreOffice process that converts for this process: it runs with one of the private
// profiles this process made, told by the owner's id in the profile folder's name. The
// user's own LibreOffice (a spreadsheet opened from the results, say) and the converters of
// any other Formsift on the machine are none, so they never hold back the deletion of a
// .doc this run converted.
bool convertsForThisProcess(const RunningProcess &process)
{
    if (!libreOfficeProcessNames.contains(process.name))
        return false;
    for (const QString &argument : process.arguments) {
        if (!argument.startsWith(profileArgument))
            continue;
        const QString name = argument.section(QLatin1Char('/'), -1, -1, QString::SectionSkipEmpty);
        if (name.startsWith(officeProfilePrefix) && folderOwner(name) == QCoreApplication::applicationPid())
            return true;
    }
    return false;
}

bool selected(const RunningProcess &process, const QString &name)
{
    return name == wordProcessName ? convertsForThisProcess(process) : process.name == name;
}

class ProcessTableService : public ProcessQueryService {
public:
    QList<qint64> execQuery(const QString &query) override
    {
        static const QRegularExpression byName(
            QStringLiteral("^select \\* from Win32_Process where Name=\"([^\"]+)\"$"));
        const QRegularExpressionMatch match = byName.match(query);
        if (!match.hasMatch())
            throw FormsiftError(QString(), QStringLiteral("不支持的进程查询“%1”").arg(query));

        const QString name = match.captured(1);
        QList<qint64> ids;
        for (const RunningProcess &process : runningProcesses()) {
            if (selected(process, name))
                ids << process.id;
        }
        return ids;
    }
};

class ProcessTableQuery : public ProcessQuery {
public:
    QString wordName() const override { return QStringLiteral("LibreOffice 转换进程"); }

    std::unique_ptr<ProcessQueryService> bind(const QString &name) override
    {
        if (name != moniker)
            throw FormsiftError(QString(), QStringLiteral("无法绑定“%1”").arg(name));
        return std::make_unique<ProcessTableService>();
    }
};

} // namespace

std::shared_ptr<ProcessQuery> processTableQuery()
{
    return std::make_shared<ProcessTableQuery>();
}

} // namespace formsift
