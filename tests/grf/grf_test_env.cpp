/*
 * Sets up a fixture for GRF list tests: a game folder with a newgrf subfolder, a GrfInfo over the
 * shared config document, and a GrfListEditor built on the same document, fake prompts and that
 * GrfInfo. The editor's two callbacks read `downloading` and append to `reportedLabels`, so tests
 * flip and inspect those fields directly. Helpers write files into the newgrf folder, point
 * GrfInfo at a shell script that logs each call and prints fixed output, count those calls, and
 * block until GrfInfo::finished fires.
 */
#include "grf_test_env.h"

#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace veriz::test {

GrfTestEnv::GrfTestEnv()
{
    ConfigDocument& doc = state->doc;
    doc.gameFolder = state.folder(QStringLiteral("game"));
    // The path keeps its trailing slash so addFiles can append bare file names.
    doc.newgrfFolder = doc.gameFolder + QStringLiteral("newgrf/");
    QDir().mkpath(doc.newgrfFolder);
    newgrf = doc.newgrfFolder;
    temp = state->folders.temp;
    // Must be built before the editor, whose context holds a reference to *info.
    info = std::make_unique<GrfInfo>(doc, state->lang, temp);
    editor = std::make_unique<GrfListEditor>(
        GrfEditorContext{doc, state->lang, prompts, state->err, *info, [this] { return downloading; },
            [this](const QString& label) {
                // Records the label and clears the error state, so one reported error does not
                // carry into the next check.
                reportedLabels << label;
                state->err.clear();
            },
            nullptr});
    editor->setPageShown(true);
}

void GrfTestEnv::addFiles(const QStringList& names, const QByteArray& content)
{
    for (const QString& name : names)
        writeAll(newgrf + name, content);
}

std::vector<std::string> GrfTestEnv::shown() const
{
    std::vector<std::string> out;
    for (const GrfEntry& e : state.state->doc.grfList.entries())
        out.push_back((e.active ? "+" : "-") + e.text.toStdString());
    return out;
}

void GrfTestEnv::setEntries(const std::vector<GrfEntry>& entries)
{
    state->doc.grfList.setEntries(entries);
    // Marks the document unmodified, so a later modified flag comes only from editor actions.
    state->doc.setModified(false);
}

void GrfTestEnv::useStandInTool(const QByteArray& output)
{
    const QString folder = state.folder(QStringLiteral("tool"));
    writeAll(folder + QStringLiteral("output.txt"), output);
    const QString tool = folder + QStringLiteral("grfinfo.sh");
    // The script appends its first argument to runs.txt, one line per run, then prints output.txt;
    // toolRuns counts those lines.
    writeAll(tool, QStringLiteral("#!/bin/sh\necho \"$1\" >> '%1runs.txt'\ncat '%1output.txt'\n").arg(folder).toUtf8());
    // Without the owner execute bit the script could not be launched directly as the tool.
    QFile::setPermissions(tool, QFile::permissions(tool) | QFile::ExeOwner);
    info->setToolPath(tool);
}

int GrfTestEnv::toolRuns() const
{
    // One newline per run, so two runs of the script give 2.
    return static_cast<int>(readAll(state.folder(QStringLiteral("tool")) + QStringLiteral("runs.txt")).count('\n'));
}

void GrfTestEnv::showAndWait(const QString& entry, bool force)
{
    // The spy is attached before showFile, so a finished signal emitted during the call is still
    // caught and no wait is needed.
    QSignalSpy done(info.get(), &GrfInfo::finished);
    info->showFile(entry, force);
    if (done.isEmpty()) {
        // Waits up to 10 s; a failed ASSERT returns from this helper and fails the test.
        ASSERT_TRUE(done.wait(10000));
    }
}

} // namespace veriz::test
