// Feeds arbitrary bytes, as a file named .doc, to the checks that decide whether a file is
// a Word document before the converter is run on it, and whether it is one cut short.
#include "platform/wordfile/WordFileFormat.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const QTemporaryDir folder;
    static const QString path = folder.filePath(QStringLiteral("fuzz.doc"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        std::abort();
    file.close();
    formsift::wordFileKind(path);
    formsift::isCutShortCompoundFile(path);
    return 0;
}
