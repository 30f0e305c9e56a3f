// LibreOffice converting documents to .docx on Linux: headless runs as child processes with
// an argument list and a private profile, many files per start (LibreOfficeBatchConverter.h),
// a file the batch left out on a start of its own, which names what is wrong with it
// (LoneConversion.h), and the page taken out of a single-file web page (WebArchivePage.h).
// It may use platform/word, platform/wordfile, platform/processes and core/. Its entry point
// is libreOfficeConverter below; the faces get it through platform/backends.

#pragma once

#include "platform/libreoffice/ProfileSeed.h"
#include "platform/processes/LibreOfficeProcesses.h"
#include "platform/word/DocxConverter.h"

#include <QString>
#include <chrono>
#include <memory>

namespace formsift {

// How LibreOffice is run.
struct LibreOfficeOptions {
    // The program, found on PATH unless the path is absolute.
    QString program = libreOfficeStartScript;
    // A conversion that takes longer is killed and fails; a process converting many files
    // that writes no new .docx for as long is killed, its files not yet converted left out.
    std::chrono::milliseconds timeLimit = std::chrono::seconds(120);
    // Where a started profile is kept for the converters' new profiles to begin from
    // (ProfileSeed.h); none when empty.
    QString profileSeed = defaultProfileSeed();
};

// LibreOffice headless as the .doc step's converter. It converts the files it is given in a
// batch (convertInBatch), the Word documents that wordFileKind knows by their content, and
// hands over each file's .docx from it once that reads back as the document; a file the batch
// left out, or whose .docx does not read back, and every file asked for again, is converted on
// its own (convertAlone), which names what is wrong with it. The batch and the conversions on
// their own share one kept profile (KeptProfile.h). Its converters are the LibreOffice processes
// that convert for this process, told by the private profile on their command line, which
// carries the id of the process that made it (converterProfileOwner): a LibreOffice the user has
// open, and the converters of another Formsift on the machine, are not; a .doc kept while they
// run names "LibreOffice 转换进程".
std::shared_ptr<DocxConverter> libreOfficeConverter(LibreOfficeOptions options = {});

} // namespace formsift
