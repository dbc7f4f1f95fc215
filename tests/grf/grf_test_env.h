#pragma once

#include "grf/grf_info.h"
#include "grf/grf_list_editor.h"
#include "support/fake_prompts.h"
#include "support/test_state.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

namespace veriz::test {

// A game folder with a newgrf folder, the GRF list's commands on it, and the
// information frame with a stand-in tool that prints what a test gives it
// and notes each run.
class GrfTestEnv {
public:
    GrfTestEnv();

    // Files in the newgrf folder with the given content.
    void addFiles(const QStringList& names, const QByteArray& content = QByteArrayLiteral("GRF"));
    // "+NAME" for an enabled entry, "-NAME" for a disabled one.
    std::vector<std::string> shown() const;
    void setEntries(const std::vector<GrfEntry>& entries);

    // The stand-in tool prints `output` for every file.
    void useStandInTool(const QByteArray& output);
    // How often the stand-in tool ran.
    int toolRuns() const;
    // Shows `entry` and waits until its information is there.
    void showAndWait(const QString& entry, bool force = false);

    TestState state;
    FakePrompts prompts;
    QString newgrf;
    QString temp;
    bool downloading = false;
    QStringList reportedLabels;
    std::unique_ptr<GrfInfo> info;
    std::unique_ptr<GrfListEditor> editor;
};

} // namespace veriz::test
