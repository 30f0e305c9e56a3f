#pragma once

#include <QString>

namespace formsift {

// A folder's "error.txt": the file names of the documents that failed, one a line,
// UTF-8 without byte-order mark, every line ended by CR LF.
class ErrorList {
public:
    explicit ErrorList(const QString &folder);

    const QString &path() const { return path_; }
    // Deletes the file when it exists.
    void clear() const;
    // Appends the file name of the document, creating the file with the first line.
    void append(const QString &documentPath) const;

private:
    QString path_;
};

} // namespace formsift
