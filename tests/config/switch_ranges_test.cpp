/*
 * Checks CheckSwitchesRanges. For ticked number switches it pulls each value back into its range,
 * marks it corrected, shows a single warning and flags the settings as modified; when every value
 * fits it does nothing.
 */
#include "config_test_env.h"
#include "editing/switch_ranges.h"

using namespace veriz;
using namespace veriz::test;

class SwitchRangesTest : public ConfigTest {
protected:
    // Sets a switch's value and its tick together, since only ticked switches are checked.
    void set(int i, bool on, qint32 value)
    {
        state.Switches[i].Value = value;
        state.Switches.setCheck(i, on);
    }
};

TEST_F(SwitchRangesTest, ClampsTickedSwitchesIntoTheirRanges)
{
    setSwitches({numberSwitch("a", 0, 255), numberSwitch("b", 10, 20), numberSwitch("c", 0, 255),
                 numberSwitch("moresteam", 0, 5), numberSwitch("d", 0, 255)});
    set(0, true, 300);
    set(1, true, 3);
    set(2, false, 300);
    set(3, true, 23);
    set(4, true, 255);
    CheckSwitchesRanges(state, prompts);

    // 300 drops to the top of 0..255, and 3 rises to the bottom of 10..20. The unticked c keeps
    // 300, moresteam keeps 23 although that lies outside 0..5, and 255 sits on its bound so it is
    // not corrected.
    const struct {
        qint32 value;
        bool corrected;
    } expected[] = {{255, true}, {10, true}, {300, false}, {23, false}, {255, false}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(state.Switches[i].Value, expected[i].value) << i;
        EXPECT_EQ(state.Switches[i].Corrected, expected[i].corrected) << i;
    }
    const auto boxes = this->boxes();
    // Two corrections still produce only one message box.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].message.text, state.UiText(444));
    EXPECT_EQ(boxes[0].message.title.toStdString(), "Warning");
    EXPECT_EQ(boxes[0].message.icon, Prompts::Icon::Exclamation);
    EXPECT_TRUE(state.SettingsModified);
}

TEST_F(SwitchRangesTest, SaysNothingWhenEveryValueFits)
{
    setSwitches({numberSwitch("a", 0, 255), onOffSwitch("b")});
    set(0, true, 0);
    set(1, true, 0);
    CheckSwitchesRanges(state, prompts);
    EXPECT_TRUE(prompts.records.empty());
    EXPECT_FALSE(state.SettingsModified);
}
