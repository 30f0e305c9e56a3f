#include "platform/libreoffice/ProcessTableQuery.h"

#include "core/FormsiftError.h"
#include "platform/processes/ConverterProfile.h"
#include "platform/processes/LibreOfficeProcesses.h"
#include "platform/processes/ProcessTable.h"

#include <QCoreApplication>

namespace formsift {

namespace {

// A LibreOffice process that converts for this process: it runs with one of the private
// profiles this process made. The user's own LibreOffice (a spreadsheet opened from the
// results, say) and the converters of any other Formsift on the machine are none, so they
// never hold back the deletion of a .doc this run converted.
bool convertsForThisProcess(const RunningProcess &process)
{
    return libreOfficeProcessNames.contains(process.name)
        && converterProfileOwner(process.arguments) == QCoreApplication::applicationPid();
}

bool selected(const RunningProcess &process, const QString &name)
{
    return name == wordProcessName ? convertsForThisProcess(process) : process.name == name;
}

class ProcessTableService : public ProcessQueryService {
public:
    QList<qint64> execQuery(const QString &query) override
    {
        const std::optional<QString> name = queriedProcessName(query);
        if (!name)
            throw FormsiftError(QString(), QStringLiteral("不支持的进程查询“%1”").arg(query));

        QList<qint64> ids;
        for (const RunningProcess &process : runningProcesses()) {
            if (selected(process, *name))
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
        if (name != processServiceMoniker)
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
