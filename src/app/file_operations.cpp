#include "file_operations.h"

#include "config/cfg_import.h"
#include "config/cfg_reader.h"
#include "config/cfg_writer.h"
#include "config/grf_list_file.h"
#include "config/settings_store.h"
#include "editing/reset_settings.h"
#include "error_report.h"
#include "live_update_hooks.h"
#include "main_operations.h"
#include "main_view.h"
#include "patch/installation.h"
#include "patch/version_detection.h"
#include "platform/file_routines.h"
#include "platform/prompts.h"
#include "program_state.h"
#include "session.h"

#include <QDate>
#include <QFileInfo>
#include <QLocale>

namespace veriz {

namespace {

const QString crlf = QStringLiteral("\r\n");

void refuse(Session& s, const QString& text)
{
    s.prompts.tell(text, ProgramState::programTitle(), Prompts::Icon::Critical);
}

// The message that refuses to read CurrentFile, or an empty text.
QString refusalOf(const ProgramState& state, bool newFile)
{
    const QString name = state.CurrentFile.toLower();
    if (state.isDetecting())
        return state.UiText(89);
    if (state.DownloadRunning)
        return state.UiText(229);
    if (name.endsWith(QLatin1String("newgrf.cfg")) || name.endsWith(QLatin1String("newgrfw.cfg")))
        return state.UiText(243);
    if (!newFile && !QFileInfo(state.CurrentFile).isFile())
        return state.CurrentFile + crlf + state.UiText(245);
    return {};
}

// A folder holding both builds keeps the one managed: the other executable is
// removed after telling the user, so the game cannot start the wrong one.
void removeOtherBuild(Session& s, const QString& otherExe, const QString& buildName)
{
    ProgramState& st = s.state;
    const QString path = FindNoCase(st.GameFolder, otherExe);
    if (!QFileInfo::exists(path))
        return;
    s.prompts.tell(st.GameFolder + otherExe + crlf + crlf + st.UiText(315) + buildName, ProgramState::programTitle(),
                   Prompts::Icon::Information);
    if (!QFile::remove(path))
        st.err.raise(ErrPathAccess, QStringLiteral("Cannot delete ") + path);
}

void choosePatchBuild(Session& s)
{
    ProgramState& st = s.state;
    st.PatchKind = PatchKindOfFolder(st.GameFolder);
    ReportError(st, s.prompts, QStringLiteral("ReadSettings-1"));
    if (st.PatchKind == 1) {
        st.PatchExe = FindNoCase(st.GameFolder, QStringLiteral("zrvpatchw.exe"));
        st.GrfListName = QStringLiteral("newgrfw.cfg");
        removeOtherBuild(s, QStringLiteral("zrvpatch.exe"), QStringLiteral(" (DOS ZRVPatch)"));
    } else if (st.PatchKind == 2) {
        st.PatchExe = FindNoCase(st.GameFolder, QStringLiteral("zrvpatch.exe"));
        st.GrfListName = QStringLiteral("newgrf.cfg");
        removeOtherBuild(s, QStringLiteral("zrvpatchw.exe"), QStringLiteral(" (Windows ZRVPatch)"));
    }
    s.view.PatchKindChanged();
}

void runDailyUpdateChecks(Session& s)
{
    const ProgramState& st = s.state;
    const quint8 autoLu = st.settings.AutoLU;
    if (autoLu == 0 || QFileInfo::exists(st.patchUpdateFile()))
        return;
    const QString today = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    if ((autoLu == 2 || autoLu == 3) && today != st.settings.LastVERIZCheckDate)
        s.liveUpdate.CheckSelfUpdate();
    if ((autoLu == 1 || autoLu == 3) && today != st.settings.LastCheckDate)
        s.liveUpdate.CheckPatchUpdate();
}

bool isBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

} // namespace

void ReadSettings(Session& s, bool newFile)
{
    ProgramState& st = s.state;
    if (const QString refusal = refusalOf(st, newFile); !refusal.isEmpty()) {
        refuse(s, refusal);
        return;
    }
    s.view.EnableControls(false);
    ResetSettings(st, true);
    s.view.UpdateVersionDisplay();
    UpdateRecentList(st);
    s.view.RecentFilesChanged();
    s.view.ShowLoadedFile();

    st.GameFolder = FolderOf(st.CurrentFile);
    st.NewgrfFolder = st.GameFolder + QStringLiteral("newgrf") + folderSeparator();
    st.SwitchFilePath = st.GameFolder + QStringLiteral("switches.xml");
    DeleteFileIfExists(st.SwitchFilePath + QStringLiteral(".old"));
    choosePatchBuild(s);

    CheckSoftware(st, s.conflicts);
    GetPatchVersion(st, s.prompts, s.view, false, [&s] { return s.liveUpdate.FetchSubstituteDefinitions(); });

    st.ImportedFile = !newFile && !IsConfiguratorFile(st.CurrentFile);
    if (st.ImportedFile)
        ImportCFG(st, s.prompts);
    ReportError(st, s.prompts, QStringLiteral("ReadSettings-2"));

    if (!newFile)
        ReadCFG(st, s.prompts);
    ReportError(st, s.prompts, QStringLiteral("ReadSettings-3"));

    ReadGrfList(st);
    runDailyUpdateChecks(s);

    s.view.EnableControls(true);
    if (!st.ImportSource.isEmpty()) {
        st.CurrentFile = st.ImportSource;
        DeleteFileIfExists(st.ImportTempFile, true);
        st.ImportSource.clear();
    }
    st.SavedSinceLoad = false;
    QString loaded = st.UiText(378);
    s.view.SetStatusBar(loaded.replace(QLatin1String("%FN"), st.CurrentFile));
    ReportError(st, s.prompts, QStringLiteral("ReadSettings-4"));
}

void SaveSettings(Session& s)
{
    if (s.state.DownloadRunning) {
        refuse(s, s.state.UiText(229));
        return;
    }
    s.view.EnableControls(false);
    SaveSettingsFile(s.state, s.prompts);
    s.view.EnableControls(true);
}

void SaveSettingsAs(Session& s)
{
    ProgramState& st = s.state;
    if (st.DownloadRunning) {
        refuse(s, st.UiText(229));
        return;
    }
    Prompts::FileDialog d;
    d.title = st.UiText(4);
    d.filter = QStringLiteral("ZRVPatch config files (CFG)|*.cfg");
    d.initialFolder = FolderOf(st.CurrentFile);
    d.initialName = FileNameOf(st.CurrentFile);
    QString answer = s.prompts.saveFileName(d).trimmed();
    if (answer.isEmpty())
        return;
    if (answer.right(4).toLower() != QLatin1String(".cfg"))
        answer += QStringLiteral(".cfg");
    st.CurrentFile = answer;
    st.ImportedFile = !IsConfiguratorFile(st.CurrentFile);
    SaveSettings(s);
    UpdateRecentList(st);
    s.view.RecentFilesChanged();
}

void UpdateRecentList(ProgramState& state)
{
    auto& recent = state.settings.RecentFiles;
    if (!QFileInfo(state.CurrentFile).isFile() || state.CurrentFile == recent[0])
        return;
    // Paths keep their letter case: on a case-sensitive file system a
    // lower-cased path would name a file that does not exist.
    recent[1] = recent[0];
    recent[0] = state.CurrentFile;
    if (QFileInfo(recent[0]) == QFileInfo(recent[1]))
        recent[1].clear();
    state.store.save(QStringLiteral("Recent1"), recent[0]);
    state.store.save(QStringLiteral("Recent2"), recent[1]);
}

void OpenSettingsFile(Session& s)
{
    ProgramState& st = s.state;
    if (st.isDetecting() || st.DownloadRunning) {
        refuse(s, st.UiText(st.isDetecting() ? 89 : 229));
        return;
    }
    if (!PromptForSave(st, s.prompts, false, false, [&s] { SaveSettings(s); }, nullptr))
        return;
    if (st.GameFolder.isEmpty())
        st.GameFolder = st.ProgramFolder;
    Prompts::FileDialog d;
    d.title = st.UiText(152);
    d.filter = QStringLiteral("ZRVPatch config files (*.cfg)|*.cfg");
    d.initialFolder = st.GameFolder;
    const QString answer = s.prompts.openFileName(d);
    if (isBlank(answer))
        return;
    st.CurrentFile = answer;
    if (answer.contains(QLatin1String("newgrf"), Qt::CaseInsensitive)) {
        refuse(s, st.UiText(243));
        st.CurrentFile = st.settings.RecentFiles[0];
        return;
    }
    if (answer.right(9).toLower() == QLatin1String("sound.cfg")) {
        refuse(s, st.UiText(244));
        st.CurrentFile = st.settings.RecentFiles[0];
        return;
    }
    ReadSettings(s, false);
}

void OpenRecentFile(Session& s, int index)
{
    if (!PromptForSave(s.state, s.prompts, false, false, [&s] { SaveSettings(s); }, nullptr))
        return;
    s.state.CurrentFile = s.state.settings.RecentFiles.at(static_cast<size_t>(index));
    ReadSettings(s, false);
}

void CreateSettingsFile(Session& s)
{
    ProgramState& st = s.state;
    const QString picked = s.prompts.browseForFolder(st.UiText(317));
    if (picked.isEmpty())
        return;
    const QString sep(folderSeparator());
    st.GameFolder = withTrailingSeparator(picked);
    if (st.GameFolder.endsWith(sep + sep)) {
        refuse(s, st.UiText(113));
        st.GameFolder = sep;
    }
    if (st.GameFolder == sep)
        return;
    st.CurrentFile = st.GameFolder + QStringLiteral("zrvpatch.cfg");
    if (!ExistsNoCase(st.GameFolder, QStringLiteral("zrvpatchw.exe"))
        && !ExistsNoCase(st.GameFolder, QStringLiteral("zrvpatch.exe"))) {
        const Prompts::Message ask{st.UiText(318), st.UiText(114), Prompts::Icon::Question, Prompts::Buttons::YesNo, 0};
        if (s.prompts.message(ask) != Prompts::Answer::Yes)
            return;
    }
    ReadSettings(s, true);
}

void RedetectPatchVersion(Session& s)
{
    ProgramState& st = s.state;
    if (!PromptForSave(st, s.prompts, false, false, [&s] { SaveSettings(s); }, nullptr))
        return;
    GetPatchVersion(st, s.prompts, s.view, true, [&s] { return s.liveUpdate.FetchSubstituteDefinitions(); });
    if (QFileInfo(st.CurrentFile).isFile() && IsConfiguratorFile(st.CurrentFile))
        ReadCFG(st, s.prompts);
}

} // namespace veriz
