#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <memory>

namespace formsift {

// How long the processes of a conversion may take to end after it, before they are killed.
constexpr std::chrono::seconds converterEndLimit{10};

// Starts its program as the leader of a process group of its own, so that the program and
// every process it starts can be waited for and killed together. The program gets every
// signal, whatever this process blocks.
class GroupLeaderProcess : public QProcess {
protected:
    void setupChildProcess() override;
};

// Removes a temporary folder of this process as one step for interrupts, so that its removal
// and an interrupt's sweep of the same folder never run at once (each would fail on what the
// other removed, and leave the rest).
struct RemovedAsOneStep {
    void operator()(QTemporaryDir *folder) const;
};

using OwnedFolder = std::unique_ptr<QTemporaryDir, RemovedAsOneStep>;

// A new temporary folder of this process (ownedFolderTemplate(prefix)). It is made as one
// step for interrupts (runAsOneStepForInterrupts), as every converter is started, so that an
// interrupt's sweep sees every folder and converter made before it, and none is made after
// it; it is removed so too. Throws FormsiftError naming the temporary folder when it cannot be
// made, with the cause that a file of ours meets there (checkTemporaryFolderTakes) or else
// the system's own words.
OwnedFolder newOwnedFolder(const QString &prefix);

// One run of LibreOffice headless that converts documents to .docx into a folder, with a
// private profile; its output goes nowhere.
class ConverterProcess {
public:
    // Starts program on the inputs (paths of files) with the profile folder, reading them with
    // the import filter unless it is empty, writing each .docx into folder under the input's
    // name. The profile and the inputs are given as absolute file URLs, so that no file name
    // reads as an option. An empty profile folder begins as a copy of the kept profile at
    // profileSeed (seedProfile), where there is one; a program that ends normally leaves its
    // profile to be kept there, where none is yet. Throws FormsiftError naming the temporary
    // folder when the copy cannot be written there.
    ConverterProcess(const QString &program, const QString &profile, const QString &profileSeed,
                     const QString &importFilter, const QString &folder, const QStringList &inputs);
    // A converter still running is killed with its whole group.
    ~ConverterProcess();
    ConverterProcess(const ConverterProcess &) = delete;
    ConverterProcess &operator=(const ConverterProcess &) = delete;

    // Whether the program started.
    bool started() const { return started_; }
    // Its process group, which its id names.
    qint64 group() const { return group_; }
    // Waits up to the limit for the program to end; whether it has ended.
    bool waitForEnd(std::chrono::milliseconds limit);
    // Whether its profile began as a copy of the kept one.
    bool seeded() const { return seeded_; }
    // Whether it ended by a signal.
    bool crashed() const;
    // Whether it has ended by itself with status 0.
    bool endedNormally() const;
    // Kills every process of its group and waits for them to end.
    void kill();

private:
    GroupLeaderProcess process_;
    QString profile_;
    QString profileSeed_;
    bool seeded_ = false;
    bool started_ = false;
    bool ended_ = false;
    qint64 group_ = 0;
};

} // namespace formsift
