#pragma once

#include "patch_process.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QProcess;

namespace veriz {

// One hidden run of the patch for what it writes: starts it and, without
// holding up the event loop, waits until it has ended or the output limit
// has passed, then until the output file exists and has grown past the
// minimum size within what is left of the limit. A patch that waits for a
// key is sent Escape once its help screen is there.
class PatchOutputTask : public QObject {
    Q_OBJECT
public:
    PatchOutputTask(const PatchCommand& command, const PatchRun& run, const QString& outputPath, qint64 minimumSize,
        const PatchTimings& timings, QObject* parent = nullptr);

    void start();

Q_SIGNALS:
    // Whether the output got there. Emitted once; the task may then be deleted.
    void finished(bool gotOutput);

private:
    enum class Phase {
        Help, // waiting for the help screen before the key
        KeyDelay, // the key is sent
        Running, // waiting for the patch to end
        Output, // waiting for the output file
    };
    void step();
    void finish(bool gotOutput);

    PatchCommand m_command;
    PatchRun m_run;
    QString m_outputPath;
    qint64 m_minimumSize;
    PatchTimings m_timings;
    // The process may outlive the task (a patch slower than the limit): it
    // deletes itself when it ends, and the application ends it at the latest.
    QPointer<QProcess> m_process;
    QTimer m_poll;
    QDeadlineTimer m_deadline;
    QDeadlineTimer m_phaseDeadline;
    Phase m_phase = Phase::Running;
    bool m_done = false;
};

} // namespace veriz
