// Reads every .docx of a folder with readTableRows, once to warm the page cache and once
// timed, single-threaded, and prints the cost per document.
//   reader_bench FOLDER
#include "core/names/FolderListing.h"
#include "document/ReadTableRows.h"

#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QStringList files = formsift::listFolder(QString::fromLocal8Bit(argv[1]), QStringLiteral("*.docx"));
    if (files.isEmpty()) {
        std::fprintf(stderr, "no .docx files in %s\n", argv[1]);
        return 1;
    }
    for (const QString &file : files)
        formsift::readTableRows(file);

    long rows = 0;
    long cells = 0;
    QElapsedTimer timer;
    timer.start();
    for (const QString &file : files) {
        const formsift::TableRows read = formsift::readTableRows(file);
        rows += long(read.size());
        for (const formsift::TableRow &row : read)
            cells += long(row.cells.size());
    }
    const double total = double(timer.nsecsElapsed()) / 1e6;
    std::printf("reader files=%d rows=%ld cells=%ld total %.1f ms = %.3f ms/doc\n", int(files.size()), rows, cells,
                total, total / files.size());
    return 0;
}
