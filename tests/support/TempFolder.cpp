/*
 * Creates a temporary folder and writes files into it, throwing on failure.
 */
#include "support/TempFolder.h"

#include <QFile>
#include <stdexcept>

namespace formsift::test {

// path_ is initialised from dir_, so dir_ must stay declared first.
TempFolder::TempFolder() : path_(dir_.path())
{
    if (!dir_.isValid())
        throw std::runtime_error("cannot create a temporary folder");
}

QString TempFolder::file(const QString &name) const
{
    return path_ + QLatin1Char('/') + name;
}

QString TempFolder::write(const QString &name, const QByteArray &bytes) const
{
    const QString target = file(name);
    QFile out(target);
    // An existing file is truncated; a missing subfolder makes opening fail.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + target.toStdString());
    return target;
}

} // namespace formsift::test
