#include "app/gui_prompts.h"

#include <gtest/gtest.h>

using namespace veriz;

TEST(GuiPrompts, FileFiltersNameEachPatternOnce)
{
    const struct {
        const char* pairs;
        const char* filter;
    } cases[] = {
        {"ZRVPatch config files (*.cfg)|*.cfg", "ZRVPatch config files (*.cfg)"},
        {"ZRVPatch config files (CFG)|*.cfg", "ZRVPatch config files (CFG) (*.cfg)"},
        {"GRF files|*.grf;*.GRF|All files|*.*", "GRF files (*.grf *.GRF);;All files (*.*)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qtFileFilter(QString::fromLatin1(c.pairs)).toStdString(), c.filter) << c.pairs;
}
