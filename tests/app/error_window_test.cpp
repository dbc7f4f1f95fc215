/*
 * Builds an ErrorWindow from a report text, a version and a flag, then inspects its child widgets
 * by object name. With the flag false, it shows the internal-error heading and the report, and the
 * report button mails it once through the prompts' openUrl. With the flag true, it switches to the
 * registry texts and an Ok button, and hides the report, the send button and the restart button.
 */
#include "app/error_window.h"
#include "platform/program_identity.h"
#include "support/fake_prompts.h"
#include "support/test_state.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace veriz;
using veriz::test::FakePrompts;

namespace {

// findChild returns null when no child of type T has that name.
template <typename T>
T* child(QWidget& w, const char* name)
{
    return w.findChild<T*>(QString::fromLatin1(name));
}

} // namespace

TEST(ErrorWindow, ShowsTheReportAndMailsIt)
{
    test::TestState t;
    FakePrompts prompts;
    ErrorWindow w(
        *t, prompts, {QStringLiteral("----- Error Information -----\r\nSource: x\r\n"), programVersionText(), false});
    // Shown first because isVisible stays false for every child while its window is hidden.
    w.show();
    EXPECT_EQ(w.objectName(), QStringLiteral("frmError"));
    EXPECT_EQ(child<QLabel>(w, "lblTop")->text(), t->uiText(Text::InternalError));
    EXPECT_EQ(child<QPushButton>(w, "cmdIgnore")->text(), t->uiText(Text::Ignore));
    EXPECT_TRUE(child<QPlainTextEdit>(w, "txtReport")->isVisible());
    EXPECT_TRUE(child<QPlainTextEdit>(w, "txtReport")->toPlainText().contains(QStringLiteral("Source: x")));

    auto* report = child<QPushButton>(w, "cmdReport");
    report->click();
    ASSERT_EQ(prompts.of(FakePrompts::Kind::Url).size(), 1u);
    // The subject carries the program version, percent-encoded after the word veriz.
    EXPECT_TRUE(prompts.records.back().text.contains(QStringLiteral("subject=veriz%20") + programVersionText()));
    EXPECT_FALSE(report->isEnabled()) << "a report is sent once";
}

TEST(ErrorWindow, RegistryVariantOnlyExplains)
{
    test::TestState t;
    FakePrompts prompts;
    ErrorWindow w(*t, prompts, {QStringLiteral("report"), programVersionText(), true});
    w.show();
    EXPECT_EQ(child<QLabel>(w, "lblTop")->text(), t->uiText(Text::RegistryError));
    EXPECT_EQ(child<QLabel>(w, "lblMain")->text(), t->uiText(Text::CreatingRegistryEntries));
    EXPECT_EQ(child<QPushButton>(w, "cmdIgnore")->text(), t->uiText(Text::Ok));
    for (const char* hidden : {"cmdReport", "cmdRestart"})
        EXPECT_FALSE(child<QPushButton>(w, hidden)->isVisible()) << hidden;
    EXPECT_FALSE(child<QPlainTextEdit>(w, "txtReport")->isVisible());
}
