#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace formsift {

// folder + "/error.txt"
QString errorListPath(const QString &folder);

// A folder's "error.txt": the file names of the documents that failed, one a line,
// UTF-8 without byte-order mark, every line ended by CR LF. A run that saves its result
// writes it whole at the end, together with the result (see ResultAndErrorList.h); a run
// that saves none writes it as it goes.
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
    // Writes the file anew with the file names of these documents (a link at its place
    // replaced): the whole list, or the earlier file as it was.
    void write(const QStringList &documentPaths) const;

private:
    QString path_;
    bool started_ = false;
};

} // namespace formsift
