#pragma once

#include <QString>
#include <QTemporaryDir>

namespace formsift::test {

// A fresh folder for one test, removed with it.
class TempFolder {
public:
    TempFolder();
    const QString &path() const { return path_; }
    // path() + "/" + name
    QString file(const QString &name) const;
    // Writes bytes to path() + "/" + name and returns that path.
    QString write(const QString &name, const QByteArray &bytes) const;

private:
    QTemporaryDir dir_;
    QString path_;
};

} // namespace formsift::test
