#pragma once

#include "system/wine_registry.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace veriz::test {

// Tests of a suite share one real Wine prefix, made in a temporary folder
// when the suite starts and removed when it ends. Each test starts without
// the game's key. Without Wine the tests fail, unless VERIZ_SKIP_WINE=1 asks
// to skip them.
class WinePrefixTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    static const QString& prefix();
    static WineRegistry registry();

    // Runs `wine ARGUMENTS` in the prefix; its standard output, or empty when it failed.
    static QByteArray wine(const QStringList& arguments);
    // Lines of `reg query` listing the game's key as a 32-bit program sees it
    // (Software\Wow6432Node\... in a 64-bit prefix), values only; empty when the key is missing.
    static QStringList gameKeyListing();
    // Runs `reg add` on the game's key in that view; the value's REG_ type and data as reg takes them.
    static void addGameValue(const QString& name, const QString& type, const QString& data);
};

} // namespace veriz::test
