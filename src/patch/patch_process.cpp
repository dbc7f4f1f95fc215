/*
 * Decides how a patch file is launched from its first bytes and, on systems other than Windows,
 * finds the runner for Windows programs. It starts the patch either detached for play or as a
 * PatchOutputTask that watches its output. Both ways go through commandFor, which resolves the
 * command. The first problem a starter meets is shown to the user, and later ones are not.
 */
#include "patch_process.h"

#include "patch_output_task.h"

#include "config/settings_store.h"
#include "platform/file_routines.h"
#include "platform/program_identity.h"
#include "platform/prompts.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>

namespace veriz {

namespace {

QString shown(const QString& path)
{
    // Paths appear in messages with the system's own separators.
    return QDir::toNativeSeparators(path);
}

#ifndef Q_OS_WIN
PatchCommandResult throughRunner(const QString& exe, const SettingsStore& store)
{
    const PatchRunner runner = findPatchRunner(store);
    // One message covers a setting that is empty with no wine found, and another a setting that
    // names a program that is not there.
    if (runner.program.isEmpty() && runner.named.isEmpty())
        return {std::nullopt,
            QStringLiteral("%1 is a Windows program. Starting it on this system needs a program that "
                           "runs Windows programs, such as wine: install one, or name it in the "
                           "setting \"%2\".")
                .arg(shown(exe), settingName(SettingKey::PatchRunner))};
    if (runner.program.isEmpty())
        return {std::nullopt,
            QStringLiteral("%1 is a Windows program, to be started by \"%2\", which was not found. "
                           "Check the setting \"%3\".")
                .arg(shown(exe), runner.named, settingName(SettingKey::PatchRunner))};
    // The runner's own arguments come first, then the patch file: a setting `runner -x` gives the
    // runner's path with arguments `-x` and the patch file.
    return {PatchCommand{runner.program, runner.arguments + QStringList{exe}}, {}};
}
#endif

} // namespace

PatchRunner findPatchRunner(const SettingsStore& store)
{
    PatchRunner runner;
    // splitCommand keeps quoted parts whole; an empty setting gives no parts, so wine is searched
    // on the PATH.
    QStringList parts = QProcess::splitCommand(store.get(SettingKey::PatchRunner));
    if (parts.isEmpty()) {
        runner.program = QStandardPaths::findExecutable(QStringLiteral("wine"));
        return runner;
    }
    runner.named = parts.takeFirst();
    const QFileInfo named(runner.named);
    // An absolute path is used only when it is executable; any other name is searched on the PATH.
    // An empty program means the runner was not found.
    runner.program = named.isAbsolute() ? (named.isExecutable() ? runner.named : QString())
                                        : QStandardPaths::findExecutable(runner.named);
    runner.arguments = parts;
    return runner;
}

PatchCommandResult resolvePatchCommand(const QString& exe, [[maybe_unused]] const SettingsStore& store)
{
    QFile file(exe);
    // An unreadable file is reported on every system, Windows included, before its content is
    // looked at.
    if (!file.open(QIODevice::ReadOnly))
        return {std::nullopt, QStringLiteral("%1 cannot be read.").arg(shown(exe))};
    // Only the first four bytes are read; a shorter file gives a shorter head, which matches none
    // of the signatures.
    const QByteArray head = file.read(4);
#ifdef Q_OS_WIN
    Q_UNUSED(head);
    // On Windows every readable file is started directly.
    return {PatchCommand{exe, {}}, {}};
#else
    if (head.startsWith("MZ"))
        return throughRunner(exe, store);
    // The two prefixes are the ELF signature and the "#!" of a script.
    if (!head.startsWith("\x7f"
                         "ELF")
        && !head.startsWith("#!"))
        return {std::nullopt,
            QStringLiteral("%1 cannot be started: it is neither a Windows program nor a program of this system.")
                .arg(shown(exe))};
    // The execute permission is checked only once the content shows a program of this system.
    if (!QFileInfo(exe).isExecutable())
        return {std::nullopt, QStringLiteral("%1 cannot be started: it is not marked as executable.").arg(shown(exe))};
    return {PatchCommand{exe, {}}, {}};
#endif
}

PatchStarter::PatchStarter(const SettingsStore& store, Prompts& prompts, PatchTimings timings)
    : m_store(store)
    , m_prompts(prompts)
    , m_timings(timings)
{
}

std::optional<PatchCommand> PatchStarter::commandFor(const QString& exe)
{
    PatchCommandResult result = resolvePatchCommand(exe, m_store);
    // m_told makes only the first failure show a message; later failures still return nothing, but
    // silently.
    if (!result.command && !m_told) {
        m_told = true;
        m_prompts.tell(result.problem, programTitle(), Prompts::Icon::Critical);
    }
    return result.command;
}

PatchOutputTask* PatchStarter::runForOutput(
    const PatchRun& run, const QString& outputPath, qint64 minimumSize, QObject* parent)
{
    const std::optional<PatchCommand> command = commandFor(run.exe);
    if (!command)
        return nullptr;
    // The task is built but not started; the caller must call start, and `parent` owns it.
    return new PatchOutputTask(*command, run, outputPath, minimumSize, m_timings, parent);
}

bool PatchStarter::startDetached(const QString& exe, const QString& workingFolder)
{
    const std::optional<PatchCommand> command = commandFor(exe);
    if (!command)
        return false;
    QProcess process;
    process.setProgram(command->program);
    process.setArguments(command->arguments);
    process.setWorkingDirectory(workingFolder);
    // The detached process keeps running after this local QProcess goes out of scope.
    return process.startDetached();
}

} // namespace veriz
