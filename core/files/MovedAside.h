#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace formsift {

// A file moved out of the way under a part-file name of this process beside it (see
// PartFileName.h), so that its place is free for a successor while it can still be put back.
// Should the process be killed meanwhile, the file goes with the part files the next run
// in that folder sweeps; an interrupt removes it with the others. A link is moved itself.
class MovedAside {
public:
    // Moves what stands at path aside; with nothing there nothing is moved. Throws
    // FormsiftError naming path, with failure + ": " + the reason, when it cannot be moved,
    // a folder at path among them.
    MovedAside(const QString &path, const QString &failure);
    ~MovedAside();
    MovedAside(const MovedAside &) = delete;
    MovedAside &operator=(const MovedAside &) = delete;

    // Moves the file back to its place, replacing a file there. Throws FormsiftError naming
    // the place and where the file stays.
    void putBack();
    // Removes the file for good. Throws FormsiftError naming it.
    void drop();

private:
    QString path_;
    QString part_; // empty when nothing stands aside
};

// Puts the files back in this order, as one step as far as an interrupt goes (see
// runAsOneStepForInterrupts), so that an interrupt never finds some of them back and others
// still aside. Returns what could not be put back, each naming the file and the reason.
QStringList putBackTogether(const std::vector<MovedAside *> &files);

} // namespace formsift
