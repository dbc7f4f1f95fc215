#pragma once

#include "platform/prompts.h"

#include <functional>

class QWidget;

namespace veriz {

struct ProgramState;

// The prompts as Qt dialogs, owned by the main window.
class GuiPrompts : public Prompts {
public:
    // `restart` starts the program afresh and ends this instance.
    GuiPrompts(ProgramState& state, QWidget* owner, std::function<void()> restart);

    Answer message(const Message& m) override;
    QString inputBox(const QString& prompt, const QString& title, const QString& initial) override;
    QString openFileName(const FileDialog& d) override;
    QString saveFileName(const FileDialog& d) override;
    QString browseForFolder(const QString& title) override;
    void openUrl(const QUrl& url) override;
    void showErrorReport(const ErrorReport& report) override;

    void setOwner(QWidget* owner) { m_owner = owner; }
    // What hands a link to the system's browser; true when it could.
    void setUrlOpener(std::function<bool(const QUrl&)> opener) { m_urlOpener = std::move(opener); }

private:
    ProgramState& m_state;
    QWidget* m_owner;
    std::function<void()> m_restart;
    std::function<bool(const QUrl&)> m_urlOpener;
};

// "desc|pattern|desc|pattern" as a Qt file dialog filter.
QString qtFileFilter(const QString& pairs);

} // namespace veriz
