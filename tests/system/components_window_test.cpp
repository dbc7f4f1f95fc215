/*
 * Drives a ComponentsWindow with two missing entries through its child widgets, found by object
 * name. It checks that the description label follows the list's current row, that both links go
 * through the prompts, and which dialog result each button gives.
 */
#include "system/components_window.h"

#include "support/fake_prompts.h"
#include "support/test_state.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace veriz;

TEST(ComponentsWindow, ShowsTheFirstMissingFileWithItsDescriptionAndLetsTheUserGoOn)
{
    test::TestState t;
    test::FakePrompts prompts;
    const std::vector<MissingComponent> missing = {
        {QStringLiteral("/opt/veriz/veriz-grfinfo"), QStringLiteral("GRF information tool")},
        {QStringLiteral("wine"), QStringLiteral("Runner for Windows programs")},
    };
    ComponentsWindow window(missing, QStringLiteral("/opt/veriz/"), t->lang, *t.store, prompts);
    auto* files = window.findChild<QListWidget*>(QStringLiteral("lstFiles"));
    auto* description = window.findChild<QLabel*>(QStringLiteral("lblDesc"));
    // The window selects the first row when it opens, so the first description shows without a
    // click.
    ASSERT_EQ(files->count(), 2);
    EXPECT_EQ(files->currentRow(), 0);
    EXPECT_EQ(description->text().toStdString(), "GRF information tool");
    files->setCurrentRow(1);
    EXPECT_EQ(description->text().toStdString(), "Runner for Windows programs");

    // Emitting linkActivated runs the link handler without a mouse click. The info link shows a
    // message naming the program folder given to the constructor.
    Q_EMIT window.findChild<QLabel*>(QStringLiteral("lblInfo"))->linkActivated(QString());
    ASSERT_EQ(prompts.records.size(), 1u);
    EXPECT_TRUE(prompts.records[0].message.text.contains(QStringLiteral("/opt/veriz/ folder")));
    Q_EMIT window.findChild<QLabel*>(QStringLiteral("lblMainsite"))->linkActivated(QString());
    EXPECT_EQ(prompts.of(test::FakePrompts::Kind::Url).size(), 1u);

    // Ignore accepts the dialog and Exit rejects it. Both are clicked on the same window, and each
    // sets result in turn.
    window.findChild<QPushButton*>(QStringLiteral("cmdIgnore"))->click();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    window.findChild<QPushButton*>(QStringLiteral("cmdExit"))->click();
    EXPECT_EQ(window.result(), QDialog::Rejected);
}
