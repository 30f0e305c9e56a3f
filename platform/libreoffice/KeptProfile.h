#pragma once

#include <QString>
#include <utility>

namespace formsift {

// The kept profile (ProfileSeed.h) as the converters of one LibreOffice converter use it, the
// batch's and the conversions on their own alike. A conversion that converts nothing on a
// profile begun from the kept one may be the kept profile's fault, in a way that no check of
// its files sees: the first such conversion of a run, unless one on the kept profile has
// converted something before it in the run, is tried once more on an empty profile. When
// that try converts, the kept profile was at fault and is replaced by the try's profile. Once
// per run, not per document, so that a document that is really damaged costs one more try in
// a run at most. Used by one thread at a time.
class KeptProfile {
public:
    explicit KeptProfile(QString seed) : seed_(std::move(seed)) {}

    // Where new profiles begin from (seedProfile); empty when none is kept.
    const QString &seed() const { return seed_; }
    // A run begins: its one try on an empty profile is open again.
    void beginRun() { tryOpen_ = true; }
    // A conversion on a profile begun from the kept one converted something: the kept profile
    // works, and the run's try is not needed.
    void worked() { tryOpen_ = false; }
    // A conversion on a profile begun from the kept one converted nothing: whether to try it
    // again on an empty profile, the run's one try, which this takes.
    bool takeTry();
    // The try on an empty profile converted: the kept profile is discarded and replaced by a
    // copy of profile, the try's, where it is not empty (its converter ended normally).
    void replaceBy(const QString &profile);

private:
    QString seed_;
    bool tryOpen_ = true;
};

} // namespace formsift
