#pragma once

#include "i18n/language.h"
#include "update/download_task.h"
#include "update/update_log.h"

#include <QNetworkAccessManager>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace veriz::test {

// How one download ended, with every status text it showed on the way.
struct DownloadOutcome {
    bool finished = false; // within the test's bound
    bool ok = false;
    QString reason;
    QStringList statuses;
};

// A download task in English, with its own message list and a temporary folder.
class DownloadFixture : public ::testing::Test {
protected:
    DownloadFixture();

    // Starts a download and waits (event loop running) until it ends.
    DownloadOutcome download(const QUrl& url, const QString& target, DownloadTask::Kind kind);

    QString path(const QString& name) const { return dir.filePath(name); }
    QString text(Text id) const { return lang.uiText(id); }

    LanguageState lang;
    UpdateLog log;
    QNetworkAccessManager network;
    DownloadTask task{network, lang, log};
    QTemporaryDir dir;
};

} // namespace veriz::test
