#include "convert/LegacyConversion.h"

#include "automation/SystemPlatform.h"

#include "core/FolderListing.h"
#include "core/FormsiftError.h"

#include <QFile>

namespace formsift {

namespace {

using namespace std::chrono_literals;

const QString wordProgId = QStringLiteral("Word.Application");
const QString processServiceMoniker = QStringLiteral("winmgmts:");
const QString wordProcessesQuery = QStringLiteral("select * from Win32_Process where Name=\"WINWORD.EXE\"");
constexpr std::chrono::seconds passSleep = 3s;
constexpr std::chrono::seconds waitLimit = 20s;

} // namespace

void convertDoc(const QString &file, WordProcessor &word)
{
    const std::unique_ptr<WordApplication> application = word.create(wordProgId);
    const std::unique_ptr<WordDocument> document = application->open(file);
    document->saveAs(file + QLatin1Char('x'), wordXmlDocumentFormat);
    document->close();
    application->quit();
}

bool deleteDocWhenWordExits(const QString &file, ProcessQuery &processes, Clock &clock)
{
    const Clock::TimePoint start = clock.now();
    for (;;) {
        const Clock::TimePoint pass = clock.now();
        if (processes.bind(processServiceMoniker)->execQuery(wordProcessesQuery).isEmpty()) {
            if (!QFile::remove(file))
                throw FormsiftError(file, QStringLiteral("无法删除文件"));
            return true;
        }
        clock.sleep(passSleep);
        if (pass - start > waitLimit)
            return false;
    }
}

ConversionPlatform systemConversionPlatform()
{
    return {systemWordProcessor(), systemProcessQuery(), systemClock()};
}

void convertLegacyDocuments(const QString &folder, const ConversionPlatform &platform)
{
    for (const QString &file : listFolder(folder, QStringLiteral("*.doc"))) {
        convertDoc(file, *platform.word);
        deleteDocWhenWordExits(file, *platform.processes, *platform.clock);
    }
}

} // namespace formsift
