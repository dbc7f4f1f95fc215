#pragma once

#include "platform/prompts.h"

namespace veriz::bench {

// Answers every question with Cancel and shows nothing, so a benchmark
// measures the work and never waits for a person.
class SilentPrompts : public Prompts {
public:
    Answer message(const Message&) override { return Answer::Cancel; }
    QString inputBox(const QString&, const QString&, const QString&) override { return {}; }
    QString openFileName(const FileDialog&) override { return {}; }
    QString saveFileName(const FileDialog&) override { return {}; }
    QString browseForFolder(const QString&) override { return {}; }
    void openUrl(const QUrl&) override { }
    void showErrorReport(const ErrorReport&) override { }
};

} // namespace veriz::bench
