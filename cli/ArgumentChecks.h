#pragma once

#include "summary/SummaryRun.h"

#include <QString>
#include <optional>

namespace formsift {

// The checks the command line makes before it touches anything, so that a mistyped
// argument costs no work. Each returns what is wrong, naming the file and the reason, or
// nullopt when the argument will do.

// The folder to work in exists and is a folder.
std::optional<QString> folderProblem(const QString &argument);

// What the template argument gives a summary: the template's form, read once for the run,
// or what is wrong with it.
struct TemplateArgument {
    TemplateForm form;
    std::optional<QString> problem; // nullopt when the form will do
};

// The template exists, the document reader takes it and it is a template a summary takes
// (its first problem otherwise), so that the run refuses it before any file changes.
TemplateArgument readTemplateArgument(const QString &argument);

// The template's path, spelt through the folder when it lies in it, however the two were
// written (through a link, "..", another spelling of the same folder), so that the
// summary knows it as one of the folder's documents and leaves it out.
QString templateInFolder(const QString &folder, const QString &model);

} // namespace formsift
