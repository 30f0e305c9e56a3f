#include "cli/LegacyStep.h"

#include "convert/LegacyConversion.h"
#include "core/FormsiftError.h"

void convertLegacyStep(const QString &folder, TerminalProgress &progress, Terminal &terminal)
{
    const formsift::LegacyOutcome outcome = formsift::convertLegacyDocuments(
        folder, formsift::systemConversionPlatform(),
        [&](const QString &file, int done, int all) { progress.converting(file, done, all); });
    progress.clear();
    printSkippedOwnerFiles(outcome.ownerFiles, terminal);
    for (const formsift::KeptDoc &doc : outcome.kept)
        terminal.err << QStringLiteral("保留 .doc 文件: ") << formsift::FormsiftError(doc.file, doc.reason).message()
                     << '\n';
    terminal.err.flush();
}
