/*
 * Gives what() and message() the same text, built by one helper from the stored file and reason.
 */
#include "core/FormsiftError.h"

#include <QDir>

namespace formsift {

static QString joined(const QString &file, const QString &reason)
{
    return file.isEmpty() ? reason : QDir::toNativeSeparators(file) + QStringLiteral(": ") + reason;
}

// The base is initialised before the members, so joined reads both strings before they are moved
// from.
FormsiftError::FormsiftError(QString file, QString reason)
    : std::runtime_error(joined(file, reason).toStdString()), file_(std::move(file)), reason_(std::move(reason))
{
}

QString FormsiftError::message() const
{
    return joined(file_, reason_);
}

} // namespace formsift
