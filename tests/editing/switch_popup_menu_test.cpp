/*
 * Tests the right-click menu of a switch. The fixture puts three switches in the document and
 * builds a value panel and the menu on that same document, with a FakePrompts that records every
 * message box and URL instead of showing it. Each test pops the menu up for one switch index and
 * triggers a named action through choose(). The tests check the item texts, that "use default" is
 * enabled only while the switch file is the definition fixture, which prompt each action records,
 * and that applying a default also updates a value panel that is already open.
 */
#include "editing/switch_popup_menu.h"

#include "editing/switch_commands.h"
#include "editing/value_panel.h"
#include "support/fake_prompts.h"
#include "support/test_files.h"
#include "support/test_state.h"

#include <QAction>
#include <QMenu>
#include <QSlider>
#include <gtest/gtest.h>

using namespace veriz;
using namespace veriz::test;

namespace {

// Builds a switch whose caption is made from its name, so "restored" gets "What restored does",
// which the short-info test expects word for word.
SwitchInfo sw(const char* name, quint8 kind, qint32 value)
{
    SwitchInfo s;
    s.name = QString::fromLatin1(name);
    s.caption = QStringLiteral("What ") + s.name + QStringLiteral(" does");
    s.kind = kind;
    s.value = value;
    s.maxValue = 10;
    s.category = 1;
    return s;
}

// Positions in the list given to reset() in SetUp, in the same order; adding or reordering
// switches there shifts every test.
enum {
    Restored,
    PlaneCrash,
    Foo
};

class SwitchPopupMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        state->doc.switchFilePath = fixturePath(QStringLiteral("defs/defaults.xml"));
        // The online-info URLs all begin with the wiki base saved under this key.
        state->store.save(QStringLiteral("HostPatchWiki"), QStringLiteral("http://127.0.0.1:8080"));
        state->doc.switches.reset(
            {sw("restored", KindNumber, 9), sw("planecrashcontrol", KindBits, 1), sw("foo & bar", KindOnOff, -1)});
        page.resize(800, 600);
    }

    // findChild returns null when no action carries that object name, so a renamed action turns
    // the callers' dereference into a crash rather than a failure.
    QAction* action(const char* name) { return menu.menu()->findChild<QAction*>(QString::fromLatin1(name)); }
    // Pops the menu for switch `index` first, so the action applies to that switch. It triggers
    // the action without a mouse click and hides the menu again before the next call.
    void choose(int index, const char* item)
    {
        menu.popup(index, QPoint(10, 10));
        action(item)->trigger();
        menu.menu()->hide();
    }

    TestState state;
    FakePrompts prompts;
    SwitchCommands commands{state->doc};
    QWidget page;
    ValuePanel panel{state->doc, state->lang, prompts, &page};
    // Members are built in declaration order, and the panel and menu hold references to state,
    // prompts, commands and page, so these two must stay below them.
    SwitchPopupMenu menu{state->doc, state->lang, state->store, prompts, commands, &panel, &page};
};

TEST_F(SwitchPopupMenuTest, ItemsAndUseDefaultOnlyWithTheDefinitionFile)
{
    EXPECT_EQ(menu.menu()->objectName(), QStringLiteral("mnuPopMenu"));
    EXPECT_EQ(action("rmnuShortInfo")->text(), QStringLiteral("View short description"));
    EXPECT_EQ(action("rmnuOnlineInfo")->text(), QStringLiteral("View online info..."));
    EXPECT_EQ(action("rmnuUseDefault")->text(), QStringLiteral("Use default state/value"));

    menu.popup(Foo, QPoint(10, 10));
    EXPECT_TRUE(action("rmnuUseDefault")->isEnabled());
    menu.menu()->hide();

    // Only the switch file path changes here, and that alone turns "use default" off.
    state->doc.switchFilePath = state->folders.temp + QStringLiteral("switches.xml");
    menu.popup(Foo, QPoint(10, 10));
    EXPECT_FALSE(action("rmnuUseDefault")->isEnabled());
    menu.menu()->hide();
}

TEST_F(SwitchPopupMenuTest, ShortInfoShowsTheCaptionTitledWithTheName)
{
    choose(Restored, "rmnuShortInfo");
    const auto boxes = prompts.of(FakePrompts::Kind::Message);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].message.title, QStringLiteral("restored"));
    EXPECT_EQ(boxes[0].message.text, QStringLiteral("What restored does"));
    EXPECT_EQ(boxes[0].message.icon, Prompts::Icon::Information);
}

TEST_F(SwitchPopupMenuTest, OnlineInfoOpensTheManualPageOrASearch)
{
    // Only planecrashcontrol opens a named manual page. The other switches fall back to a search
    // with the name percent-encoded, so "foo & bar" becomes foo%20%26%20bar.
    const struct {
        int index;
        const char* url;
    } cases[] = {
        {PlaneCrash, "http://127.0.0.1:8080/tiki-index.php?page=Plane%20crash%20%26%20control"},
        {Restored, "http://127.0.0.1:8080/tiki-searchresults.php?highlight=restored&where=wikis"},
        {Foo, "http://127.0.0.1:8080/tiki-searchresults.php?highlight=foo%20%26%20bar&where=wikis"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // Without this, each case would also see the URLs recorded by the cases before it.
        prompts.records.clear();
        choose(c.index, "rmnuOnlineInfo");
        const auto urls = prompts.of(FakePrompts::Kind::Url);
        ASSERT_EQ(urls.size(), 1u);
        EXPECT_EQ(urls[0].text.toStdString(), c.url);
    }
}

TEST_F(SwitchPopupMenuTest, UseDefaultRefreshesTheValuePanelOfTheSwitch)
{
    page.show();
    // The panel is opened before the menu is used, so the test can see whether a default applied
    // from the menu reaches a slider that is already shown.
    panel.editSwitch(Restored, QPoint(10, 40));
    auto* slider = panel.findChild<QSlider*>(QStringLiteral("sldValue0"));
    ASSERT_EQ(slider->value(), 9);

    choose(Restored, "rmnuUseDefault");

    // The definition file's default of 3 replaces the 9 set in SetUp, turns the switch on and
    // marks the document modified, and the open slider moves to 3 without another editSwitch call.
    EXPECT_EQ(state->doc.switches[Restored].value, 3);
    EXPECT_TRUE(state->doc.switches.check(Restored));
    EXPECT_EQ(slider->value(), 3);
    EXPECT_TRUE(slider->isEnabled());
    EXPECT_TRUE(state->doc.isModified());
}

} // namespace
