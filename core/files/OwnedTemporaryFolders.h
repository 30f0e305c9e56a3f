#pragma once

#include <QString>
#include <optional>

namespace formsift {

// The temporary folders a conversion makes (the converter's private profile and the folder
// it writes into) and the one a workbook is written in before it takes its place. Each name
// holds the id of the process that made it, so that a later run can tell the folders a
// killed run left from those of a run still going.
extern const QString officeProfilePrefix;  // "formsift-office-"
extern const QString convertedOutputPrefix; // "formsift-docx-"
extern const QString workbookPartPrefix;    // "formsift-xlsx-"

// The template of a new folder of ours in the temporary folder: PREFIX + this process's id
// + "-XXXXXX".
QString ownedFolderTemplate(const QString &prefix);

// The id of the process that made the folder of this name; nullopt when the name is not
// one of ours.
std::optional<qint64> folderOwner(const QString &name);

} // namespace formsift
