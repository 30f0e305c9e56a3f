#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace formsift::test {

// Makes the folder the temporary folder (TMPDIR) for as long as it lives, so that what a run
// puts there, such as the copies of unsaved workbooks and their record, stays in a folder of
// the test's own, which no other run sweeps.
class OwnTemporaryFolder {
public:
    explicit OwnTemporaryFolder(const QString &path)
        : earlier_(qEnvironmentVariableIsSet("TMPDIR") ? std::optional(qgetenv("TMPDIR")) : std::nullopt)
    {
        qputenv("TMPDIR", QFile::encodeName(path));
    }
    ~OwnTemporaryFolder()
    {
        if (earlier_)
            qputenv("TMPDIR", *earlier_);
        else
            qunsetenv("TMPDIR");
    }
    OwnTemporaryFolder(const OwnTemporaryFolder &) = delete;
    OwnTemporaryFolder &operator=(const OwnTemporaryFolder &) = delete;

private:
    std::optional<QByteArray> earlier_;
};

} // namespace formsift::test
