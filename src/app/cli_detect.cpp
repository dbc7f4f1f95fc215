#include "cli_detect.h"

#include "cli_prompts.h"
#include "config/app_settings.h"
#include "config/settings_store.h"
#include "editing/reset_settings.h"
#include "i18n/language.h"
#include "i18n/text_table.h"
#include "main_view.h"
#include "patch/installation.h"
#include "patch/version_detection.h"
#include "platform/file_routines.h"
#include "program_state.h"
#include "startup.h"

#include <QDir>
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
    std::optional<quint8> chooseBuild(const ConflictTexts& texts, quint8) override
    {
        print(texts);
        return std::nullopt;
    }

private:
    void print(const ConflictTexts& texts)
    {
        m_err << texts.caption << ": " << texts.lblMain[0] << Qt::endl;
        m_err << "  " << texts.lblMain[1] << Qt::endl;
        m_err << "  " << QString(texts.lblMain[2]).replace(u'\n', u' ') << Qt::endl;
    }
    QTextStream& m_err;
};

QString buildName(quint8 kind)
{
    switch (kind) {
    case 1: return QStringLiteral("1 (Windows ZRVPatch)");
    case 2: return QStringLiteral("2 (DOS ZRVPatch)");
    default: return QStringLiteral("0 (undetermined)");
    }
}

void loadTexts(ProgramState& state)
{
    const TextTable& table = TextTable::builtIn();
    BuildLanguageTable(state.lang, table);
    if (state.settings.Language != QLatin1String("---"))
        ChooseStoredLanguage(state.lang, state.settings.Language);
    LoadLanguageTexts(state.lang, table);
}

} // namespace

int RunDetectCommand(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QString folder;
    bool force = false;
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
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        err << (folder.isEmpty() ? QStringLiteral("usage: veriz-cli detect GAMEDIR [--force]")
                                 : QStringLiteral("%1 is not a folder.").arg(folder))
            << Qt::endl;
        return 2;
    }

    SettingsStore store;
    ProgramState state(store);
    CliPrompts prompts(err);
    state.settings = LoadSettings(store, prompts);
    loadTexts(state);
    state.TempFolder = DefaultTempFolder();
    QDir().mkpath(state.TempFolder);

    ResetSettings(state, true);
    state.GameFolder = withTrailingSeparator(QDir::toNativeSeparators(QFileInfo(folder).absoluteFilePath()));
    state.PatchKind = PatchKindOfFolder(state.GameFolder);
    if (state.PatchKind != 0)
        state.PatchExe = PatchExePath(state.GameFolder, state.PatchKind);

    PrintedConflict conflict(err);
    CheckSoftware(state, conflict);
    NullMainView view;
    GetPatchVersion(state, prompts, view, force, [] { return false; });

    const bool definitions = !state.Switches.isEmpty() && QFileInfo::exists(state.SwitchFilePath);
    out << "Game folder: " << state.GameFolder << Qt::endl
        << "Build: " << buildName(state.PatchKind) << Qt::endl
        << "PatchExe: " << state.PatchExe << Qt::endl
        << "PatchVersionText: " << state.PatchVersionText << Qt::endl
        << "PatchVersionId: " << state.PatchVersionId
        << QStringLiteral(" (%1)").arg(static_cast<quint32>(state.PatchVersionId), 8, 16, QLatin1Char('0')).toUpper() << Qt::endl
        << "Definitions: " << (definitions ? state.SwitchFilePath : QStringLiteral("(none)")) << Qt::endl;
    return PatchExePresent(state) ? 0 : 1;
}

} // namespace veriz
