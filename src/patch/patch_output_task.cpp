/*
 * Runs the patch once as a hidden child process and watches it with a 20 ms poll timer. The timer
 * calls step, and so does the process's end. step works through phases in order. With a key to
 * send, it waits for the help screen, sends Escape, and waits the key delay. It then waits for the
 * process to end, and finally waits for the output file to pass the minimum size. One overall
 * deadline bounds both the running wait and the output wait. finish stops the poll and reports the
 * result exactly once.
 */
#include "patch_output_task.h"

#include "platform/file_routines.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

namespace veriz {

namespace {
constexpr int PollMs = 20;
}

PatchOutputTask::PatchOutputTask(const PatchCommand& command, const PatchRun& run, const QString& outputPath,
    qint64 minimumSize, const PatchTimings& timings, QObject* parent)
    : QObject(parent)
    , m_command(command)
    , m_run(run)
    , m_outputPath(outputPath)
    , m_minimumSize(minimumSize)
    , m_timings(timings)
{
    m_poll.setInterval(PollMs);
    connect(&m_poll, &QTimer::timeout, this, &PatchOutputTask::step);
}

void PatchOutputTask::start()
{
    // The process is parented to the application, not to the task, so the task can be deleted
    // while the patch still runs.
    auto* process = new QProcess(QCoreApplication::instance());
    m_process = process;
    connect(process, &QProcess::finished, process, &QObject::deleteLater);
    // The output is looked at as soon as the patch ends, not at the next poll.
    connect(process, &QProcess::finished, this, &PatchOutputTask::step);
    process->setProgram(m_command.program);
    // The command's own arguments (a runner's, then the patch file) come before the run's.
    process->setArguments(m_command.arguments + m_run.arguments);
    process->setWorkingDirectory(m_run.workingFolder);
    if (!m_run.environment.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString& entry : std::as_const(m_run.environment))
            environment.insert(entry.section(u'=', 0, 0), entry.section(u'=', 1));
        process->setProcessEnvironment(environment);
    }
    process->setStandardOutputFile(m_run.outputFile.isEmpty() ? QProcess::nullDevice() : m_run.outputFile);
    process->setStandardErrorFile(QProcess::nullDevice());
    // A patch that waits for a key gets end-of-input at once, unless the
    // key is to be sent.
    if (!m_run.escapeKey)
        process->setStandardInputFile(QProcess::nullDevice());
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
        // Only a failed start ends the task here; a crash ends the process, and the next step
        // judges the output as usual. `finished` is not emitted for a process that never started,
        // so it is deleted here.
        if (error == QProcess::FailedToStart) {
            process->deleteLater();
            finish(false);
        }
    });

    m_deadline.setRemainingTime(m_timings.outputLimit);
    m_phase = m_run.escapeKey ? Phase::Help : Phase::Running;
    m_phaseDeadline.setRemainingTime(m_timings.helpDelay);
    process->start();
    // A failed start can be reported during start(), and then the task is already done; this check
    // keeps the poll from restarting after finish.
    if (!m_done)
        m_poll.start();
}

void PatchOutputTask::step()
{
    // A deleted process leaves the pointer null, which counts as not running.
    const bool running = m_process && m_process->state() != QProcess::NotRunning;
    switch (m_phase) {
    case Phase::Help:
        // The key is sent once the help screen is there, as a user would.
        if (running && fileSizeOf(m_run.outputFile) <= 0 && !m_phaseDeadline.hasExpired())
            return;
        // If the process is already gone, no key is sent, but the phases still move on.
        if (m_process) {
            m_process->write("\x1b");
            m_process->closeWriteChannel();
        }
        m_phase = Phase::KeyDelay;
        m_phaseDeadline.setRemainingTime(m_timings.keyDelay);
        return;
    case Phase::KeyDelay:
        if (!m_phaseDeadline.hasExpired())
            return;
        m_phase = Phase::Running;
        return;
    case Phase::Running:
        // The overall deadline was set in start, so time spent on the key counts against it.
        if (running && !m_deadline.hasExpired())
            return;
        m_phase = Phase::Output;
        [[fallthrough]];
    case Phase::Output: {
        const QFileInfo output(m_outputPath);
        // The file must be strictly larger than the minimum: a minimum of 0 needs at least one
        // byte.
        if (output.exists() && output.size() > m_minimumSize)
            finish(true);
        else if (m_deadline.hasExpired())
            finish(false);
        return;
    }
    }
}

void PatchOutputTask::finish(bool gotOutput)
{
    // Only the first result counts; a later call after a failed start or a finished run does
    // nothing.
    if (m_done)
        return;
    m_done = true;
    m_poll.stop();
    Q_EMIT finished(gotOutput);
}

} // namespace veriz
