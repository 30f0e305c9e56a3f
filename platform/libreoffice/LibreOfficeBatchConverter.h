#pragma once

#include "platform/libreoffice/KeptProfile.h"
#include "platform/libreoffice/LibreOfficeWordProcessor.h"
#include "platform/word/BatchConverter.h"

#include <memory>

namespace formsift {

// How many LibreOffice processes share the files of one import filter when `processes` may
// run at once: each gets at least filesPerConverter files, so one converts fewer than twice as
// many. Two starts at once cost more than one, so that a second process pays only for a
// larger folder: on two cores from about 40 files with the machine quiet, from about 90 under
// load (measured in bench/doc/README.md).
constexpr int filesPerConverter = 32;
int converterCount(int files, int processes);

// LibreOffice converting many documents per start, for the .doc step on Linux. The files are
// judged by their content as the one-by-one conversion judges them: a .docx renamed .doc, and
// anything that is no Word document, are left to it; web pages are given to calls of their
// own, read with the filter that imports them as Word does, a single-file web page as the page
// it holds. Each process gets its own private profile, its files as copies under plain names
// in a temporary folder of its own, and writes the .docx beside them; its output is watched,
// and a process that writes no new .docx for options.timeLimit is killed with its group.
// Each batch begins a run of the kept profile (KeptProfile.h), which the word processor's
// one-by-one conversions share; a process that converts nothing on it is tried again as the
// run's one try on an empty profile. A temporary folder that takes no copy, or no more files
// once a process gave nothing, ends the batch with FormsiftError naming it.
std::unique_ptr<BatchConverter> libreOfficeBatchConverter(LibreOfficeOptions options, std::shared_ptr<KeptProfile> kept);

} // namespace formsift
