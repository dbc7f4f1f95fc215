/*
 * Sets up a task that uses the built-in texts and no proxy, and runs one download at a time
 * through it. The task's status texts and end result are collected into an outcome. download()
 * connects before starting and disconnects afterwards, so statuses from one call never reach the
 * next. A refused start returns an outcome whose finished flag is false.
 */
#include "download_fixture.h"

#include "i18n/text_table.h"

#include <QNetworkProxy>
#include <QSignalSpy>

namespace veriz::test {

DownloadFixture::DownloadFixture()
{
    loadLanguageTexts(lang, TextTable::builtIn());
    // Whatever proxy the machine running the tests names: the servers are local.
    network.setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
}

DownloadOutcome DownloadFixture::download(const QUrl& url, const QString& target, DownloadTask::Kind kind)
{
    DownloadOutcome outcome;
    QObject::connect(&task, &DownloadTask::statusChanged, &task,
        [&outcome](const QString& status) { outcome.statuses.append(status); });
    QSignalSpy finished(&task, &DownloadTask::finished);
    if (!task.start(url, target, kind)) {
        // The lambda captures outcome by reference, so it is removed before outcome goes out of
        // scope.
        QObject::disconnect(&task, &DownloadTask::statusChanged, &task, nullptr);
        return outcome;
    }
    // Waits up to 20 seconds with the event loop running. If finished never arrives, ok stays
    // false and reason stays empty.
    outcome.finished = finished.wait(20000);
    QObject::disconnect(&task, &DownloadTask::statusChanged, &task, nullptr);
    if (outcome.finished) {
        // The finished signal carries success first and the reason text second.
        outcome.ok = finished.at(0).at(0).toBool();
        outcome.reason = finished.at(0).at(1).toString();
    }
    return outcome;
}

} // namespace veriz::test
