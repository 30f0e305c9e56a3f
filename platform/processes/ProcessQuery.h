#pragma once

#include <QList>
#include <QString>
#include <memory>

namespace formsift {

// The bound process query service.
class ProcessQueryService {
public:
    virtual ~ProcessQueryService() = default;
    // ExecQuery: the ids of the running processes the query selects, one per process.
    // Only queries of the form
    //   select * from Win32_Process where Name="NAME"
    // are known; any other query throws FormsiftError.
    virtual QList<qint64> execQuery(const QString &query) = 0;
};

// Binds the process query service by its moniker.
class ProcessQuery {
public:
    virtual ~ProcessQuery() = default;
    // Only "winmgmts:" is known; any other moniker throws FormsiftError.
    virtual std::unique_ptr<ProcessQueryService> bind(const QString &moniker) = 0;
    // What the running "WINWORD.EXE" processes are, as a message names them: Word unless
    // the query lets other processes stand in for it.
    virtual QString wordName() const { return QStringLiteral("Word"); }
};

} // namespace formsift
