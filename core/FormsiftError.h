#pragma once

#include <QString>
#include <stdexcept>

namespace formsift {

// A failure that ends a step: names the file it concerns (empty when there is none)
// and the reason, in the interface's language.
class FormsiftError : public std::runtime_error {
public:
    FormsiftError(QString file, QString reason);

    const QString &file() const { return file_; }
    const QString &reason() const { return reason_; }
    // "file: reason", or the reason alone when no file is concerned.
    QString message() const;

private:
    QString file_;
    QString reason_;
};

} // namespace formsift
