/*
 * Checks the modal window that either asks which patch build to use or says the game was not
 * found. chooseBuild and showGameNotFound block in the window's own loop. Each test therefore
 * schedules its clicks with whenShown before calling them, then checks the returned build, the
 * dialog result or the URLs sent to the fake prompts.
 */
#include "patch/conflict_window.h"

#include "support/fake_prompts.h"

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace veriz;
using namespace veriz::test;

namespace {

ConflictTexts sampleTexts()
{
    ConflictTexts t;
    t.caption = QStringLiteral("Warning");
    t.lblMain = {QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")};
    t.optDos = QStringLiteral("DOS ZRVPatch");
    t.optWin = QStringLiteral("Windows ZRVPatch (recommended)");
    t.cmdGetzrv = QStringLiteral("Download ZRV");
    t.cmdOK = QStringLiteral("OK");
    // The link only has to reach the fake prompts; nothing is fetched.
    t.downloadLink = QUrl(QStringLiteral("http://127.0.0.1:9/viewtopic.php?t=3407"));
    return t;
}

class ConflictWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An application icon gives the window something to show in picIco, which the first test
        // expects to be non-empty.
        QPixmap icon(16, 16);
        icon.fill(Qt::red);
        QApplication::setWindowIcon(QIcon(icon));
    }

    // Runs `act` once the window is on screen (inside its modal loop).
    void whenShown(ConflictWindow& window, std::function<void()> act)
    {
        // A zero-delay timer fires only once the blocking call has entered its loop; rejecting
        // when the window never shows ends that loop so the test cannot hang, and window is
        // captured by reference so it must outlive the loop.
        QTimer::singleShot(0, &window, [&window, act] {
            if (!QTest::qWaitForWindowExposed(&window)) {
                ADD_FAILURE() << "the window did not show";
                window.reject();
                return;
            }
            act();
        });
    }
    template <typename T>
    T* child(ConflictWindow& window, const char* name)
    {
        T* w = window.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    FakePrompts prompts;
};

TEST_F(ConflictWindowTest, ChooseBuildShowsTheChoicePreselectedAndReturnsTheConfirmedBuild)
{
    ConflictWindow window(prompts);
    bool seen = false;
    whenShown(window, [&] {
        seen = true;
        EXPECT_EQ(window.objectName(), QStringLiteral("frmConflict"));
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Warning"));
        EXPECT_EQ(child<QLabel>(window, "lblMain0")->text(), QStringLiteral("first"));
        EXPECT_EQ(child<QLabel>(window, "lblMain2")->text(), QStringLiteral("third"));
        EXPECT_TRUE(child<QRadioButton>(window, "optDos")->isVisible());
        EXPECT_TRUE(child<QRadioButton>(window, "optDos")->isChecked());
        EXPECT_EQ(child<QRadioButton>(window, "optWin")->text(), QStringLiteral("Windows ZRVPatch (recommended)"));
        EXPECT_TRUE(child<QLabel>(window, "picVersion")->isVisible());
        EXPECT_FALSE(child<QPushButton>(window, "cmdGetzrv")->isVisible());
        EXPECT_FALSE(child<QLabel>(window, "picIco")->pixmap().isNull());
        child<QRadioButton>(window, "optWin")->click();
        child<QPushButton>(window, "cmdOK")->click();
    });

    // Dos is preselected, the click moves the choice to Windows, and OK returns the confirmed
    // Windows build.
    EXPECT_EQ(window.chooseBuild(sampleTexts(), PatchBuild::Dos), std::optional<PatchBuild>(PatchBuild::Windows));
    EXPECT_TRUE(seen);
}

TEST_F(ConflictWindowTest, ClosingWithoutOkChoosesNothing)
{
    ConflictWindow window(prompts);
    whenShown(window, [&] { window.reject(); });
    // Rejecting without OK returns no build, whatever was preselected.
    EXPECT_EQ(window.chooseBuild(sampleTexts(), PatchBuild::Windows), std::nullopt);
}

TEST_F(ConflictWindowTest, GameNotFoundHidesTheChoiceAndOffersTheDownloadLink)
{
    ConflictWindow window(prompts);
    bool seen = false;
    whenShown(window, [&] {
        seen = true;
        EXPECT_FALSE(child<QRadioButton>(window, "optDos")->isVisible());
        EXPECT_FALSE(child<QRadioButton>(window, "optWin")->isVisible());
        EXPECT_FALSE(child<QLabel>(window, "picVersion")->isVisible());
        QPushButton* download = child<QPushButton>(window, "cmdGetzrv");
        EXPECT_TRUE(download->isVisible());
        EXPECT_EQ(download->text(), QStringLiteral("Download ZRV"));
        // The download button sends the link to the prompts without closing the window; OK then
        // ends it.
        download->click();
        child<QPushButton>(window, "cmdOK")->click();
    });

    window.showGameNotFound(sampleTexts());

    EXPECT_TRUE(seen);
    const auto urls = prompts.of(FakePrompts::Kind::Url);
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0].text, QStringLiteral("http://127.0.0.1:9/viewtopic.php?t=3407"));
}

TEST_F(ConflictWindowTest, EnterGoesOnWithOkWhicheverButtonHasTheFocus)
{
    ConflictWindow window(prompts);
    bool seen = false;
    whenShown(window, [&] {
        seen = true;
        child<QPushButton>(window, "cmdGetzrv")->setFocus();
        // Return goes to the focused download button, yet it is expected to accept through OK and
        // open no URL.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });

    window.showGameNotFound(sampleTexts());

    EXPECT_TRUE(seen);
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_TRUE(prompts.of(FakePrompts::Kind::Url).empty()) << "Enter opened the download page";
}

} // namespace
