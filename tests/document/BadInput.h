#pragma once

// Files that are no readable .docx: each gives one DocumentError naming the file and the
// reason. BadInputTest.cpp holds the test that every such file passes; the files are made
// in BadPackageTest.cpp (the file and its zip) and BadPartsTest.cpp (the parts of a
// package that opens).
#include "ReadBody.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <vector>

namespace formsift::test {

inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return file.readAll();
}

inline QByteArray docxBytes(const PackageParts &parts)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("built.docx"));
    writePackage(path, parts);
    return fileBytes(path);
}

struct BadInput {
    const char *name;
    std::function<QString(const TempFolder &)> make; // writes the file, returns its path
    QString reasonHolds;
};

inline void PrintTo(const BadInput &c, std::ostream *os)
{
    *os << c.name;
}

inline std::function<QString(const TempFolder &)> bytesFile(std::function<QByteArray()> bytes)
{
    return [bytes](const TempFolder &folder) { return folder.write(QStringLiteral("bad.docx"), bytes()); };
}

inline std::function<QString(const TempFolder &)> packageFile(std::function<PackageParts()> parts)
{
    return bytesFile([parts] { return docxBytes(parts()); });
}

std::vector<BadInput> packageFailures();
std::vector<BadInput> partFailures();

} // namespace formsift::test
