#pragma once

#include <QString>
#include <QUrl>

namespace veriz {

// Everything that asks the user something or shows them something outside the
// main window goes through this interface: the window implements it with Qt
// dialogs, tests with a scripted fake, the command line without interaction.
class Prompts {
public:
    enum class Icon {
        None,
        Critical,
        Question,
        Exclamation,
        Information
    };
    enum class Buttons {
        Ok,
        OkCancel,
        YesNo,
        YesNoCancel,
        RetryCancel
    };
    enum class Answer {
        Ok,
        Cancel,
        Yes,
        No,
        Retry
    };

    struct Message {
        QString text;
        QString title;
        Icon icon = Icon::None;
        Buttons buttons = Buttons::Ok;
        int defaultButton = 0; // 0 = first button, 1 = second, ...
    };

    struct FileDialog {
        QString title;
        QString filter; // description and pattern pairs joined by "|"
        QString initialFolder;
        QString initialName; // save dialogs only
    };

    // The error report window: the report text and which variant to show.
    struct ErrorReport {
        QString reportText;
        QString programVersion;
        bool registryVariant = false;
    };

    virtual ~Prompts() = default;

    virtual Answer message(const Message& m) = 0;
    virtual QString inputBox(const QString& prompt, const QString& title, const QString& initial) = 0;
    virtual QString openFileName(const FileDialog& d) = 0; // empty when cancelled
    virtual QString saveFileName(const FileDialog& d) = 0; // empty when cancelled
    virtual QString browseForFolder(const QString& title) = 0; // empty when cancelled
    virtual void openUrl(const QUrl& url) = 0;
    virtual void showErrorReport(const ErrorReport& report) = 0; // modal

    // Shorthand for a message box with one OK button.
    void tell(const QString& text, const QString& title, Icon icon)
    {
        message(Message{text, title, icon, Buttons::Ok, 0});
    }
};

} // namespace veriz
