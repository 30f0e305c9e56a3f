/*
 * Answers the Dialogs interface with Qt's ready-made modal dialogs, each call blocking until the
 * user is done. The two file dialogs pass their result through chosen() to turn a cancel into
 * nullopt, while the text dialog relies on Qt's accepted flag.
 */
#include "app/Dialogs.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace formsift {

namespace {

// Qt's file dialogs answer a cancel with the empty text, which names no folder or file.
std::optional<QString> chosen(const QString &path)
{
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

class QtDialogs : public Dialogs {
public:
    std::optional<QString> folder(QWidget *parent, const QString &caption) override
    {
        return chosen(QFileDialog::getExistingDirectory(parent, caption));
    }

    std::optional<QString> openFile(QWidget *parent, const QString &caption, const QString &filter,
                                    const QString &folder) override
    {
        // Qt takes the folder before the filter, the reverse of this method's own order. Both are
        // strings, so a swap would still compile.
        return chosen(QFileDialog::getOpenFileName(parent, caption, folder, filter));
    }

    std::optional<QString> multiLineText(QWidget *parent, const QString &title, const QString &label) override
    {
        bool accepted = false;
        // A cancel also yields an empty text, so only the flag tells it from an empty text the
        // user accepted.
        const QString text = QInputDialog::getMultiLineText(parent, title, label, QString(), &accepted);
        if (!accepted)
            return std::nullopt;
        return text;
    }

    void warning(QWidget *parent, const QString &title, const QString &text) override
    {
        QMessageBox::warning(parent, title, text);
    }

    void showModal(QMessageBox &box) override { box.exec(); }
};

} // namespace

std::shared_ptr<Dialogs> qtDialogs()
{
    // The class holds no state, so a separate object for each call makes no difference.
    return std::make_shared<QtDialogs>();
}

} // namespace formsift
