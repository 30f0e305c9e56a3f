// Processes: the query the .doc step asks whether Word still runs (ProcessQuery.h, the
// interface, with its moniker, query and Word's executable), the process table and the
// groups of processes (Linux), Windows' processes, LibreOffice's process names and the
// profile argument that marks this run's converters. It may use core/. Its entry point is
// ProcessQuery below.

#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace formsift {

// The moniker of the process query service, the only one known.
inline const QString processServiceMoniker = QStringLiteral("winmgmts:");

// Word's executable, whose running processes the .doc step waits for.
inline const QString wordProcessName = QStringLiteral("WINWORD.EXE");

// The one form of query known, for the running processes of the executable name:
//   select * from Win32_Process where Name="NAME"
QString processesNamedQuery(const QString &name);

// The name a query of that form asks for; nullopt for any other query.
std::optional<QString> queriedProcessName(const QString &query);

// The query for Word's running processes.
inline const QString wordProcessesQuery = processesNamedQuery(wordProcessName);

// The bound process query service.
class ProcessQueryService {
public:
    virtual ~ProcessQueryService() = default;
    // ExecQuery: the ids of the running processes the query selects, one per process.
    // Only queries of the form processesNamedQuery makes are known; any other query
    // throws FormsiftError.
    virtual QList<qint64> execQuery(const QString &query) = 0;
};

// Binds the process query service by its moniker.
class ProcessQuery {
public:
    virtual ~ProcessQuery() = default;
    // Only processServiceMoniker is known; any other moniker throws FormsiftError.
    virtual std::unique_ptr<ProcessQueryService> bind(const QString &moniker) = 0;
    // What the running processes of wordProcessName are, as a message names them: Word
    // unless the query lets other processes stand in for it.
    virtual QString wordName() const { return QStringLiteral("Word"); }
};

} // namespace formsift
