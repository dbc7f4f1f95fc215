#include "file_operations.h"

#include "config/cfg_reader.h"
#include "config/grf_list_file.h"
#include "config/profile_file.h"
#include "config/settings_store.h"
#include "document_loading.h"
#include "error_report.h"
#include "live_update_hooks.h"
#include "main_operations.h"
#include "main_view.h"
#include "patch/installation.h"
#include "platform/file_routines.h"
#include "platform/program_identity.h"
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
    s.prompts.tell(text, programTitle(), Prompts::Icon::Critical);
}

// The message that refuses to read CurrentFile, or an empty text.
QString refusalOf(const ProgramState& state, bool newFile)
{
    const QString name = state.doc.currentFile.toLower();
    if (state.doc.detecting)
        return state.UiText(Text::DetectingVersion);
    if (state.downloadRunning)
        return state.UiText(Text::BlockedByDownload);
    if (name.endsWith(QLatin1String("newgrf.cfg")) || name.endsWith(QLatin1String("newgrfw.cfg")))
        return state.UiText(Text::GrfListNotOpened);
    if (!newFile && !QFileInfo(state.doc.currentFile).isFile())
        return state.doc.currentFile + crlf + state.UiText(Text::FileNotFound);
    return {};
}

// A folder holding both builds keeps the one managed: the other executable is
// removed after telling the user, so the game cannot start the wrong one.
void removeOtherBuild(Session& s, const QString& otherExe, const QString& buildName)
{
    ProgramState& st = s.state;
    const QString path = FindNoCase(st.doc.gameFolder, otherExe);
    if (!QFileInfo::exists(path))
        return;
    s.prompts.tell(st.doc.gameFolder + otherExe + crlf + crlf + st.UiText(Text::IncompatiblePatchRemoved) + buildName, programTitle(),
                   Prompts::Icon::Information);
    if (!QFile::remove(path))
        st.err.raise(ErrPathAccess, QStringLiteral("Cannot delete ") + path);
}

void choosePatchBuild(Session& s)
{
    ProgramState& st = s.state;
    st.doc.patchBuild = PatchBuildOfFolder(st.doc.gameFolder);
    ReportError(st, s.prompts, QStringLiteral("ReadSettings-1"));
    if (st.doc.patchBuild == PatchBuild::Windows) {
        st.doc.patchExe = FindNoCase(st.doc.gameFolder, QStringLiteral("zrvpatchw.exe"));
        st.doc.grfListName = QStringLiteral("newgrfw.cfg");
        removeOtherBuild(s, QStringLiteral("zrvpatch.exe"), QStringLiteral(" (DOS ZRVPatch)"));
    } else if (st.doc.patchBuild == PatchBuild::Dos) {
        st.doc.patchExe = FindNoCase(st.doc.gameFolder, QStringLiteral("zrvpatch.exe"));
        st.doc.grfListName = QStringLiteral("newgrf.cfg");
        removeOtherBuild(s, QStringLiteral("zrvpatchw.exe"), QStringLiteral(" (Windows ZRVPatch)"));
    }
    s.view.PatchKindChanged();
}

void runDailyUpdateChecks(Session& s)
{
    const ProgramState& st = s.state;
    const quint8 autoLu = st.settings.autoLiveUpdate;
    if (autoLu == 0 || QFileInfo::exists(st.folders.patchUpdateFile()))
        return;
    const QString today = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    if ((autoLu == 2 || autoLu == 3) && today != st.settings.lastVerizCheckDate)
        s.liveUpdate.CheckSelfUpdate();
    if ((autoLu == 1 || autoLu == 3) && today != st.settings.lastCheckDate)
        s.liveUpdate.CheckPatchUpdate();
}

bool isBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

// Before a file is read: every switch off, no patch known, no GRF list.
void forgetLoadedFile(ConfigDocument& doc)
{
    doc.switches.clearStates();
    doc.patchBuild = PatchBuild::Undetermined;
    doc.patchVersionText = ConfigDocument::noPatchText();
    doc.patchExe = QStringLiteral("---");
    doc.grfList.clear();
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
    forgetLoadedFile(st.doc);
    s.view.UpdateVersionDisplay();
    UpdateRecentList(st);
    s.view.RecentFilesChanged();
    s.view.ShowLoadedFile();

    st.doc.gameFolder = FolderOf(st.doc.currentFile);
    st.doc.newgrfFolder = st.doc.gameFolder + QStringLiteral("newgrf") + folderSeparator();
    st.doc.switchFilePath = st.doc.gameFolder + QStringLiteral("switches.xml");
    DeleteFileIfExists(st.doc.switchFilePath + QStringLiteral(".old"));
    choosePatchBuild(s);

    CheckSoftware(st.doc, st.lang, st.store, s.conflicts);
    GetPatchVersion(st, s.prompts, s.view, false, [&s] { return s.liveUpdate.FetchSubstituteDefinitions(); });

    st.doc.importedFile = !newFile && !IsConfiguratorFile(st.doc.currentFile);
    std::optional<ProfileFile> cfg;
    if (!newFile)
        cfg = ReadConfiguration(st, s.prompts);
    ReportError(st, s.prompts, QStringLiteral("ReadSettings-2"));

    if (cfg)
        ReadCFG(st, s.prompts, *cfg);
    ReportError(st, s.prompts, QStringLiteral("ReadSettings-3"));

    ReadGrfList(st.doc, st.folders.temp, st.err);
    runDailyUpdateChecks(s);

    s.view.EnableControls(true);
    st.doc.savedSinceLoad = false;
    QString loaded = st.UiText(Text::LoadedSettingsFrom);
    s.view.SetStatusBar(loaded.replace(QLatin1String("%FN"), st.doc.currentFile));
    ReportError(st, s.prompts, QStringLiteral("ReadSettings-4"));
}

void SaveSettings(Session& s)
{
    if (s.state.downloadRunning) {
        refuse(s, s.state.UiText(Text::BlockedByDownload));
        return;
    }
    s.view.EnableControls(false);
    SaveSettingsFile(s.state, s.prompts);
    s.view.EnableControls(true);
}

void SaveSettingsAs(Session& s)
{
    ProgramState& st = s.state;
    if (st.downloadRunning) {
        refuse(s, st.UiText(Text::BlockedByDownload));
        return;
    }
    Prompts::FileDialog d;
    d.title = st.UiText(Text::SaveAs);
    d.filter = QStringLiteral("ZRVPatch config files (CFG)|*.cfg");
    d.initialFolder = FolderOf(st.doc.currentFile);
    d.initialName = FileNameOf(st.doc.currentFile);
    QString answer = s.prompts.saveFileName(d).trimmed();
    if (answer.isEmpty())
        return;
    if (answer.right(4).toLower() != QLatin1String(".cfg"))
        answer += QStringLiteral(".cfg");
    st.doc.currentFile = answer;
    st.doc.importedFile = !IsConfiguratorFile(st.doc.currentFile);
    SaveSettings(s);
    UpdateRecentList(st);
    s.view.RecentFilesChanged();
}

void UpdateRecentList(ProgramState& state)
{
    auto& recent = state.settings.recentFiles;
    if (!QFileInfo(state.doc.currentFile).isFile() || state.doc.currentFile == recent[0])
        return;
    // Paths keep their letter case: on a case-sensitive file system a
    // lower-cased path would name a file that does not exist.
    recent[1] = recent[0];
    recent[0] = state.doc.currentFile;
    if (QFileInfo(recent[0]) == QFileInfo(recent[1]))
        recent[1].clear();
    state.store.save(SettingKey::Recent1, recent[0]);
    state.store.save(SettingKey::Recent2, recent[1]);
}

void OpenSettingsFile(Session& s)
{
    ProgramState& st = s.state;
    if (st.doc.detecting || st.downloadRunning) {
        refuse(s, st.UiText(st.doc.detecting ? Text::DetectingVersion : Text::BlockedByDownload));
        return;
    }
    if (!PromptForSave(st, s.prompts, false, false, [&s] { SaveSettings(s); }, nullptr))
        return;
    if (st.doc.gameFolder.isEmpty())
        st.doc.gameFolder = st.folders.program;
    Prompts::FileDialog d;
    d.title = st.UiText(Text::OpenSettingsFileTitle);
    d.filter = QStringLiteral("ZRVPatch config files (*.cfg)|*.cfg");
    d.initialFolder = st.doc.gameFolder;
    const QString answer = s.prompts.openFileName(d);
    if (isBlank(answer))
        return;
    st.doc.currentFile = answer;
    if (answer.contains(QLatin1String("newgrf"), Qt::CaseInsensitive)) {
        refuse(s, st.UiText(Text::GrfListNotOpened));
        st.doc.currentFile = st.settings.recentFiles[0];
        return;
    }
    if (answer.right(9).toLower() == QLatin1String("sound.cfg")) {
        refuse(s, st.UiText(Text::SoundSettingsNotOpened));
        st.doc.currentFile = st.settings.recentFiles[0];
        return;
    }
    ReadSettings(s, false);
}

void OpenRecentFile(Session& s, int index)
{
    if (!PromptForSave(s.state, s.prompts, false, false, [&s] { SaveSettings(s); }, nullptr))
        return;
    s.state.doc.currentFile = s.state.settings.recentFiles.at(static_cast<size_t>(index));
    ReadSettings(s, false);
}

void CreateSettingsFile(Session& s)
{
    ProgramState& st = s.state;
    const QString picked = s.prompts.browseForFolder(st.UiText(Text::SelectGameFolder));
    if (picked.isEmpty())
        return;
    const QString sep(folderSeparator());
    st.doc.gameFolder = withTrailingSeparator(picked);
    if (st.doc.gameFolder.endsWith(sep + sep)) {
        refuse(s, st.UiText(Text::InvalidFolder));
        st.doc.gameFolder = sep;
    }
    if (st.doc.gameFolder == sep)
        return;
    st.doc.currentFile = st.doc.gameFolder + QStringLiteral("zrvpatch.cfg");
    if (!ExistsNoCase(st.doc.gameFolder, QStringLiteral("zrvpatchw.exe"))
        && !ExistsNoCase(st.doc.gameFolder, QStringLiteral("zrvpatch.exe"))) {
        const Prompts::Message ask{st.UiText(Text::CreateWithoutPatchQuestion), st.UiText(Text::PatchNotFound), Prompts::Icon::Question, Prompts::Buttons::YesNo, 0};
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
    if (QFileInfo(st.doc.currentFile).isFile() && IsConfiguratorFile(st.doc.currentFile))
        ReadCFG(st, s.prompts, ReadConfiguration(st, s.prompts));
    s.view.EnableControls(true);
}

} // namespace veriz
