/*
 * Each call appends a Record of its kind to records and takes its answer from the front of a
 * queue. Message boxes use answers; input boxes, file dialogs and folder pickers share fileAnswers
 * in call order. An empty queue gives a message its first button's answer and any other dialog an
 * empty string.
 */
#include "fake_prompts.h"

namespace veriz::test {

namespace {
// Gives the answer of the set's first button, e.g. YesNoCancel gives Yes; the return after the
// switch covers a value outside the listed cases.
Prompts::Answer firstButton(Prompts::Buttons b)
{
    switch (b) {
    case Prompts::Buttons::Ok:
    case Prompts::Buttons::OkCancel: return Prompts::Answer::Ok;
    case Prompts::Buttons::YesNo:
    case Prompts::Buttons::YesNoCancel: return Prompts::Answer::Yes;
    case Prompts::Buttons::RetryCancel: return Prompts::Answer::Retry;
    }
    return Prompts::Answer::Ok;
}
} // namespace

Prompts::Answer FakePrompts::message(const Message& m)
{
    records.push_back({Kind::Message, m, {}, m.text});
    if (answers.empty())
        return firstButton(m.buttons);
    const Answer a = answers.front();
    answers.pop_front();
    return a;
}

QString FakePrompts::nextFileAnswer()
{
    if (fileAnswers.empty())
        return {};
    QString a = fileAnswers.front();
    fileAnswers.pop_front();
    return a;
}

QString FakePrompts::inputBox(const QString& prompt, const QString& title, const QString&)
{
    Message m;
    m.text = prompt;
    m.title = title;
    records.push_back({Kind::Input, m, {}, prompt});
    return nextFileAnswer();
}

QString FakePrompts::openFileName(const FileDialog& d)
{
    records.push_back({Kind::OpenFile, {}, d, d.title});
    return nextFileAnswer();
}

QString FakePrompts::saveFileName(const FileDialog& d)
{
    records.push_back({Kind::SaveFile, {}, d, d.title});
    return nextFileAnswer();
}

QString FakePrompts::browseForFolder(const QString& title)
{
    records.push_back({Kind::Folder, {}, {}, title});
    return nextFileAnswer();
}

void FakePrompts::openUrl(const QUrl& url)
{
    records.push_back({Kind::Url, {}, {}, url.toString(QUrl::FullyEncoded)});
}

void FakePrompts::showErrorReport(const ErrorReport& report)
{
    records.push_back({Kind::ErrorReport, {}, {}, report.reportText, report.registryVariant});
}

// Keeps the calls' order, so a test can check which prompt came first.
std::vector<FakePrompts::Record> FakePrompts::of(Kind kind) const
{
    std::vector<Record> out;
    for (const Record& r : records)
        if (r.kind == kind)
            out.push_back(r);
    return out;
}

QStringList FakePrompts::messageTexts() const
{
    QStringList out;
    for (const Record& r : records)
        if (r.kind == Kind::Message)
            out << r.message.text;
    return out;
}

} // namespace veriz::test
