// formsift-cli deletes a .doc only once it is sure the .docx holds its content: a .doc that
// changes while it is converted is converted again or kept, and a .docx of other content beside
// a .doc is never replaced. A stand-in soffice on PATH converts in milliseconds and changes the
// .doc where a test tells it to.
#include "support/DocxBuilder.h"
#include "support/Files.h"
#include "support/RunCli.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

using namespace formsift::test;

namespace {

// A folder "forms", a template elsewhere that takes the one cell of each document into
// column 1, and in "tools" a stand-in soffice. Each file it is given carries a name between
// "@" signs; it writes the .docx "tools/NAME.docx" for it, one cell holding NAME, after it
// has done what that name asks of forms/f.doc: "replaced" replaces it with a new file of
// the name "new", "rewritten" adds a line to it, each time it is converted. Each call is noted
// in "tools/calls".
struct Folder {
    Folder()
    {
        QDir().mkpath(forms());
        QDir().mkpath(tools());
        writeDocx(root.file("模板.docx"), table({row({"1"})}));
        for (const char *name : {"new", "replaced", "rewritten", "form"})
            writeDocx(tools() + "/" + name + ".docx", table({row({name})}));
        const QByteArray doc = (forms() + "/f.doc").toUtf8();
        const QString soffice = root.write(
            "tools/soffice",
            "#!/bin/sh\n"
            "tools='" + tools().toUtf8() + "'\n"
            "while [ $# -gt 0 ]; do\n"
            "  case $1 in --outdir) out=$2 ;; file://*) inputs=\"$inputs ${1#file://}\" ;; esac\n"
            "  shift\n"
            "done\n"
            "echo call >> \"$tools/calls\"\n"
            "for f in $inputs; do\n"
            "  while read -r line; do case $line in *@*@*) break ;; esac; done < \"$f\"\n"
            "  name=${line#*@}; name=${name%%@*}; base=${f##*/}\n"
            "  case $name in\n"
            "    replaced) printf '{\\\\rtf1\\\\ansi @new@}\\n' > '" + doc + ".new'; mv '" + doc + ".new' '" + doc + "' ;;\n"
            "    rewritten) echo more >> '" + doc + "' ;;\n"
            "  esac\n"
            "  cp \"$tools/$name.docx\" \"$out/${base%.*}.docx\"\n"
            "done\n");
        QFile::setPermissions(soffice, QFile::ReadOwner | QFile::ExeOwner);
    }

    QString forms() const { return root.file("forms"); }
    QString tools() const { return root.file("tools"); }
    QString form(const QString &name) const { return forms() + "/" + name; }

    // An RTF .doc that the stand-in converts into the .docx named by marker.
    QString rtf(const QString &name, const QString &marker) const
    {
        return root.write("forms/" + name, "{\\rtf1\\ansi @" + marker.toUtf8() + "@}\n");
    }

    CliOutcome summary() const { return runCli({"summary", forms(), "--template", root.file("模板.docx")}, tools()); }

    int calls() const { return bytesOf(tools() + "/calls").count("call"); }

    TempFolder root;
};

} // namespace

// A .doc replaced while it is converted is converted again, on its own, and its new content
// goes in; one that changes at every conversion stays with its content, no .docx of its older
// content is left, and it is a failed document, so that the next run converts what it holds.
TEST(DocChangedDuringConversion, IsConvertedAgainOnceAndKeptWhenItChangesAgain)
{
    {
        SCOPED_TRACE("replaced once");
        Folder folder;
        folder.rtf("f.doc", "replaced");

        const CliOutcome outcome = folder.summary();

        EXPECT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
        EXPECT_EQ(folder.calls(), 2);
        EXPECT_FALSE(QFile::exists(folder.form("f.doc")));
        EXPECT_EQ(bytesOf(folder.form("f.docx")), bytesOf(folder.tools() + "/new.docx"));
        EXPECT_FALSE(QFile::exists(folder.form("error.txt")));
    }
    {
        SCOPED_TRACE("rewritten at every conversion");
        Folder folder;
        const QString doc = folder.rtf("f.doc", "rewritten");

        const CliOutcome outcome = folder.summary();

        EXPECT_EQ(outcome.exitCode, 1) << outcome.err.toStdString();
        EXPECT_EQ(folder.calls(), 2);
        EXPECT_EQ(bytesOf(doc), "{\\rtf1\\ansi @rewritten@}\nmore\nmore\n");
        EXPECT_FALSE(QFile::exists(folder.form("f.docx")));
        EXPECT_EQ(bytesOf(folder.form("error.txt")), "f.doc\r\n");
        EXPECT_TRUE(outcome.err.contains(doc + ": 转换期间被修改，未删除\n")) << outcome.err.toStdString();
    }
}

// A .docx beside a .doc is replaced by the .doc's conversion only when its tables read the same,
// cell for cell; otherwise both stay as they are and the .doc is a failed document. The .docx
// renamed .doc goes through the conversion of its own, without the stand-in.
TEST(DocBesideAnExistingDocx, ReplacesItOnlyWhenItsTablesReadTheSame)
{
    const struct Case {
        const char *name;
        std::function<void(const Folder &)> docx; // writes forms/a.docx
        bool renamedDocx;                         // a.doc is a .docx package of the form
        bool replaced;
    } cases[] = {
        {"other cell text", [](const Folder &f) { writeDocx(f.form("a.docx"), table({row({"李娜"})})); }, false, false},
        {"one more row", [](const Folder &f) { writeDocx(f.form("a.docx"), table({row({"form"}), row({""})})); }, false,
         false},
        {"no document", [](const Folder &f) { f.root.write("forms/a.docx", "older"); }, false, false},
        {"the same table, other text around it",
         [](const Folder &f) { writeDocx(f.form("a.docx"), para("附言") + table({row({"form"})})); }, false, true},
        {"a renamed .docx of other cell text", [](const Folder &f) { writeDocx(f.form("a.docx"), table({row({"李娜"})})); },
         true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Folder folder;
        const QString doc = folder.form("a.doc");
        if (c.renamedDocx)
            QFile::copy(folder.tools() + "/form.docx", doc);
        else
            folder.rtf("a.doc", "form");
        c.docx(folder);
        const QByteArray docBefore = bytesOf(doc);
        const QByteArray docxBefore = bytesOf(folder.form("a.docx"));

        const CliOutcome outcome = folder.summary();

        if (c.replaced) {
            EXPECT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
            EXPECT_FALSE(QFile::exists(doc));
            EXPECT_EQ(bytesOf(folder.form("a.docx")), bytesOf(folder.tools() + "/form.docx"));
        } else {
            EXPECT_EQ(outcome.exitCode, 1) << outcome.err.toStdString();
            EXPECT_EQ(bytesOf(doc), docBefore);
            EXPECT_EQ(bytesOf(folder.form("a.docx")), docxBefore);
            EXPECT_TRUE(bytesOf(folder.form("error.txt")).startsWith("a.doc\r\n"));
            EXPECT_TRUE(outcome.err.contains(doc + ": 已有内容不同的 a.docx，保留两者\n")) << outcome.err.toStdString();
        }
    }
}
