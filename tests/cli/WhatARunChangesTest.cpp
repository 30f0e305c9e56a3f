// What a run of formsift-cli may change, with the real LibreOffice: in its folder the .doc it
// converted (gone) and its .docx, result.xlsx and error.txt (summary), _cate/ (classify); nothing
// in a sub-folder, in a folder beside it, in its temporary folder, and no converter left running.
#include "platform/processes/ProcessTable.h"
#include "support/Files.h"
#include "support/RunCli.h"
#include "support/TempFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>

using namespace formsift;
using namespace formsift::test;

namespace {

// Each path below a folder, relative to it, with its kind and, for a file, its content's hash.
using Snapshot = std::map<QString, QString>;

Snapshot snapshot(const QString &folder)
{
    Snapshot entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        QString kind;
        if (info.isSymLink())
            kind = "link to " + info.symLinkTarget();
        else if (info.isDir())
            kind = "folder";
        else if (info.isFile())
            kind = "file " + QCryptographicHash::hash(bytesOf(path), QCryptographicHash::Sha256).toHex();
        else
            kind = "other";
        entries[QDir(folder).relativeFilePath(path)] = kind;
    }
    return entries;
}

// The entries that differ between before and after, each with what it was and what it is.
std::map<QString, std::pair<QString, QString>> changes(const Snapshot &before, const Snapshot &after)
{
    std::map<QString, std::pair<QString, QString>> changed;
    for (const auto &[path, kind] : before) {
        const auto now = after.find(path);
        const QString is = now == after.end() ? QStringLiteral("(gone)") : now->second;
        if (is != kind)
            changed[path] = {kind, is};
    }
    for (const auto &[path, kind] : after) {
        if (!before.count(path))
            changed[path] = {QStringLiteral("(none)"), kind};
    }
    return changed;
}

std::string listed(const std::map<QString, std::pair<QString, QString>> &changed)
{
    std::string text;
    for (const auto &[path, kinds] : changed)
        text += "\n  " + path.toStdString() + ": " + kinds.first.toStdString() + " -> " + kinds.second.toStdString();
    return text;
}

// The processes whose command line names the folder, as a path or as a URL: a converter of the
// run, which keeps its profile in the run's temporary folder.
QStringList processesNaming(const QString &folder)
{
    const QString url = QUrl::fromLocalFile(folder).toString(QUrl::FullyEncoded);
    QStringList naming;
    for (const RunningProcess &process : runningProcesses()) {
        const QString line = process.arguments.join(' ');
        if (line.contains(folder) || line.contains(url))
            naming << QString::number(process.id) + ' ' + process.arguments.join(' ');
    }
    return naming;
}

const QString examples = QStringLiteral(FORMSIFT_SOURCE_DIR "/examples/forms");

// 报名表_张伟.docx saved as Word 97-2003 by LibreOffice, made once for the tests.
QString legacyForm()
{
    static const TempFolder made;
    const QString doc = made.file("报名表_张伟.doc");
    if (QFile::exists(doc))
        return doc;
    QProcess office;
    office.setProgram("soffice");
    office.setArguments({"--headless", "--norestore", "--nologo",
                         "-env:UserInstallation=" + QUrl::fromLocalFile(made.file("profile")).toString(),
                         "--convert-to", "doc", "--outdir", made.path(), examples + "/报名表_张伟.docx"});
    office.start();
    if (!office.waitForFinished(180000) || office.exitCode() != 0 || !QFile::exists(doc))
        throw std::runtime_error("soffice made no .doc: " + office.readAllStandardError().toStdString());
    return doc;
}

void copyInto(const QString &folder, const QStringList &names)
{
    QDir().mkpath(folder);
    for (const QString &name : names) {
        const QString from = name.endsWith(".doc") ? legacyForm() : examples + "/" + name;
        if (!QFile::copy(from, folder + "/" + name))
            throw std::runtime_error("cannot copy " + name.toStdString());
    }
}

// The folder holds the example forms (one of another layout), their template, a .doc made from a
// form and a sub-folder with forms of its own; a folder beside it holds more.
class WhatARunChanges : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QStringList forms = {"报名表_刘洋.docx", "报名表_张伟.docx", "报名表_李娜.docx", "报名表_王芳.docx",
                                   "报名表_陈静.docx", "旧版报名表_赵磊.docx", "模板.docx"};
        copyInto(folder(), forms + QStringList{"报名表_旧格式.doc"});
        copyInto(folder() + "/子文件夹", {"报名表_李娜.docx", "子文件夹里的.doc"});
        copyInto(parent.file("旁边的文件夹"), {"报名表_王芳.docx", "旁边的.doc", "模板.docx"});
        environment.insert("TMPDIR", temporary.path());
    }

    QString folder() const { return parent.file("报名 表格"); }

    // Runs formsift-cli with the arguments, after which the parent folder may differ only in the
    // allowed paths of the document folder (a prefix ending in "/" allows all below it); the
    // temporary folder holds nothing of the run, and no converter of the run is left.
    CliOutcome runChanging(const QStringList &arguments, const QStringList &allowed)
    {
        const Snapshot before = snapshot(parent.path());
        const Snapshot temporaryBefore = snapshot(temporary.path());

        const CliOutcome outcome = runCliIn(environment, arguments);

        auto changed = changes(before, snapshot(parent.path()));
        for (auto it = changed.begin(); it != changed.end();) {
            const QString inFolder = QDir(folder()).relativeFilePath(parent.file(it->first));
            const bool mayChange = std::any_of(allowed.begin(), allowed.end(), [&](const QString &path) {
                return inFolder == path || (path.endsWith('/') && (inFolder + '/').startsWith(path));
            });
            it = mayChange ? changed.erase(it) : std::next(it);
        }
        EXPECT_TRUE(changed.empty()) << "changed beyond what the run may change:" << listed(changed);

        const auto left = changes(temporaryBefore, snapshot(temporary.path()));
        EXPECT_TRUE(left.empty()) << "left in the temporary folder:" << listed(left);
        EXPECT_EQ(processesNaming(temporary.path()), QStringList());
        return outcome;
    }

    // The converted form is there as a .docx and its .doc is gone; the rest of the folder's
    // forms are as they were.
    void expectConverted() const
    {
        EXPECT_FALSE(QFile::exists(folder() + "/报名表_旧格式.doc"));
        EXPECT_TRUE(QFile::exists(folder() + "/报名表_旧格式.docx"));
    }

    // Each copy in _cate/ is byte for byte the document of its name in the folder.
    void expectCategoriesCopyTheFolder() const
    {
        const Snapshot categories = snapshot(folder() + "/_cate");
        int copies = 0;
        for (const auto &[path, kind] : categories) {
            if (kind == "folder")
                continue;
            EXPECT_EQ(bytesOf(folder() + "/_cate/" + path), bytesOf(folder() + "/" + QFileInfo(path).fileName())) << path.toStdString();
            ++copies;
        }
        EXPECT_EQ(copies, 8);
    }

    TempFolder parent;
    TempFolder temporary;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
};

const QStringList summaryChanges = {"报名表_旧格式.doc", "报名表_旧格式.docx", "result.xlsx", "error.txt"};
const QStringList classifyChanges = {"报名表_旧格式.doc", "报名表_旧格式.docx", "_cate/"};

} // namespace

TEST_F(WhatARunChanges, SummaryThenClassify)
{
    const CliOutcome summary = runChanging({"summary", "--template", folder() + "/模板.docx", folder()}, summaryChanges);
    EXPECT_EQ(summary.exitCode, 1) << summary.err.toStdString();
    EXPECT_TRUE(summary.out.startsWith("7 个文档, 1 个出错")) << summary.out.toStdString();
    expectConverted();
    EXPECT_TRUE(QFile::exists(folder() + "/result.xlsx"));
    EXPECT_EQ(bytesOf(folder() + "/error.txt"), "旧版报名表_赵磊.docx\r\n");

    const CliOutcome classify = runChanging({"classify", folder()}, {"_cate/"});
    EXPECT_EQ(classify.exitCode, 0) << classify.err.toStdString();
    expectCategoriesCopyTheFolder();
}

TEST_F(WhatARunChanges, ClassifyThenSummary)
{
    const CliOutcome classify = runChanging({"classify", folder()}, classifyChanges);
    EXPECT_EQ(classify.exitCode, 0) << classify.err.toStdString();
    expectConverted();
    expectCategoriesCopyTheFolder();

    const CliOutcome summary = runChanging({"summary", "--template", folder() + "/模板.docx", folder()},
                                           {"result.xlsx", "error.txt"});
    EXPECT_EQ(summary.exitCode, 1) << summary.err.toStdString();
    EXPECT_TRUE(summary.out.startsWith("7 个文档, 1 个出错")) << summary.out.toStdString();
}
