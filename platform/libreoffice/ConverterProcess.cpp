/*
 * Runs one LibreOffice conversion to .docx as the leader of its own process group, with a profile
 * and a working folder given by the caller. The constructor builds the command line, seeds the
 * profile and starts the process; waitForEnd then polls or waits, and kill ends the whole group.
 * The flags started_ and ended_ carry the state between these steps, and the destructor kills
 * whatever was started and has not been seen to end. Steps that an interrupt must not split go
 * through runAsOneStepForInterrupts.
 */
#include "platform/libreoffice/ConverterProcess.h"

#include "core/files/OwnedTemporaryFolders.h"
#include "core/files/OwnPartFiles.h"
#include "core/FormsiftError.h"
#include "platform/libreoffice/ProfileSeed.h"
#include "platform/libreoffice/TemporaryFolderRoom.h"
#include "platform/processes/ConverterProfile.h"
#include "platform/processes/ProcessGroups.h"

#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace formsift {

void RemovedAsOneStep::operator()(QTemporaryDir *folder) const
{
    runAsOneStepForInterrupts([folder] { delete folder; });
}

OwnedFolder newOwnedFolder(const QString &prefix)
{
    OwnedFolder folder;
    // Creating the folder and storing its owner form one step, so an interrupt can't fall between
    // them and miss a folder that already exists.
    runAsOneStepForInterrupts([&] { folder.reset(new QTemporaryDir(ownedFolderTemplate(prefix))); });
    if (!folder->isValid()) {
        // Runs before the general error, so a more exact one thrown by this check takes
        // precedence.
        checkTemporaryFolderTakes(QDir::tempPath(), 1);
        throw FormsiftError(QDir::tempPath(), QStringLiteral("无法创建临时文件夹: %1").arg(folder->errorString()));
    }
    return folder;
}

// Runs in the child between fork and exec. With setpgid(0, 0) the group's id equals the child's
// process id, which is why the constructor can use processId() as group_. A signal mask survives
// exec, so signals blocked in the starting thread are unblocked here, or LibreOffice would inherit
// the block.
void GroupLeaderProcess::setupChildProcess()
{
    ::setpgid(0, 0);
    sigset_t all;
    sigfillset(&all);
    ::sigprocmask(SIG_UNBLOCK, &all, nullptr);
}

ConverterProcess::ConverterProcess(const QString &program, const QString &profile, const QString &profileSeed,
                                   const QString &importFilter, const QString &folder, const QStringList &inputs)
    : profile_(profile), profileSeed_(profileSeed)
{
    QStringList arguments = {libreOfficeProfileArgument + officeFileUrl(profile), QStringLiteral("--headless"),
                             QStringLiteral("--norestore")};
    // Without a filter name the option is left out, and LibreOffice detects the input format
    // itself.
    if (!importFilter.isEmpty())
        arguments << QStringLiteral("--infilter=") + importFilter;
    arguments << QStringLiteral("--convert-to") << QStringLiteral("docx:MS Word 2007 XML") << QStringLiteral("--outdir")
              << folder;
    for (const QString &input : inputs)
        arguments << officeFileUrl(input);
    process_.setProgram(program);
    process_.setArguments(arguments);
    process_.setWorkingDirectory(folder);
    // What LibreOffice leaves of its own temporary files when it aborts goes with our folder.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), folder);
    process_.setProcessEnvironment(environment);
    process_.setStandardOutputFile(QProcess::nullDevice());
    process_.setStandardErrorFile(QProcess::nullDevice());
    // An interrupt's sweep removes the profile wholly before the copy into it or after the start.
    runAsOneStepForInterrupts([&] {
        seeded_ = seedProfile(profileSeed, profile);
        process_.start();
        started_ = process_.waitForStarted();
    });
    // group_ is set only after a successful start; a process that failed to start has no group to
    // kill.
    if (started_)
        group_ = process_.processId();
}

ConverterProcess::~ConverterProcess()
{
    if (!started_ || ended_)
        return;
    try {
        kill();
    } catch (const FormsiftError &) {
        // Without a process table the group's end cannot be awaited; it has been killed.
    }
}

bool ConverterProcess::waitForEnd(std::chrono::milliseconds limit)
{
    if (ended_)
        return true;
    // waitForFinished also returns false for a process that has already ended, so the state
    // decides then. On a plain timeout ended_ stays false, nothing is tidied up, and the caller
    // may wait again or kill.
    ended_ = process_.waitForFinished(int(limit.count())) || process_.state() == QProcess::NotRunning;
    // Only a profile from a run with exit code 0 is offered as the seed for later ones.
    if (endedNormally())
        keepProfileSeed(profileSeed_, profile_);
    else if (ended_)
        removeConverterPipe(profile_);
    return ended_;
}

bool ConverterProcess::crashed() const
{
    // On Unix, death by a signal counts as a crash, so this is also true after kill() has ended
    // the process with one.
    return process_.exitStatus() == QProcess::CrashExit;
}

bool ConverterProcess::endedNormally() const
{
    return ended_ && process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
}

void ConverterProcess::kill()
{
    killGroup(group_);
    // Collects the leader's exit; other processes of the group are awaited below.
    process_.waitForFinished();
    // Set before the wait for the group, which may throw, so that the destructor doesn't kill the
    // group a second time.
    ended_ = true;
    waitForGroupsEnd({group_}, killedGroupEndLimit);
    removeConverterPipe(profile_);
}

} // namespace formsift
