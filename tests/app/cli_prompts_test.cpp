/*
 * Checks that the command-line prompts never wait for input. A message prints its title and text
 * to the given stream and answers with its default button, except that a Retry/Cancel set comes
 * back as Cancel. An input box returns its initial text, and file and folder dialogs return empty.
 */
#include "app/cli_prompts.h"

#include <QTextStream>
#include <gtest/gtest.h>

using namespace veriz;

namespace {

struct AnswerCase {
    const char* name;
    Prompts::Buttons buttons;
    int defaultButton;
    Prompts::Answer expected;
};

// Lets gtest print a failing case by its name instead of as the raw bytes of the struct.
void PrintTo(const AnswerCase& c, std::ostream* os)
{
    *os << c.name;
}

class CliPromptsAnswer : public ::testing::TestWithParam<AnswerCase> { };

TEST_P(CliPromptsAnswer, TakesTheDefaultButtonButNeverRetries)
{
    const AnswerCase& c = GetParam();
    QString printed;
    QTextStream err(&printed);
    CliPrompts prompts(err);

    EXPECT_EQ(prompts.message({QStringLiteral("Line one\r\nline two"), QStringLiteral("Title"), Prompts::Icon::Question,
                  c.buttons, c.defaultButton}),
        c.expected);
    // The CR LF inside the text comes out as a single LF, and the title goes first, followed by a
    // colon.
    EXPECT_TRUE(printed.startsWith(QStringLiteral("Title: Line one\nline two\n"))) << printed.toStdString();
}

// The lambda names each instantiated test after its case, so the names must be valid test
// identifiers.
INSTANTIATE_TEST_SUITE_P(Cases, CliPromptsAnswer,
    ::testing::Values(AnswerCase{"Ok", Prompts::Buttons::Ok, 0, Prompts::Answer::Ok},
        AnswerCase{"YesNoDefaultNo", Prompts::Buttons::YesNo, 1, Prompts::Answer::No},
        AnswerCase{"YesNoCancelDefaultCancel", Prompts::Buttons::YesNoCancel, 2, Prompts::Answer::Cancel},
        AnswerCase{"YesNoCancelDefaultYes", Prompts::Buttons::YesNoCancel, 0, Prompts::Answer::Yes},
        AnswerCase{"RetryIsCancelled", Prompts::Buttons::RetryCancel, 0, Prompts::Answer::Cancel}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(CliPrompts, DialogsAreCancelledAndInputKeepsItsInitialText)
{
    QString printed;
    QTextStream err(&printed);
    CliPrompts prompts(err);

    EXPECT_EQ(prompts.inputBox(QStringLiteral("Name?"), QStringLiteral("Input"), QStringLiteral("zrvpatch")),
        QStringLiteral("zrvpatch"));
    EXPECT_TRUE(prompts.openFileName({QStringLiteral("Open"), {}, {}, {}}).isEmpty());
    EXPECT_TRUE(prompts.saveFileName({QStringLiteral("Save"), {}, {}, {}}).isEmpty());
    EXPECT_TRUE(prompts.browseForFolder(QStringLiteral("Folder")).isEmpty());
    prompts.openUrl(QUrl(QStringLiteral("http://127.0.0.1/page")));
    EXPECT_TRUE(printed.contains(QStringLiteral("http://127.0.0.1/page")));
}

} // namespace
