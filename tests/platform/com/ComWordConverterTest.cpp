// Word and WPS over automation, as the Windows build drives them through COM, followed on a
// recording automation: the calls, their arguments and their order, and what becomes of each
// failure.
#include "platform/com/ComWordConverter.h"

#include "core/FormsiftError.h"
#include "support/DocxBuilder.h"
#include "support/Files.h"
#include "support/QtPrinting.h"
#include "support/TempFolder.h"

#include <QMap>
#include <gtest/gtest.h>

using namespace formsift;
using namespace formsift::test;
using namespace std::chrono_literals;

namespace {

// Automation that notes every call as a line ("start Word.Application", "Visible = false",
// "Documents", "Open(\"/x/a.doc\", false, true, false, \"formsift-no-password\")",
// "ExecQuery(...)", "ProcessId"; "release" as the started object is let go) and fails those
// whose line begins with a key of `failing`, with its reason. SaveAs writes `saved` at the path
// it is given; ExecQuery finds `running` processes.
class RecordingAutomation : public Automation {
public:
    QStringList calls;
    QMap<QString, QString> failing;
    QByteArray saved;
    QString server;
    bool timedOut = false;
    int running = 0;

    std::unique_ptr<StartedApplication> start(const QString &progId, std::chrono::milliseconds) override;
    std::unique_ptr<AutomationObject> bind(const QString &moniker) override
    {
        note("bind " + moniker);
        return std::make_unique<Object>(*this);
    }

    void note(const QString &call)
    {
        calls << call;
        for (auto failure = failing.constBegin(); failure != failing.constEnd(); ++failure) {
            if (call.startsWith(failure.key()))
                throw AutomationFailure{failure.value()};
        }
    }

private:
    class Object : public AutomationObject {
    public:
        explicit Object(RecordingAutomation &automation) : automation_(automation) {}

        void call(const QString &member, const std::vector<AutomationValue> &arguments) override
        {
            automation_.note(member + "(" + shown(arguments) + ")");
            if (member == "SaveAs")
                writeBytes(std::get<QString>(arguments.front()), automation_.saved);
        }
        std::unique_ptr<AutomationObject> callForObject(const QString &member,
                                                        const std::vector<AutomationValue> &arguments) override
        {
            call(member, arguments);
            return std::make_unique<Object>(automation_);
        }
        std::unique_ptr<AutomationObject> objectProperty(const QString &member) override
        {
            automation_.note(member);
            return std::make_unique<Object>(automation_);
        }
        qint64 integerProperty(const QString &member) override
        {
            automation_.note(member);
            return 1000;
        }
        void setProperty(const QString &member, const AutomationValue &value) override
        {
            automation_.note(member + " = " + shown({value}));
        }
        void forEach(const std::function<void(AutomationObject &item)> &visit) override
        {
            for (int i = 0; i < automation_.running; ++i) {
                Object process(automation_);
                visit(process);
            }
        }

    private:
        static QString shown(const std::vector<AutomationValue> &values)
        {
            QStringList shown;
            for (const AutomationValue &value : values) {
                if (const QString *text = std::get_if<QString>(&value))
                    shown << "\"" + *text + "\"";
                else if (const int *number = std::get_if<int>(&value))
                    shown << QString::number(*number);
                else
                    shown << (std::get<bool>(value) ? "true" : "false");
            }
            return shown.join(", ");
        }

        static void writeBytes(const QString &path, const QByteArray &bytes)
        {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                throw AutomationFailure{"cannot write " + path};
        }

        RecordingAutomation &automation_;
    };

    class Started : public StartedApplication {
    public:
        explicit Started(RecordingAutomation &automation) : automation_(automation), application_(automation) {}
        AutomationObject &application() override { return application_; }
        QString server() const override { return automation_.server; }
        bool timedOut() const override { return automation_.timedOut; }
        void releaseAndWaitForEnd() override { automation_.note("release"); }

    private:
        RecordingAutomation &automation_;
        Object application_;
    };
};

std::unique_ptr<StartedApplication> RecordingAutomation::start(const QString &progId, std::chrono::milliseconds)
{
    note("start " + progId);
    return std::make_unique<Started>(*this);
}

// A .doc in a folder of its own, Word over the recording automation, and the .docx it is to write.
struct WordFixture {
    WordFixture()
    {
        automation->saved = bytesOf(writeDocx(folder.file("fixture.docx"), table({row({"converted"})})));
        QFile::remove(folder.file("fixture.docx"));
    }

    // Asks for the .docx of the file; the progress it told goes to `told`.
    WrittenDocx write(const QString &name = "a.doc")
    {
        const QString file = folder.file(name);
        conversions = word->convert({file}, 4, [this](const QString &toldFile, int converted) {
            told << QString("%1 %2").arg(QFileInfo(toldFile).fileName()).arg(converted);
        });
        return conversions->writeDocx(file, target);
    }

    // The calls of one conversion as Word takes it, from the start of progId on.
    QStringList conversion(const QString &progId = "Word.Application") const
    {
        return {"start " + progId, "Visible = false", "DisplayAlerts = 0", "Documents",
                "Open(\"" + doc + "\", false, true, false, \"formsift-no-password\")",
                "SaveAs(\"" + target + "\", 12)", "Close()", "Quit()", "release"};
    }

    TempFolder folder;
    const QString doc = folder.write("a.doc", "legacy");
    const QString target = folder.file("part.docx");
    std::shared_ptr<RecordingAutomation> automation = std::make_shared<RecordingAutomation>();
    std::shared_ptr<DocxConverter> word = comWordConverter(automation, 120s);
    std::unique_ptr<DocxConversions> conversions;
    QStringList told;
};

} // namespace

// Nothing runs as the files are given; each file asked for, each time, is a session of Word's
// of its own, told before it begins, the file as it was then what the .docx is made from.
TEST(ComWordConverter, ConvertsEachDocWhenAskedForInASessionOfItsOwn)
{
    WordFixture w;
    const FileStatus before = fileStatus(w.doc);
    const auto conversions = w.word->convert({w.doc}, 4, {});
    EXPECT_TRUE(w.automation->calls.isEmpty());

    const WrittenDocx written = w.write();
    const WrittenDocx again = w.conversions->writeDocx(w.doc, w.target);

    EXPECT_EQ(w.automation->calls, w.conversion() + w.conversion());
    EXPECT_FALSE(written.failure.has_value());
    EXPECT_FALSE(again.failure.has_value());
    EXPECT_TRUE(unchangedSince(before, written.source));
    EXPECT_EQ(bytesOf(w.target), w.automation->saved);
    EXPECT_EQ(w.told, QStringList({"a.doc 0", "a.doc 0"}));
    EXPECT_EQ(w.conversions->converted(), 1);
    EXPECT_EQ(w.word->name(), "Word");
}

// Where Word is not there, WPS Office's classes stand in, in this order, the .docx they write
// named WPS's; where none is, the run ends naming each.
TEST(ComWordConverter, FallsBackOnWpsAndEndsTheRunWhereNoneStarts)
{
    WordFixture w;
    w.automation->failing = {{"start Word.Application", "未安装"}, {"start KWPS.Application", "无法启动（拒绝访问）"}};
    w.automation->saved = "not a document";

    const WrittenDocx written = w.write();

    EXPECT_EQ(w.automation->calls, QStringList({"start Word.Application", "start KWPS.Application"})
                                       + w.conversion("WPS.Application"));
    EXPECT_FALSE(written.failure.has_value());
    EXPECT_EQ(written.writer, "WPS");
    EXPECT_EQ(bytesOf(w.target), "not a document");

    w.automation->failing.insert("start WPS.Application", "未安装");
    try {
        w.write();
        ADD_FAILURE() << "converted without a word processor";
    } catch (const FormsiftError &error) {
        EXPECT_EQ(error.message(), "找不到 Word 或 WPS，无法把 .doc 文件转换为 .docx（Word.Application 未安装；"
                                   "KWPS.Application 无法启动（拒绝访问）；WPS.Application 未安装）");
    }
}

// A document Word does not open, or hangs on past the time limit, fails with Word's words, and
// Word is asked to quit (a Quit that fails then changes nothing). Any other failure ends the run
// where it happens, nothing closed or quit after it.
TEST(ComWordConverter, FailsTheDocumentOrEndsTheRunAsTheFailureSays)
{
    struct Case {
        const char *name;
        QMap<QString, QString> failing;
        bool timedOut;
        QString failure; // empty: the run ends
        QString error;
        int calls; // of a whole conversion
    };
    const Case cases[] = {
        {"not opened", {{"Open", "文档已损坏"}}, false, "Word: 文档已损坏", {}, 5},
        {"hung past the time limit", {{"Open", "RPC 服务器不可用"}, {"Quit", "RPC 服务器不可用"}}, true,
         "Word 转换超过 120 秒仍未完成，已终止", {}, 5},
        {"SaveAs fails", {{"SaveAs", "磁盘已满"}}, false, {}, "a.doc: Word: 磁盘已满", 6},
        {"not made invisible", {{"Visible", "拒绝访问"}}, false, {}, "Word: 拒绝访问", 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WordFixture w;
        w.automation->failing = c.failing;
        w.automation->timedOut = c.timedOut;
        QStringList expected = w.conversion().mid(0, c.calls);
        if (!c.failure.isEmpty())
            expected << "Quit()" << (c.failing.contains("Quit") ? QStringList() : QStringList{"release"});

        try {
            const WrittenDocx written = w.write();
            EXPECT_EQ(written.failure, c.failure);
        } catch (const FormsiftError &error) {
            EXPECT_TRUE(c.failure.isEmpty()) << error.message().toStdString();
            EXPECT_EQ(error.message().toStdString(), QString(c.error).replace("a.doc", w.doc).toStdString());
        }

        EXPECT_EQ(w.automation->calls, expected);
        EXPECT_EQ(bytesOf(w.doc), "legacy");
    }
}

// WMI is asked for the running processes of Word's executable, any user's, or of the
// executable that serves the class started last; any such process holds the deletion back.
TEST(ComWordConverter, AsksWmiForTheProcessesOfTheExecutableItStartedLast)
{
    WordFixture w;
    const QStringList asked = {"bind winmgmts:",
                               "ExecQuery(\"select * from Win32_Process where Name=\"WINWORD.EXE\"\")"};

    EXPECT_FALSE(w.word->stillRuns());
    w.automation->running = 2;
    EXPECT_TRUE(w.word->stillRuns());
    EXPECT_EQ(w.automation->calls, asked + asked + QStringList({"ProcessId", "ProcessId"}));

    w.automation->calls.clear();
    w.automation->server = "wps.exe";
    w.write();
    w.automation->calls.clear();
    w.word->stillRuns();
    EXPECT_EQ(w.automation->calls.mid(1, 1),
              QStringList({"ExecQuery(\"select * from Win32_Process where Name=\"wps.exe\"\")"}));
}

TEST(ComWordConverter, EndsTheRunWhenWmiCannotBeAsked)
{
    const std::pair<QMap<QString, QString>, QString> cases[] = {
        {{{"bind", "无效的语法"}}, "无法绑定“winmgmts:”（无效的语法）"},
        {{{"ExecQuery", "拒绝访问"}},
         "进程查询“select * from Win32_Process where Name=\"WINWORD.EXE\"”失败: 拒绝访问"},
    };
    for (const auto &[failing, message] : cases) {
        WordFixture w;
        w.automation->failing = failing;
        try {
            w.word->stillRuns();
            ADD_FAILURE() << "answered";
        } catch (const FormsiftError &error) {
            EXPECT_EQ(error.message(), message);
        }
    }
}
