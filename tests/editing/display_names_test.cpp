/*
 * Checks how SwitchPages captions and colours its check boxes. Each box shows the switch's display
 * name, or its raw name when the switch-names option is on. recolour picks each box's text colour
 * from its known and corrected flags and the remark option. Rows are matched to check boxes by
 * index, in the order the switches were reset.
 */
#include "editing/switch_pages.h"

#include "support/test_state.h"

#include <QApplication>
#include <QCheckBox>
#include <gtest/gtest.h>

using namespace veriz;
using namespace veriz::test;

namespace {

// Makes a switch in category 1, the page that showCategory(1) lays out below.
SwitchInfo sw(const char* name, quint8 kind, bool known = true)
{
    SwitchInfo s;
    s.name = QString::fromLatin1(name);
    s.kind = kind;
    s.category = 1;
    s.known = known;
    return s;
}

struct Row {
    const char* name;
    quint8 kind;
    const char* displayed; // display names on
    const char* named; // switch names on
};

// With display names on, bit switches end in "..." and a name without a display name, like foo,
// shows itself. With switch names on, every box shows the bare name.
const Row rows[] = {
    {"mammothtrains", KindOnOff, "Mammoth trains", "mammothtrains"}, {"foo", KindOnOff, "foo", "foo"},
    {"miscmods", KindBits, "Miscellaneous modifications...", "miscmods"},
    {"mousewheel", KindBits, "Mouse wheel zoom control...", "mousewheel"},
    {"foobits", KindBits, "foobits...", "foobits"},
    {"Mammothtrains", KindOnOff, "Mammothtrains", "Mammothtrains"}, // names are compared exactly
};

class DisplayNamesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Starts with display names, which the first expectCaptions(false) relies on.
        state->settings.swNames = false;
        state->doc.switches.reset(records());
    }

    static std::vector<SwitchInfo> records()
    {
        std::vector<SwitchInfo> out;
        for (const Row& r : rows)
            out.push_back(sw(r.name, r.kind));
        return out;
    }

    void expectCaptions(bool named)
    {
        for (int i = 0; i < static_cast<int>(std::size(rows)); ++i)
            EXPECT_EQ(pages.check(i)->text().toStdString(), named ? rows[i].named : rows[i].displayed) << rows[i].name;
    }

    TestState state;
    SwitchPages pages{state->doc, state->lang, state->settings};
};

TEST_F(DisplayNamesTest, PagesShowDisplayNamesAndSwitchBackToNames)
{
    expectCaptions(false);

    state->settings.swNames = true;
    pages.applySwitchNamesOption();
    expectCaptions(true);
    // Switching the option must also survive a later page layout, not only the immediate relabel.
    pages.showCategory(1); // laying out a page keeps the names
    expectCaptions(true);

    state->settings.swNames = false;
    pages.applySwitchNamesOption();
    expectCaptions(false);
    pages.showCategory(1);
    expectCaptions(false);
}

TEST_F(DisplayNamesTest, RecolourFollowsTheRemarkOption)
{
    // Row 1 becomes unknown and row 2 corrected; row 0 stays as a plain reference.
    std::vector<SwitchInfo> changed = records();
    changed[1].known = false;
    changed[2].corrected = true;
    state->doc.switches.reset(std::move(changed));
    const auto colour
        = [this](int i) { return pages.check(i)->palette().color(QPalette::Active, QPalette::WindowText); };
    const QColor text = QApplication::palette().color(QPalette::Active, QPalette::WindowText);
    const QColor highlight = QApplication::palette().color(QPalette::Active, QPalette::Highlight);

    state->settings.remark = true;
    pages.recolour();
    EXPECT_EQ(colour(0), text);
    EXPECT_EQ(colour(1), highlight);
    // A corrected box is pure red whatever the option. An unknown box takes the palette highlight
    // only while remark is on.
    EXPECT_EQ(colour(2), QColor(255, 0, 0));

    state->settings.remark = false;
    pages.recolour();
    EXPECT_EQ(colour(1), text);
    EXPECT_EQ(colour(2), QColor(255, 0, 0));
}

} // namespace
