/*
 * Swaps a run's two output files in as a pair. An optional and a flag record how far the steps
 * got, so the catch block undoes only those. Problems met while undoing are collected and travel
 * with the first error.
 */
#include "summary/files/ResultAndErrorList.h"

#include "core/files/MovedAside.h"
#include "core/FormsiftError.h"

#include <optional>
#include <vector>

namespace formsift {

namespace {

// Rethrows the exception being handled, with the problems met while undoing its steps added.
[[noreturn]] void rethrowAdding(const QStringList &problems)
{
    // The bare throw needs an active handler and keeps the exception's own type.
    if (problems.isEmpty())
        throw;
    const QString added = problems.join(QStringLiteral("；"));
    try {
        throw;
    } catch (const FormsiftError &error) {
        throw FormsiftError(error.file(), error.reason() + QStringLiteral("；") + added);
    } catch (...) {
        throw FormsiftError(QString(), added);
    }
}

} // namespace

void saveResultAndErrorList(const Spreadsheet &spreadsheet, ResultWorkbook &workbook,
                            const QString &result, ErrorList &errors, const QStringList &failedDocuments)
{
    spreadsheet.checkReplaceable(result);
    MovedAside earlierResult(result, QStringLiteral("无法移开旧的结果文件"));
    // Filled inside the try block, because if this second move fails the earlier result must still
    // be put back.
    std::optional<MovedAside> earlierErrors;
    bool listWritten = false;
    try {
        earlierErrors.emplace(errors.path(), QStringLiteral("无法移开旧的出错列表"));
        if (!failedDocuments.isEmpty()) {
            errors.write(failedDocuments);
            listWritten = true;
        }
        workbook.save(result);
    } catch (...) {
        QStringList problems;
        if (listWritten) {
            try {
                // The new list goes first, since the earlier one returns to the same path.
                errors.clear();
            } catch (const FormsiftError &error) {
                problems << error.message();
            }
        }
        std::vector<MovedAside *> earlier;
        if (earlierErrors)
            earlier.push_back(&*earlierErrors);
        earlier.push_back(&earlierResult);
        problems += putBackTogether(earlier);
        rethrowAdding(problems);
    }
    earlierResult.drop();
    earlierErrors->drop();
}

} // namespace formsift
