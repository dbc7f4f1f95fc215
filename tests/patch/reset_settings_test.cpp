/*
 * Checks ResetSettings in both forms on a state with three checked switches, a patch kind, a
 * version text, a patch path and one grf entry. Every switch must end unchecked with Value -1.
 * Only the full form also sets the patch fields to 0, "none" and "---" and empties the grf list.
 */
#include "editing/reset_settings.h"

#include "app/program_state.h"
#include "support/test_state.h"

#include <gtest/gtest.h>

using namespace veriz;
using namespace veriz::test;

namespace {

class ResetSettingsTest : public ::testing::TestWithParam<bool> {
protected:
    // Values 0, 7 and 14 with every check set make each reset visible.
    ResetSettingsTest()
    {
        std::vector<SwitchInfo> records(3);
        for (int i = 0; i < 3; ++i) {
            records[static_cast<size_t>(i)].Name = QStringLiteral("switch%1").arg(i);
            records[static_cast<size_t>(i)].Value = 7 * i;
        }
        state.Switches.reset(records);
        for (int i = 0; i < 3; ++i)
            state.Switches.setCheck(i, true);
        // PatchKind 2 differs from the full-reset value 0.
        state.PatchKind = 2;
        state.PatchVersionText = QStringLiteral("ZRVPatch 2.6");
        state.PatchExe = QStringLiteral("/game/zrvpatch.exe");
        state.grfList.setEntries({GrfEntry{QStringLiteral("ABC.GRF"), true}});
    }

    TestState ts;
    ProgramState& state = *ts;
};

TEST_P(ResetSettingsTest, SwitchesEverythingOffAndTheFullFormForgetsThePatch)
{
    const bool full = GetParam();
    ResetSettings(state, full);

    for (int i = 0; i <= state.Switches.LastSwitch(); ++i) {
        EXPECT_FALSE(state.Switches.check(i)) << i;
        EXPECT_EQ(state.Switches[i].Value, -1) << i;
    }
    EXPECT_EQ(state.PatchKind, full ? 0 : 2);
    EXPECT_EQ(state.PatchVersionText, full ? QStringLiteral("none") : QStringLiteral("ZRVPatch 2.6"));
    EXPECT_EQ(state.PatchExe, full ? QStringLiteral("---") : QStringLiteral("/game/zrvpatch.exe"));
    EXPECT_EQ(state.grfList.count(), full ? 0 : 1);
}

// The bool parameter selects the full form; the generator names the cases Full and SwitchesOnly.
INSTANTIATE_TEST_SUITE_P(Forms, ResetSettingsTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Full" : "SwitchesOnly"; });

} // namespace
