#pragma once

#include "platform/prompts.h"

class QTextStream;

namespace veriz {

// Prompts for the command line: every message goes to the given stream
// (standard error) and is answered without asking: with the default button,
// except that a retry question is cancelled so that nothing retries forever.
// Input boxes keep their initial text; file and folder pickers are cancelled.
class CliPrompts : public Prompts {
public:
    explicit CliPrompts(QTextStream& err);

    Answer message(const Message& m) override;
    QString inputBox(const QString& prompt, const QString& title, const QString& initial) override;
    QString openFileName(const FileDialog& d) override;
    QString saveFileName(const FileDialog& d) override;
    QString browseForFolder(const QString& title) override;
    void openUrl(const QUrl& url) override;
    void showErrorReport(const ErrorReport& report) override;

private:
    void print(const QString& title, const QString& text);

    QTextStream& m_err;
};

} // namespace veriz
