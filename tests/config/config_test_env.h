#pragma once

#include "app/document_loading.h"
#include "app/program_state.h"
#include "config/profile_file.h"
#include "config/settings_store.h"
#include "support/fake_prompts.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <vector>

namespace veriz::test {

SwitchInfo onOffSwitch(const char* name);
SwitchInfo numberSwitch(const char* name, double min, double max);
SwitchInfo bitSwitch(const char* name, const char* bitNames);
SwitchInfo textSwitch(const char* name);

// The switches the configuration fixtures are written for: ships (on/off),
// multihead (0..100), servint (0..4000), disasters (bits fires, floods,
// quakes), newgrfcfg (text), bigtowns (on/off).
std::vector<SwitchInfo> fixtureSwitches();

// Makes every file write beyond `bytes` fail in this process while it lives,
// as a full disk would.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

// Scripted prompts that also run `beforeAnswer` when a message box comes up,
// to change the world between a failure and the user's retry.
class HookedPrompts : public FakePrompts {
public:
    std::function<void()> beforeAnswer;
    Answer message(const Message& m) override
    {
        if (beforeAnswer)
            beforeAnswer();
        return FakePrompts::message(m);
    }
};

// A program state of its own: a settings file, a game folder and a
// temporary folder in a fresh directory, the English texts loaded.
class ConfigTest : public ::testing::Test {
protected:
    ConfigTest();

    QString gameFile(const QString& name) const { return state.doc.gameFolder + name; }
    // Puts the fixture `cfg/<name>` into the game folder as CurrentFile.
    void useFixture(const char* name);
    void setSwitches(std::vector<SwitchInfo> records) { state.doc.switches.reset(std::move(records)); }
    // Reads the switch values of the open file (translated first when it is
    // in plain form), as loading it does.
    void readCfg() { readCFG(state, prompts, readConfiguration(state, prompts)); }
    // The message boxes shown so far.
    std::vector<FakePrompts::Record> boxes() const { return prompts.of(FakePrompts::Kind::Message); }

    QTemporaryDir dir;
    SettingsStore store;
    ProgramState state;
    HookedPrompts prompts;
};

} // namespace veriz::test
