#pragma once

#include "app/Dialogs.h"

#include <QMessageBox>
#include <QStringList>
#include <deque>
#include <gtest/gtest.h>

namespace formsift::test {

// Answers the window's dialogs from a script and records how each was asked. A dialog
// that was not expected fails the test and is cancelled. Warnings and message boxes are
// recorded, not shown.
class ScriptedDialogs : public Dialogs {
public:
    struct Call {
        QWidget *parent;
        QStringList texts; // the kind of dialog, its caption, then its filter or label
        QString folder;    // the folder a file dialog opens in; empty for the system's choice
    };

    struct Message {
        QWidget *parent;
        QString title;
        QString text;
    };

    std::deque<std::optional<QString>> answers;
    std::vector<Call> calls;
    std::vector<Message> warnings;
    std::vector<Message> boxes;

    std::optional<QString> folder(QWidget *parent, const QString &caption) override
    {
        return answer(parent, {QStringLiteral("folder"), caption});
    }

    std::optional<QString> openFile(QWidget *parent, const QString &caption, const QString &filter,
                                    const QString &folder) override
    {
        return answer(parent, {QStringLiteral("openFile"), caption, filter}, folder);
    }

    std::optional<QString> multiLineText(QWidget *parent, const QString &title, const QString &label) override
    {
        return answer(parent, {QStringLiteral("multiLineText"), title, label});
    }

    void warning(QWidget *parent, const QString &title, const QString &text) override
    {
        warnings.push_back({parent, title, text});
    }

    void showModal(QMessageBox &box) override { boxes.push_back({box.parentWidget(), box.windowTitle(), box.text()}); }

private:
    std::optional<QString> answer(QWidget *parent, const QStringList &texts, const QString &folder = QString())
    {
        calls.push_back({parent, texts, folder});
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected dialog: " << texts.join(QLatin1Char('|')).toStdString();
            return std::nullopt;
        }
        std::optional<QString> next = answers.front();
        answers.pop_front();
        return next;
    }
};

} // namespace formsift::test
