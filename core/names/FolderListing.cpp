/*
 * Lists a folder by taking its entries from Qt unfiltered and unsorted, then matching and ordering
 * them here. The pattern and the folder are checked first, each failure with its own message.
 * Matching names are then paired with a folded key, sorted by it and joined to the folder.
 */
#include "core/names/FolderListing.h"

#include "core/FormsiftError.h"
#include "core/names/FileNameText.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace formsift {

namespace {

// Folding unit by unit keeps the length: "ß" stays as it is, where QString::toUpper() would make
// "SS" of it.
QString ntfsKey(const QString &name)
{
    QString key = name;
    for (QChar &c : key)
        c = c.toUpper();
    return key;
}

bool matches(const QString &name, const QString &suffix)
{
    return !name.startsWith(QLatin1Char('.')) && name.size() > suffix.size()
        && name.endsWith(suffix, Qt::CaseInsensitive);
}

} // namespace

QStringList listFolder(const QString &folder, const QString &pattern)
{
    if (!pattern.startsWith(QLatin1String("*.")))
        throw FormsiftError(folder, QStringLiteral("不支持的文件名模式“%1”").arg(pattern));
    // "*.docx" gives ".docx": the dot stays in the suffix, so "adocx" does not match.
    const QString suffix = pattern.mid(1);
    // Without it, names that are not valid UTF-8 would be missing from the listing.
    useByteExactFileNames();

    const QFileInfo info(folder);
    if (!info.isDir())
        throw FormsiftError(folder, QStringLiteral("文件夹不存在"));
    if (!info.isReadable() || !info.isExecutable())
        throw FormsiftError(folder, QStringLiteral("没有读取文件夹的权限"));

    // Hidden entries are asked for too, which on Linux also brings in the dot names that matches()
    // drops.
    const QStringList all = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                   | QDir::NoDotAndDotDot, QDir::Unsorted);
    struct Entry {
        QString key;
        QString name;
    };
    std::vector<Entry> entries;
    for (const QString &name : all) {
        if (matches(name, suffix))
            entries.push_back({ntfsKey(name), name});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        const int byKey = QString::compare(a.key, b.key, Qt::CaseSensitive);
        // "a.doc" and "A.doc" share a key, so the exact names decide and "A.doc" comes first.
        return byKey != 0 ? byKey < 0 : QString::compare(a.name, b.name, Qt::CaseSensitive) < 0;
    });

    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    QStringList paths;
    paths.reserve(int(entries.size()));
    for (const Entry &e : entries)
        paths << prefix + e.name;
    return paths;
}

} // namespace formsift
