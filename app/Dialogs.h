#pragma once

#include <QString>
#include <memory>
#include <optional>

class QMessageBox;
class QWidget;

namespace formsift {

// The standard dialogs and message boxes of the window. Each dialog returns nullopt when
// the user cancels; tests answer them with a script.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A folder to choose.
    virtual std::optional<QString> folder(QWidget *parent, const QString &caption) = 0;
    // An existing file to open, the dialog opening in the folder; an empty folder leaves the
    // start to the system.
    virtual std::optional<QString> openFile(QWidget *parent, const QString &caption, const QString &filter,
                                            const QString &folder) = 0;
    // A text of several lines, starting empty; an empty text accepted is not a cancel.
    virtual std::optional<QString> multiLineText(QWidget *parent, const QString &title, const QString &label) = 0;
    // A warning with one button to close it; returns when the user has closed it.
    virtual void warning(QWidget *parent, const QString &title, const QString &text) = 0;
    // Shows the box modally; returns when the user has closed it.
    virtual void showModal(QMessageBox &box) = 0;
};

// Qt's own file and input dialogs.
std::shared_ptr<Dialogs> qtDialogs();

} // namespace formsift
