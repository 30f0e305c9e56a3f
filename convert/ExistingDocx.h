#pragma once

#include <QString>

namespace formsift {

// A .docx that stands where a .doc's conversion is to go was not necessarily made from that
// .doc: the user may have written it, or another program. It is replaced only when it holds
// what the conversion holds, as the summary and the classification read it.

// Whether the .docx at existing reads as the .docx at converted does, cell for cell: as many
// table rows (readTableRows), each with as many cells, each cell with the same text. False
// when either cannot be read as a .docx.
bool readsAsSameTables(const QString &existing, const QString &converted);

// Why a .doc whose .docx would replace the .docx at existing is kept beside it, both untouched:
// "已有内容不同的 NAME，保留两者", NAME being the .docx's file name.
QString differentDocxReason(const QString &existing);

} // namespace formsift
