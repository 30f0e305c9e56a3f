#pragma once

#include "convert/LegacyConversion.h"
#include "core/runs/RunObserver.h"

#include <QString>
#include <QStringList>

namespace formsift {

// What a run shows as it goes, for each face to show its own way: the window on its widgets,
// the command line on the terminal. Besides what the operations show (RunObserver: the
// progress, the result and the error list becoming available), the part files the preparation
// could not sweep, and the .doc step's progress and end. A run tells it on the thread it runs
// on, the .doc step's progress also on the converter's.
class RunDisplay : public RunObserver {
public:
    // Once the sweep of what killed runs left in the folder is done: the part files it could
    // not remove, each naming the file and the reason; empty when there were none.
    virtual void partFilesLeft(const QStringList &problems) = 0;
    // The .doc step's progress: done of all its files, naming one (ConversionProgress).
    virtual void converting(const QString &file, int done, int all) = 0;
    // The .doc step has ended, before the operation starts: the .doc files it kept and the
    // owner files of open ones it left alone. The files it could not convert come back in the
    // run's outcome as well.
    virtual void docStepEnded(const LegacyOutcome &outcome) = 0;
};

} // namespace formsift
