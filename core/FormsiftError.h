// The ground floor: what every layer may use, built on Qt's core classes and the system
// alone, never on a layer above. Its entry points are FormsiftError below (how a failure
// names its file and reason) and the headers of its subfolders:
//   files/      checked writes and part files, what stands at a path, reads of regular files,
//               the temporary folders a process owns
//   names/      file names of any bytes shown as text, the folder listing, whole numbers,
//               Word's owner files ("~$")
//   processes/  whether a process lives, the current user, the tuning of this process
//   runs/       the run observer, the folder lock, the number of jobs, reading ahead
//   formats/    the compound file of legacy Office documents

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
    // "file: reason", the file in the system's own form (backslashes on Windows), or the
    // reason alone when no file is concerned.
    QString message() const;

private:
    QString file_;
    QString reason_;
};

} // namespace formsift
