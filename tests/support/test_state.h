#pragma once

#include "app/program_state.h"
#include "config/settings_store.h"

#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace veriz::test {

// A program state of its own for one test: settings in a temporary INI
// file, the language list built and English texts loaded, folders in a
// temporary directory.
class TestState {
public:
    TestState();

    ProgramState& operator*() { return *state; }
    ProgramState* operator->() { return state.get(); }

    QTemporaryDir dir;
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<ProgramState> state;

    // A folder below the temporary directory, created, ending with "/".
    QString folder(const QString& name) const;
};

// Starts reading a file with `start` and waits until the document says it has
// been read (the patch runs while the event loop goes on).
void loadAndWait(ConfigDocument& doc, const std::function<void()>& start);

} // namespace veriz::test
