/*
 * Tests GrfPage, the widget built over GrfListEditor and GrfInfo. Its real list, toolbar and
 * labels are driven with key clicks, check boxes, synthetic drag-and-drop events and enter/focus
 * events. The fixture builds a three-entry list whose middle entry is inactive with a parameter,
 * then shows the page so events reach exposed widgets. Each change is checked both in the widgets
 * and in the editor or document behind them.
 */
#include "grf_test_env.h"

#include "grf/grf_page.h"
#include "support/test_files.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QTest>
#include <QToolBar>
#include <QUrl>
#include <gtest/gtest.h>

using namespace veriz;
using veriz::test::FakePrompts;
using veriz::test::GrfTestEnv;
using veriz::test::writeAll;

namespace {

class GrfPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        env.addFiles({QStringLiteral("a.grf"), QStringLiteral("b.grf"), QStringLiteral("c.grf")});
        // The page is created before the entries are set, so it has to follow later list changes,
        // not just the state it started with.
        page = std::make_unique<GrfPage>(env.state->doc, env.state->lang, *env.editor, *env.info);
        env.setEntries(
            {{QStringLiteral("A.GRF"), true}, {QStringLiteral("B.GRF 1"), false}, {QStringLiteral("C.GRF"), true}});
        page->resize(800, 500);
        page->show();
        // Key and drop events need a mapped window, so setup stops early if the page is never
        // exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    }

    QListWidget* list() const { return page->list(); }
    // Labels are found by the object name lblGRF<n>: label 2 holds the info text, and labels 5 and
    // 6 the toolbar hint's title and text.
    QString label(int i) const { return page->findChild<QLabel*>(QStringLiteral("lblGRF%1").arg(i))->text(); }
    // Actions are numbered 1 to 5; their enable states line up with moveUp, moveDown, parameters,
    // addFile and remove from grfControlsFor.
    std::vector<bool> enabledButtons() const
    {
        std::vector<bool> out;
        for (int b = 1; b <= 5; ++b)
            out.push_back(page->toolbarAction(b)->isEnabled());
        return out;
    }
    // widgetForAction gives the tool button drawn for action b in the tlbNewgrf toolbar, so events
    // can be sent straight to it.
    QWidget* button(int b) const
    {
        return page->findChild<QToolBar*>(QStringLiteral("tlbNewgrf"))->widgetForAction(page->toolbarAction(b));
    }

    GrfTestEnv env;
    std::unique_ptr<GrfPage> page;
};

TEST_F(GrfPageTest, ShowsTheListWithItsMarksAndTheToolbarFollowsTheSelection)
{
    ASSERT_EQ(list()->count(), 3);
    EXPECT_EQ(list()->item(1)->text().toStdString(), "B.GRF 1");
    EXPECT_EQ(list()->item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(list()->currentRow(), 0);
    EXPECT_EQ(enabledButtons(), (std::vector<bool>{false, true, true, true, true}));

    // End selects the last row, and the editor's selection follows.
    QTest::keyClick(list(), Qt::Key_End);
    EXPECT_EQ(env.editor->selected(), 2);
    EXPECT_EQ(enabledButtons(), (std::vector<bool>{true, false, true, true, true}));

    // Moving by keyboard: the selection goes with the entry.
    QTest::keyClick(list(), Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(list()->item(1)->text().toStdString(), "C.GRF");
    EXPECT_EQ(list()->currentRow(), 1);
    EXPECT_EQ(list()->item(1)->checkState(), Qt::Checked);
    EXPECT_TRUE(env.state->doc.isModified());

    // Unchecking the box writes through at once to the document's entry.
    list()->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(env.state->doc.grfList.entries()[0].active);

    // F2 edits the parameters, Insert adds a file.
    env.prompts.fileAnswers = {QStringLiteral("c.grf 9")};
    QTest::keyClick(list(), Qt::Key_F2);
    EXPECT_EQ(list()->item(1)->text().toStdString(), "C.GRF 9");
    QTest::keyClick(list(), Qt::Key_Insert);
    EXPECT_EQ(env.prompts.of(FakePrompts::Kind::OpenFile).size(), 1u);
}

TEST_F(GrfPageTest, DeleteAsksAndRemovesTheSelectedFile)
{
    list()->setCurrentRow(1);
    list()->setFocus();
    // Delete asks a Yes/No question, and the removal then goes ahead here.
    QTest::keyClick(list(), Qt::Key_Delete);
    ASSERT_EQ(env.prompts.records.size(), 1u);
    EXPECT_EQ(env.prompts.records[0].message.buttons, Prompts::Buttons::YesNo);
    ASSERT_EQ(list()->count(), 2);
    EXPECT_EQ(list()->item(1)->text().toStdString(), "C.GRF");
    EXPECT_FALSE(QFileInfo::exists(env.newgrf + QStringLiteral("b.grf")));
}

TEST_F(GrfPageTest, AnEmptyListWarnsAndOffersOnlyAddFile)
{
    env.setEntries({});
    // Only add file stays enabled. The frame title turns into a warning and label 2 shows the
    // empty-list text until an entry returns.
    EXPECT_EQ(enabledButtons(), (std::vector<bool>{false, false, false, true, false}));
    EXPECT_EQ(page->findChild<QGroupBox*>(QStringLiteral("fraGRFInfo"))->title().toStdString(), " Warning ");
    EXPECT_EQ(
        label(2).toStdString(), "No GRF graphic set is currently installed. Certain ZRVPatch features might not work.");
    env.setEntries({{QStringLiteral("A.GRF"), true}});
    EXPECT_EQ(page->findChild<QGroupBox*>(QStringLiteral("fraGRFInfo"))->title().toStdString(), " GRF File Details ");
}

TEST_F(GrfPageTest, FilesDroppedFromAFileManagerAreInstalled)
{
    const QString downloads = env.state.folder(QStringLiteral("downloads"));
    writeAll(downloads + QStringLiteral("x.GRF"), "x");
    writeAll(downloads + QStringLiteral("x.grf.bak"), "bak");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(downloads + QStringLiteral("x.GRF")),
        QUrl::fromLocalFile(downloads + QStringLiteral("x.grf.bak"))});
    // Events go to the list's viewport, which takes drags for item views; the enter event has to
    // be accepted for a drop to follow.
    const QPoint at = list()->viewport()->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list()->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list()->viewport(), &drop);

    ASSERT_EQ(list()->count(), 4);
    EXPECT_EQ(list()->item(3)->text().toStdString(), "X.GRF");
    EXPECT_TRUE(QFileInfo::exists(env.newgrf + QStringLiteral("x.grf")));
    // The .bak file is left out, as in the editor's drop test.
    EXPECT_FALSE(QFileInfo::exists(env.newgrf + QStringLiteral("x.grf.bak")));
}

TEST_F(GrfPageTest, TheButtonUnderThePointerOrWithTheFocusSaysWhatItDoes)
{
    // Entering the move-down button fills the hint title and text.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(button(2), &enter);
    EXPECT_EQ(label(5).toStdString(), "Move down");
    EXPECT_EQ(label(6).toStdString(), "Send the file one position down to increase its priority.");
    // Keyboard focus on the remove button also updates the hint, replacing the hover text.
    button(5)->setFocus();
    EXPECT_EQ(label(5).toStdString(), "Remove file");
    // Entering the picNewgrf picture clears the hint title and shows the general drag-and-drop
    // hint.
    QApplication::sendEvent(page->findChild<QWidget*>(QStringLiteral("picNewgrf")), &enter);
    EXPECT_TRUE(label(5).isEmpty());
    EXPECT_EQ(label(6).toStdString(), "Drag and drop a GRF file into the list from Windows explorer to install it.");
}

} // namespace
