#pragma once

#include "platform/libreoffice/KeptProfile.h"
#include "platform/libreoffice/LibreOfficeConverter.h"

#include <QString>

namespace formsift {

// Converts file into the .docx at docx on a LibreOffice start of its own, with a private
// profile that begins from the kept one, and returns once every process of it has ended (ended
// by a kill when they do not in time). It takes the Word documents that wordFileKind knows by
// their content. A conversion that gives nothing first asks whether the temporary folder still
// takes a file (checkTemporaryFolderTakes), then, on the kept profile, may be the run's one try
// on an empty profile (KeptProfile.h).
// Throws UnconvertibleDocument naming file when the cause lies in the document: it cannot be
// read, it is no Word document, LibreOffice crashes, hangs past the time limit or writes no
// .docx. Throws FormsiftError when LibreOffice is not there, cannot be started, or its
// processes do not end, and naming the temporary folder when that takes no file.
void convertAlone(const QString &file, const QString &docx, const LibreOfficeOptions &options, KeptProfile &kept);

} // namespace formsift
