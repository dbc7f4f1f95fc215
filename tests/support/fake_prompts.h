#pragma once

#include "platform/prompts.h"

#include <QStringList>
#include <deque>
#include <vector>

namespace veriz::test {

// Records every prompt and answers from a script. Without a scripted answer
// a message gets its first button's answer and a dialog is cancelled.
class FakePrompts : public Prompts {
public:
    enum class Kind {
        Message,
        Input,
        OpenFile,
        SaveFile,
        Folder,
        Url,
        ErrorReport
    };

    struct Record {
        Kind kind;
        Message message; // Kind::Message
        FileDialog dialog; // file dialogs
        QString text; // input prompt, folder title, URL, report text
        bool registryVariant = false; // Kind::ErrorReport: the report speaks of the game's registry
    };

    std::vector<Record> records;
    std::deque<Answer> answers; // for messages
    std::deque<QString> fileAnswers; // for input boxes and file/folder pickers

    Answer message(const Message& m) override;
    QString inputBox(const QString& prompt, const QString& title, const QString& initial) override;
    QString openFileName(const FileDialog& d) override;
    QString saveFileName(const FileDialog& d) override;
    QString browseForFolder(const QString& title) override;
    void openUrl(const QUrl& url) override;
    void showErrorReport(const ErrorReport& report) override;

    // Recorded prompts of one kind.
    std::vector<Record> of(Kind kind) const;
    // Texts of every recorded message box.
    QStringList messageTexts() const;

private:
    QString nextFileAnswer();
};

} // namespace veriz::test
