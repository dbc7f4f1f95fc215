/*
 * Answers every prompt on the command line without waiting for input. Each call prints its title
 * and text to the error stream it was given and returns a fixed choice. answersOf lists a button
 * set's answers in order, so message can pick the default button by index, and answerName gives
 * the label echoed after the question.
 */
#include "cli_prompts.h"

#include <QTextStream>
#include <vector>

namespace veriz {

namespace {

// Answers come in button order, and index 0 is the first button, so defaultButton 1 on YesNo picks
// No. A value outside the enum falls back to Ok alone.
std::vector<Prompts::Answer> answersOf(Prompts::Buttons buttons)
{
    using A = Prompts::Answer;
    switch (buttons) {
    case Prompts::Buttons::Ok: return {A::Ok};
    case Prompts::Buttons::OkCancel: return {A::Ok, A::Cancel};
    case Prompts::Buttons::YesNo: return {A::Yes, A::No};
    case Prompts::Buttons::YesNoCancel: return {A::Yes, A::No, A::Cancel};
    case Prompts::Buttons::RetryCancel: return {A::Retry, A::Cancel};
    }
    return {A::Ok};
}

QString answerName(Prompts::Answer a)
{
    switch (a) {
    case Prompts::Answer::Ok: return QStringLiteral("OK");
    case Prompts::Answer::Cancel: return QStringLiteral("Cancel");
    case Prompts::Answer::Yes: return QStringLiteral("Yes");
    case Prompts::Answer::No: return QStringLiteral("No");
    case Prompts::Answer::Retry: return QStringLiteral("Retry");
    }
    return {};
}

} // namespace

CliPrompts::CliPrompts(QTextStream& err)
    : m_err(err)
{
}

void CliPrompts::print(const QString& title, const QString& text)
{
    QString line = text;
    // Carriage returns from Windows line breaks are dropped, so each line ends only once on the
    // terminal.
    line.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (!title.isEmpty())
        m_err << title << ": ";
    m_err << line << Qt::endl;
}

Prompts::Answer CliPrompts::message(const Message& m)
{
    const std::vector<Answer> answers = answersOf(m.buttons);
    // A retry question is always answered Cancel, so a caller that loops while Retry comes back
    // stops after one pass. Other sets take the default button clamped into range: defaultButton 5
    // on OkCancel gives index 1 (Cancel), and -1 gives index 0.
    const Answer answer = m.buttons == Buttons::RetryCancel
        ? Answer::Cancel
        : answers.at(static_cast<size_t>(qBound(0, m.defaultButton, int(answers.size()) - 1)));
    print(m.title, m.text);
    // An Ok-only message offers no choice, so no answer line is echoed.
    if (m.buttons != Buttons::Ok)
        m_err << "  -> " << answerName(answer) << Qt::endl;
    return answer;
}

QString CliPrompts::inputBox(const QString& prompt, const QString& title, const QString& initial)
{
    print(title, prompt);
    m_err << "  -> " << initial << Qt::endl;
    return initial;
}

QString CliPrompts::openFileName(const FileDialog& d)
{
    // The empty string returned here is the caller's sign that nothing was picked.
    print(d.title, QStringLiteral("(no file chosen without a window)"));
    return {};
}

QString CliPrompts::saveFileName(const FileDialog& d)
{
    print(d.title, QStringLiteral("(no file chosen without a window)"));
    return {};
}

QString CliPrompts::browseForFolder(const QString& title)
{
    print(title, QStringLiteral("(no folder chosen without a window)"));
    return {};
}

void CliPrompts::openUrl(const QUrl& url)
{
    print(QStringLiteral("Link"), url.toString());
}

void CliPrompts::showErrorReport(const ErrorReport& report)
{
    print({}, report.reportText);
}

} // namespace veriz
