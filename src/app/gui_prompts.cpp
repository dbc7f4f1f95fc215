/*
 * Implements Prompts with Qt's standard dialogs, each modal over the owner widget given at
 * construction or later through setOwner. Message boxes map the Prompts icons and button sets to
 * QMessageBox values. File dialogs take filters as "desc|pattern" pairs and convert them with
 * qtFileFilter. A link that cannot be opened shows the LinkFailureDialog, and an error report
 * shows the ErrorWindow, which alone receives the restart callback.
 */
#include "gui_prompts.h"

#include "error_window.h"
#include "link_failure_dialog.h"
#include "program_state.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace veriz {

// Example: "Config (*.cfg)|*.cfg|All|*.*;*.txt" gives "Config (*.cfg);;All (*.* *.txt)". Parts are
// taken two at a time, so a trailing description without a pattern is dropped.
QString qtFileFilter(const QString& pairs)
{
    const QStringList parts = pairs.split(u'|', Qt::SkipEmptyParts);
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString pattern = parts.at(i + 1);
        pattern.replace(u';', u' ');
        const QString patternText = QStringLiteral("(") + pattern + u')';
        // A description that names its pattern already gets it once.
        filters << (parts.at(i).contains(patternText) ? parts.at(i) : parts.at(i) + u' ' + patternText);
    }
    return filters.join(QStringLiteral(";;"));
}

// By default links go to QDesktopServices; setUrlOpener can replace this.
GuiPrompts::GuiPrompts(ProgramState& state, QWidget* owner, std::function<void()> restart)
    : m_state(state)
    , m_owner(owner)
    , m_restart(std::move(restart))
    , m_urlOpener([](const QUrl& url) { return QDesktopServices::openUrl(url); })
{
}

Prompts::Answer GuiPrompts::message(const Message& m)
{
    QMessageBox box(m_owner);
    box.setWindowTitle(m.title);
    box.setText(m.text);
    switch (m.icon) {
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    case Icon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    }
    // The order of choices gives defaultButton its meaning as an index, and makes the last entry
    // the answer for closing the box.
    struct Choice {
        QMessageBox::StandardButton button;
        Answer answer;
    };
    std::vector<Choice> choices;
    switch (m.buttons) {
    case Buttons::Ok: choices = {{QMessageBox::Ok, Answer::Ok}}; break;
    case Buttons::OkCancel: choices = {{QMessageBox::Ok, Answer::Ok}, {QMessageBox::Cancel, Answer::Cancel}}; break;
    case Buttons::YesNo: choices = {{QMessageBox::Yes, Answer::Yes}, {QMessageBox::No, Answer::No}}; break;
    case Buttons::YesNoCancel:
        choices
            = {{QMessageBox::Yes, Answer::Yes}, {QMessageBox::No, Answer::No}, {QMessageBox::Cancel, Answer::Cancel}};
        break;
    case Buttons::RetryCancel:
        choices = {{QMessageBox::Retry, Answer::Retry}, {QMessageBox::Cancel, Answer::Cancel}};
        break;
    }
    QMessageBox::StandardButtons buttons;
    for (const Choice& c : choices)
        buttons |= c.button;
    box.setStandardButtons(buttons);
    // defaultButton is clamped to the list. For YesNo, 5 picks No and -1 picks Yes.
    const size_t def = static_cast<size_t>(qBound(0, m.defaultButton, static_cast<int>(choices.size()) - 1));
    box.setDefaultButton(choices[def].button);
    const auto pressed = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const Choice& c : choices)
        if (c.button == pressed)
            return c.answer;
    // Closing the box counts as its cancel (or only) button.
    return choices.back().answer;
}

QString GuiPrompts::inputBox(const QString& prompt, const QString& title, const QString& initial)
{
    bool ok = false;
    const QString text = QInputDialog::getText(m_owner, title, prompt, QLineEdit::Normal, initial, &ok);
    // A cancel and an accepted empty entry both give empty text.
    return ok ? text : QString();
}

QString GuiPrompts::openFileName(const FileDialog& d)
{
    return QFileDialog::getOpenFileName(m_owner, d.title, d.initialFolder, qtFileFilter(d.filter));
}

QString GuiPrompts::saveFileName(const FileDialog& d)
{
    // The initial name is appended to the folder with no separator put between them.
    return QFileDialog::getSaveFileName(m_owner, d.title, d.initialFolder + d.initialName, qtFileFilter(d.filter));
}

QString GuiPrompts::browseForFolder(const QString& title)
{
    return QFileDialog::getExistingDirectory(m_owner, title);
}

void GuiPrompts::openUrl(const QUrl& url)
{
    if (m_urlOpener(url))
        return;
    // The address dialog appears only when the opener reports failure, and uses the user's
    // language.
    LinkFailureDialog failure(url, m_state.lang, m_owner);
    failure.exec();
}

void GuiPrompts::showErrorReport(const ErrorReport& report)
{
    ErrorWindow window(m_state, *this, report, m_owner);
    // Without a restart callback, the restart signal is left unconnected.
    if (m_restart)
        QObject::connect(&window, &ErrorWindow::restartRequested, m_restart);
    window.exec();
}

} // namespace veriz
