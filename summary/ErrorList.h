#pragma once

#include <QByteArray>
#include <QString>

namespace formsift {

// A folder's "error.txt": the file names of the documents that failed, one a line,
// UTF-8 without byte-order mark, every line ended by CR LF.
class ErrorList {
public:
    explicit ErrorList(const QString &folder);

    const QString &path() const { return path_; }
    // Deletes the file when it exists.
    void clear();
    // Adds the file name of the document: the whole list is written again, so that the
    // file always holds every line so far, or the list before this one when it fails.
    void append(const QString &documentPath);

private:
    QString path_;
    QByteArray lines_;
};

} // namespace formsift
