// LibreOffice standing in for Word on Linux: headless conversions as child processes
// with an argument list and a private profile (this file; many files per start in
// LibreOfficeBatchConverter.h, which its batchConverter hands out), the process query that counts
// this run's converters as Word (ProcessTableQuery.h), and the page taken out of a
// single-file web page (WebArchivePage.h). It may use platform/word, platform/wordfile,
// platform/processes and core/. Its entry point is libreOfficeWordProcessor below; the
// faces get it through platform/backends.

#pragma once

#include "platform/libreoffice/ProfileSeed.h"
#include "platform/processes/LibreOfficeProcesses.h"
#include "platform/word/WordProcessor.h"

#include <QString>
#include <chrono>
#include <memory>

namespace formsift {

// How LibreOffice is run in place of Word.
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

// LibreOffice headless in place of Word ("Word.Application"): Documents.Open accepts
// the Word documents that wordFileKind knows, by their content; SaveAs converts to .docx,
// and writes a .docx package under a .doc name as it is, without LibreOffice. Its
// batchConverter converts many files per start (libreOfficeBatchConverter) with the same
// options.
std::shared_ptr<WordProcessor> libreOfficeWordProcessor(LibreOfficeOptions options = {});

} // namespace formsift
