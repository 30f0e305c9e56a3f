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
    void clear();
    // Adds the file name of the document: the first line makes the file anew (a link at
    // its place replaced), the others are appended to that file; a line that cannot be
    // written whole leaves the lines before it.
    void append(const QString &documentPath);

private:
    QString path_;
    bool started_ = false;
};

} // namespace formsift
