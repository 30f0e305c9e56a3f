#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

class QTemporaryDir;

namespace formsift {

// The file a workbook is written to before it takes its place: made in a private temporary
// folder, then copied over the target by the checked write, so that a failed write leaves
// an earlier file of that name whole. The folder is removed with the part.
class WorkbookPart {
public:
    // Throws FormsiftError naming the target when no part can be created.
    explicit WorkbookPart(const QString &target);
    ~WorkbookPart();
    WorkbookPart(const WorkbookPart &) = delete;
    WorkbookPart &operator=(const WorkbookPart &) = delete;

    // The part's name as the workbook writer's narrow file functions take it.
    const QByteArray &name() const { return name_; }
    // Where the writer keeps its own temporary files, in the same form; empty for its default.
    const QByteArray &temporaryFolder() const { return temporaryFolder_; }
    // Replaces the target with a copy of the part. Throws FormsiftError when it cannot.
    void putInPlace();

private:
    QString target_;
    std::unique_ptr<QTemporaryDir> folder_;
    QString made_;
    QByteArray name_;
    QByteArray temporaryFolder_;
};

} // namespace formsift
