// The fixture of the Start button's tests: the window with fakes, a .doc that the fake Word
// converts, and the one warning a run that ends early shows.
#pragma once

#include "WindowWithFakes.h"

#include "support/DocxBuilder.h"

#include <QDir>
#include <QString>
#include <QStringList>

namespace formsift::test {

// A document whose one table holds one cell with the text.
inline QByteArray oneCell(const QString &text)
{
    return table({row({text})});
}

inline QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// Makes a folder the working directory until it goes out of scope.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const QString &path) : previous_(QDir::currentPath()) { QDir::setCurrent(path); }
    ~WorkingDirectory() { QDir::setCurrent(previous_); }

private:
    QString previous_;
};

class Start : public WindowWithFakes {
protected:
    // A .doc that the fake Word converts into a document whose one cell holds the text.
    QString writeDoc(const QString &name, const QString &text) { return writeFakeDoc(folder.file(name), oneCell(text)); }

    // The one warning the run showed: titled "运行中断", over the window, naming the file
    // and a reason.
    void expectOneWarningNaming(const QString &file)
    {
        ASSERT_EQ(fake.dialogs->warnings.size(), 1u);
        const ScriptedDialogs::Message &warning = fake.dialogs->warnings.front();
        EXPECT_EQ(warning.parent, window.get());
        EXPECT_EQ(warning.title, "运行中断");
        EXPECT_TRUE(warning.text.startsWith(file + ": ")) << warning.text.toStdString();
        EXPECT_GT(warning.text.size(), file.size() + 2) << "no reason given";
    }

    bool workbookMade() const { return fake.log->calls.contains("workbook"); }

    TempFolder elsewhere;
};

} // namespace formsift::test
