#include "patch_process.h"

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
    return QDir::toNativeSeparators(path);
}

#ifndef Q_OS_WIN
// The runner named in the settings, else wine when it is installed.
PatchCommandResult throughRunner(const QString& exe, const SettingsStore& store)
{
    QStringList parts = QProcess::splitCommand(store.get(SettingKey::PatchRunner));
    if (parts.isEmpty()) {
        const QString wine = QStandardPaths::findExecutable(QStringLiteral("wine"));
        if (wine.isEmpty())
            return {std::nullopt,
                QStringLiteral("%1 is a Windows program. Starting it on this system needs a program that "
                               "runs Windows programs, such as wine: install one, or name it in the "
                               "setting \"%2\".")
                    .arg(shown(exe), settingName(SettingKey::PatchRunner))};
        return {PatchCommand{wine, {exe}}, {}};
    }
    const QString named = parts.takeFirst();
    const QString runner = QFileInfo(named).isAbsolute() ? (QFileInfo(named).isExecutable() ? named : QString())
                                                         : QStandardPaths::findExecutable(named);
    if (runner.isEmpty())
        return {std::nullopt,
            QStringLiteral("%1 is a Windows program, to be started by \"%2\", which was not found. "
                           "Check the setting \"%3\".")
                .arg(shown(exe), named, settingName(SettingKey::PatchRunner))};
    parts.append(exe);
    return {PatchCommand{runner, parts}, {}};
}
#endif

} // namespace

PatchCommandResult resolvePatchCommand(const QString& exe, [[maybe_unused]] const SettingsStore& store)
{
    QFile file(exe);
    if (!file.open(QIODevice::ReadOnly))
        return {std::nullopt, QStringLiteral("%1 cannot be read.").arg(shown(exe))};
    const QByteArray head = file.read(4);
#ifdef Q_OS_WIN
    Q_UNUSED(head);
    return {PatchCommand{exe, {}}, {}};
#else
    if (head.startsWith("MZ"))
        return throughRunner(exe, store);
    if (!head.startsWith("\x7f"
                         "ELF")
        && !head.startsWith("#!"))
        return {std::nullopt,
            QStringLiteral("%1 cannot be started: it is neither a Windows program nor a program of this system.")
                .arg(shown(exe))};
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
    if (!result.command && !m_told) {
        m_told = true;
        m_prompts.tell(result.problem, programTitle(), Prompts::Icon::Critical);
    }
    return result.command;
}

bool PatchStarter::runForOutput(const PatchRun& run, const QString& outputPath, qint64 minimumSize)
{
    const std::optional<PatchCommand> command = commandFor(run.exe);
    if (!command)
        return false;

    // The process may outlive this call (a patch slower than the limit): it
    // deletes itself when it ends, and the application ends it at the latest.
    QPointer<QProcess> process = new QProcess(QCoreApplication::instance());
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    process->setProgram(command->program);
    process->setArguments(command->arguments + run.arguments);
    process->setWorkingDirectory(run.workingFolder);
    if (!run.environment.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString& entry : run.environment)
            environment.insert(entry.section(u'=', 0, 0), entry.section(u'=', 1));
        process->setProcessEnvironment(environment);
    }
    process->setStandardOutputFile(run.outputFile.isEmpty() ? QProcess::nullDevice() : run.outputFile);
    process->setStandardErrorFile(QProcess::nullDevice());
    // A patch that waits for a key gets end-of-input at once, unless the
    // key is to be sent.
    if (!run.escapeKey)
        process->setStandardInputFile(QProcess::nullDevice());

    QDeadlineTimer deadline(m_timings.outputLimit);
    process->start();
    while (process && process->state() == QProcess::Starting && !deadline.hasExpired())
        waitMs(10);
    if (process && process->state() == QProcess::NotRunning && process->error() == QProcess::FailedToStart) {
        delete process;
        return false;
    }

    if (run.escapeKey && process) {
        // The key is sent once the help screen is there, as a user would.
        QDeadlineTimer help(m_timings.helpDelay);
        while (
            process && process->state() == QProcess::Running && fileSizeOf(run.outputFile) <= 0 && !help.hasExpired())
            waitMs(20);
        if (process) {
            process->write("\x1b");
            process->closeWriteChannel();
        }
        waitMs(static_cast<int>(m_timings.keyDelay.count()));
    }

    while (process && process->state() != QProcess::NotRunning && !deadline.hasExpired())
        waitMs(20);
    const std::chrono::milliseconds left(qMax<qint64>(0, deadline.remainingTime()));
    return waitForFile(outputPath, minimumSize, left);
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
    return process.startDetached();
}

} // namespace veriz
