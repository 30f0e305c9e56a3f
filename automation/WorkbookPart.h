#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

class QTemporaryFile;

namespace formsift {

// The file a workbook is written to before it takes its place, so that a failed write
// leaves an earlier file of that name whole. Removed unless it was put in place.
class WorkbookPart {
public:
    // Throws FormsiftError when no part can be created for the target.
    explicit WorkbookPart(const QString &target);
    ~WorkbookPart();
    WorkbookPart(const WorkbookPart &) = delete;
    WorkbookPart &operator=(const WorkbookPart &) = delete;

    // The part's name as the workbook writer's narrow file functions take it.
    const QByteArray &name() const { return name_; }
    // Where the writer keeps its own temporary files, in the same form; empty for its default.
    const QByteArray &temporaryFolder() const { return temporaryFolder_; }
    // Replaces the target with the part. Throws FormsiftError when it cannot.
    void putInPlace();

private:
    QString target_;
    std::unique_ptr<QTemporaryFile> file_;
    QByteArray name_;
    QByteArray temporaryFolder_;
};

} // namespace formsift
