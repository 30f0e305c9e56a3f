#pragma once

#include <QString>
#include <QtGlobal>

namespace formsift {

// The temporary folder's part in a conversion: LibreOffice that finds no room or no right to
// write there writes nothing, or an empty .docx, and ends as if the document were at fault. A
// conversion that gave nothing therefore first asks whether the folder still takes a file, and
// a folder that does not ends the run, named, instead of costing a document.

// The room a converter's folder must have left for a document that gave nothing to be
// blamed on the document: a .docx is seldom larger than the file it came from.
qint64 roomFor(qint64 inputSize);

// Throws FormsiftError naming the temporary folder (QDir::tempPath()) with "无法写入临时文件夹: "
// and the cause ("磁盘空间不足", "没有写入权限", or the system's own) when a file of our own of
// `bytes` bytes cannot be made in folder (one of ours in the temporary folder, or the
// temporary folder itself). The file is unlinked as soon as it is made and never holds
// anything.
void checkTemporaryFolderTakes(const QString &folder, qint64 bytes);

// The error that ends the run when a write into the temporary folder failed for that reason
// ("磁盘空间不足"): it names the temporary folder.
[[noreturn]] void failTemporaryWrite(const QString &reason);

} // namespace formsift
