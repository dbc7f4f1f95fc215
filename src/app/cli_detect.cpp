/*
 * Runs the detect command. It checks the arguments, sets up program state from stored settings and
 * built-in texts, and guesses the patch build from the folder's contents. It then runs the
 * software check and patch version detection with a conflict chooser that only prints and a view
 * that shows nothing. Detection signals that it is done through a callback, and an event loop
 * waits for it unless the callback already ran. The findings are printed as labelled lines, and
 * the exit status depends on whether the patch executable is present.
 */
#include "cli_detect.h"

#include "cli_prompts.h"
#include "config/app_settings.h"
#include "config/settings_store.h"
#include "document_loading.h"
#include "i18n/language.h"
#include "i18n/text_table.h"
#include "main_view.h"
#include "patch/installation.h"
#include "patch/version_detection.h"
#include "platform/file_routines.h"
#include "program_state.h"
#include "startup.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QTextStream>

namespace veriz {

namespace {

// Without a window there is no one to choose: the messages are printed and
// the build stays as the folder tells it.
class PrintedConflict : public ConflictChooser {
public:
    explicit PrintedConflict(QTextStream& err)
        : m_err(err)
    {
    }
    void showGameNotFound(const ConflictTexts& texts) override { print(texts); }
    std::optional<PatchBuild> chooseBuild(const ConflictTexts& texts, PatchBuild) override
    {
        print(texts);
        return std::nullopt;
    }

private:
    // Prints the caption with the first label, then the second and third labels indented, with
    // newlines in the third turned into spaces. It expects lblMain to hold at least three entries.
    void print(const ConflictTexts& texts)
    {
        m_err << texts.caption << ": " << texts.lblMain[0] << Qt::endl;
        m_err << "  " << texts.lblMain[1] << Qt::endl;
        m_err << "  " << QString(texts.lblMain[2]).replace(u'\n', u' ') << Qt::endl;
    }
    QTextStream& m_err;
};

// Each known build is printed with its number. Undetermined and any value outside the switch fall
// through to 0.
QString buildName(PatchBuild build)
{
    switch (build) {
    case PatchBuild::Windows: return QStringLiteral("1 (Windows ZRVPatch)");
    case PatchBuild::Dos: return QStringLiteral("2 (DOS ZRVPatch)");
    case PatchBuild::Undetermined: break;
    }
    return QStringLiteral("0 (undetermined)");
}

void loadTexts(ProgramState& state)
{
    // The language table is built before a stored language can be chosen from it, and texts are
    // loaded last. A setting of "---" leaves the table's own choice.
    const TextTable& table = TextTable::builtIn();
    buildLanguageTable(state.lang, table);
    if (state.settings.language != QLatin1String("---"))
        chooseStoredLanguage(state.lang, state.settings.language);
    loadLanguageTexts(state.lang, table);
}

} // namespace

int runDetectCommand(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QString folder;
    bool force = false;
    // --force may appear anywhere. Any other dash argument, or a second folder, is a usage error.
    for (const QString& a : arguments) {
        if (a == QLatin1String("--force")) {
            force = true;
        } else if (a.startsWith(u'-') || !folder.isEmpty()) {
            err << "usage: veriz-cli detect GAMEDIR [--force]" << Qt::endl;
            return 2;
        } else {
            folder = a;
        }
    }
    // A missing folder prints the usage line, and an existing path that is not a folder prints its
    // own message. Both exit 2.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        err << (folder.isEmpty() ? QStringLiteral("usage: veriz-cli detect GAMEDIR [--force]")
                                 : QStringLiteral("%1 is not a folder.").arg(folder))
            << Qt::endl;
        return 2;
    }

    SettingsStore store;
    ProgramState state(store);
    CliPrompts prompts(err);
    state.settings = loadSettings(store, prompts);
    loadTexts(state);
    state.folders.temp = defaultTempFolder();
    QDir().mkpath(state.folders.temp);

    // PatchExe stays "---" when the folder shows no build, and that value is what gets printed and
    // checked at the end.
    state.doc.patchExe = QStringLiteral("---");
    state.doc.gameFolder = withTrailingSeparator(QDir::toNativeSeparators(QFileInfo(folder).absoluteFilePath()));
    state.doc.patchBuild = patchBuildOfFolder(state.doc.gameFolder);
    if (state.doc.patchBuild != PatchBuild::Undetermined)
        state.doc.patchExe = patchExePath(state.doc.gameFolder, state.doc.patchBuild);

    PrintedConflict conflict(err);
    checkSoftware(state.doc, state.lang, state.store, conflict);
    NullMainView view;
    // The patch runs while the event loop goes on; the command waits for it.
    QEventLoop detecting;
    // getPatchVersion may call the completion before it returns, so the flag keeps the code from
    // entering a loop that nothing would quit.
    bool detected = false;
    getPatchVersion(
        state, prompts, view, force, [] { return false; },
        [&] {
            detected = true;
            detecting.quit();
        });
    if (!detected)
        detecting.exec();

    // Definitions are reported only when switches were read and their file still exists.
    const bool definitions = !state.doc.switches.isEmpty() && QFileInfo::exists(state.doc.switchFilePath);
    // The version id is printed in decimal and again as eight upper-case hex digits, e.g. 255
    // followed by (000000FF).
    out << "Game folder: " << state.doc.gameFolder << Qt::endl
        << "Build: " << buildName(state.doc.patchBuild) << Qt::endl
        << "PatchExe: " << state.doc.patchExe << Qt::endl
        << "PatchVersionText: " << state.doc.patchVersionText << Qt::endl
        << "PatchVersionId: " << state.doc.patchVersionId
        << QStringLiteral(" (%1)")
               .arg(static_cast<quint32>(state.doc.patchVersionId), 8, 16, QLatin1Char('0'))
               .toUpper()
        << Qt::endl
        << "Definitions: " << (definitions ? state.doc.switchFilePath : QStringLiteral("(none)")) << Qt::endl;
    return patchExePresent(state.doc.patchExe) ? 0 : 1;
}

} // namespace veriz
