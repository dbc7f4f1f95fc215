/*
 * Drives opening, creating, saving and re-detecting configuration files through a shared Session,
 * which holds the state, prompts, view, live update and conflicts. A load runs in two halves.
 * readSettings checks for refusals, resets the document and sets the game folder and patch build.
 * It then hands version detection to getPatchVersion, whose last callback runs
 * finishReadingSettings, so the second half only follows detection. The Open, recent-file and
 * re-detect commands first offer to save changes through promptForSave. A load or re-detection
 * ends by enabling the view's controls again and emitting the document's loadFinished.
 */
#include "file_operations.h"

#include "config/cfg_import.h"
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

// Joins a path and its message text in the prompts built here, as two lines.
const QString crlf = QStringLiteral("\r\n");

// Shows the refusal as a critical box under the program title; each caller returns right after, so
// the document stays untouched.
void refuse(Session& s, const QString& text)
{
    s.prompts.tell(text, programTitle(), Prompts::Icon::Critical);
}

// Whether the file at `path` could be a configuration file: text, in
// section form or naming at least one switch the program knows.
bool mayBeConfiguration(const QString& path)
{
    // The whole file is read into memory to judge it, whatever its size.
    QFile file(path);
    // A file that cannot be read is reported when it is read.
    return !file.open(QIODevice::ReadOnly) || looksLikeConfiguration(file.readAll());
}

// The message that refuses to read the file at `path`, or an empty text.
QString refusalOf(const ProgramState& state, const QString& path, bool newFile)
{
    // Lower-cased only for the name tests, so NEWGRF.CFG is caught as well; the path itself stays
    // as given for the messages.
    const QString name = path.toLower();
    // The order of the tests decides which message wins. A running detection or download blocks
    // any file, GRF list names are refused even for a new file, and only an existing file is then
    // tested for being a file and for its content.
    if (state.doc.detecting)
        return state.uiText(Text::DetectingVersion);
    if (state.downloadRunning)
        return state.uiText(Text::BlockedByDownload);
    if (name.endsWith(QLatin1String("newgrf.cfg")) || name.endsWith(QLatin1String("newgrfw.cfg")))
        return state.uiText(Text::GrfListNotOpened);
    // A new file need not exist yet, so the existence and content tests below do not apply to it.
    if (newFile)
        return {};
    if (!QFileInfo(path).isFile())
        return path + crlf + state.uiText(Text::FileNotFound);
    if (!mayBeConfiguration(path))
        return QString(state.uiText(Text::NotAConfigurationFile)).replace(QLatin1String("%FN"), path);
    return {};
}

// A folder holding both builds keeps the one managed: the other executable is
// removed after telling the user, so the game cannot start the wrong one.
void removeOtherBuild(Session& s, const QString& otherExe, const QString& buildName)
{
    ProgramState& st = s.state;
    const QString path = findNoCase(st.doc.gameFolder, otherExe);
    if (!QFileInfo::exists(path))
        return;
    // The message is the full path, a blank line, the removal text and the build name, e.g. " (DOS
    // ZRVPatch)".
    s.prompts.tell(st.doc.gameFolder + otherExe + crlf + crlf + st.uiText(Text::IncompatiblePatchRemoved) + buildName,
        programTitle(), Prompts::Icon::Information);
    // The user is told before the removal is tried, so the message also appears when the removal
    // then fails.
    if (!QFile::remove(path))
        st.err.raise(ErrPathAccess, QStringLiteral("Cannot delete ") + path);
}

// Only a Windows or DOS build sets the executable and the GRF list name. Any other result leaves
// patchExe at "---", as forgetLoadedFile set it, and leaves grfListName as it was.
void choosePatchBuild(Session& s)
{
    ProgramState& st = s.state;
    st.doc.patchBuild = patchBuildOfFolder(st.doc.gameFolder);
    // Each stage of the load calls reportError with its own tag, ReadSettings-1 to ReadSettings-4.
    reportError(st, s.prompts, QStringLiteral("ReadSettings-1"));
    if (st.doc.patchBuild == PatchBuild::Windows) {
        st.doc.patchExe = findNoCase(st.doc.gameFolder, QStringLiteral("zrvpatchw.exe"));
        st.doc.grfListName = QStringLiteral("newgrfw.cfg");
        removeOtherBuild(s, QStringLiteral("zrvpatch.exe"), QStringLiteral(" (DOS ZRVPatch)"));
    } else if (st.doc.patchBuild == PatchBuild::Dos) {
        st.doc.patchExe = findNoCase(st.doc.gameFolder, QStringLiteral("zrvpatch.exe"));
        st.doc.grfListName = QStringLiteral("newgrf.cfg");
        removeOtherBuild(s, QStringLiteral("zrvpatchw.exe"), QStringLiteral(" (Windows ZRVPatch)"));
    }
    // The view is told in every case, including when no build was found.
    s.view.patchKindChanged();
}

void runDailyUpdateChecks(Session& s)
{
    const ProgramState& st = s.state;
    // autoLiveUpdate selects the checks. 0 runs none, 1 patch releases only, 2 this program only,
    // 3 both; any other value matches neither test below.
    const quint8 autoLu = st.settings.autoLiveUpdate;
    if (autoLu == 0 || QFileInfo::exists(st.folders.patchUpdateFile()))
        return;
    // Dates are compared as short-format text in the system locale. A check is skipped when its
    // stored date text equals today's text.
    const QString today = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    if ((autoLu == 2 || autoLu == 3) && today != st.settings.lastVerizCheckDate)
        s.liveUpdate.checkSelfUpdate();
    if ((autoLu == 1 || autoLu == 3) && today != st.settings.lastCheckDate)
        s.liveUpdate.checkPatchUpdate();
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
    // "---" remains the executable when choosePatchBuild finds neither build.
    doc.patchExe = QStringLiteral("---");
    doc.grfList.clear();
}

} // namespace

void readSettings(Session& s, const QString& path, bool newFile)
{
    ProgramState& st = s.state;
    // A refused file leaves the file open before (or the welcome page) as it was.
    if (const QString refusal = refusalOf(st, path, newFile); !refusal.isEmpty()) {
        refuse(s, refusal);
        return;
    }
    // From here the load is committed. The current file is set first because updateRecentList
    // reads it.
    st.doc.currentFile = path;
    s.view.enableControls(false);
    forgetLoadedFile(st.doc);
    s.view.updateVersionDisplay();
    // updateRecentList only takes a path that exists as a file, so a new file not yet on disk
    // stays off the list.
    updateRecentList(st);
    s.view.recentFilesChanged();
    s.view.showLoadedFile();

    // The folder names below are appended directly to gameFolder, with no separator put before
    // them.
    st.doc.gameFolder = folderOf(st.doc.currentFile);
    st.doc.newgrfFolder = st.doc.gameFolder + QStringLiteral("newgrf") + folderSeparator();
    st.doc.switchFilePath = st.doc.gameFolder + QStringLiteral("switches.xml");
    deleteFileIfExists(st.doc.switchFilePath + QStringLiteral(".old"));
    choosePatchBuild(s);

    checkSoftware(st.doc, st.lang, st.store, s.conflicts);
    // The rest of the load is handed over as the last callback. newFile is captured by value,
    // because this call may have returned before that callback runs.
    getPatchVersion(
        st, s.prompts, s.view, false, [&s] { return s.liveUpdate.fetchSubstituteDefinitions(); },
        [&s, newFile] { finishReadingSettings(s, newFile); });
}

void finishReadingSettings(Session& s, bool newFile)
{
    ProgramState& st = s.state;
    // A new file is never counted as imported. An existing file is imported when
    // isConfiguratorFile says it is not in the program's own form.
    st.doc.importedFile = !newFile && !isConfiguratorFile(st.doc.currentFile);
    std::optional<ProfileFile> cfg;
    // A new file is not read, so cfg stays empty and readCFG is skipped.
    if (!newFile)
        cfg = readConfiguration(st, s.prompts);
    reportError(st, s.prompts, QStringLiteral("ReadSettings-2"));

    if (cfg)
        readCFG(st, s.prompts, *cfg);
    reportError(st, s.prompts, QStringLiteral("ReadSettings-3"));

    // The GRF list is read for a new file too.
    readGrfList(st.doc, st.folders.temp, st.err);
    runDailyUpdateChecks(s);

    s.view.enableControls(true);
    // Each load starts as not saved since loading.
    st.doc.savedSinceLoad = false;
    QString loaded = st.uiText(Text::LoadedSettingsFrom);
    s.view.setStatusBar(loaded.replace(QLatin1String("%FN"), st.doc.currentFile));
    reportError(st, s.prompts, QStringLiteral("ReadSettings-4"));
    // loadFinished comes last, after the controls are enabled again and the status bar is set.
    Q_EMIT st.doc.loadFinished();
}

void saveSettings(Session& s)
{
    if (s.state.downloadRunning) {
        refuse(s, s.state.uiText(Text::BlockedByDownload));
        return;
    }
    // The controls are disabled only while the file is written.
    s.view.enableControls(false);
    const QString keptOriginal = saveSettingsFile(s.state, s.prompts);
    s.view.enableControls(true);
    // saveSettingsFile gives the name of a kept original file, or empty text; only a kept file
    // changes the status bar.
    if (!keptOriginal.isEmpty())
        s.view.setStatusBar(
            QString(s.state.uiText(Text::OriginalFileKept)).replace(QLatin1String("%FN"), keptOriginal));
}

void saveSettingsAs(Session& s)
{
    ProgramState& st = s.state;
    if (st.downloadRunning) {
        refuse(s, st.uiText(Text::BlockedByDownload));
        return;
    }
    Prompts::FileDialog d;
    d.title = st.uiText(Text::SaveAs);
    d.filter = QStringLiteral("ZRVPatch config files (CFG)|*.cfg");
    d.initialFolder = folderOf(st.doc.currentFile);
    d.initialName = fileNameOf(st.doc.currentFile);
    // Empty text after trimming means the dialog was cancelled.
    QString answer = s.prompts.saveFileName(d).trimmed();
    if (answer.isEmpty())
        return;
    // The extension test ignores case, so "A.CFG" stays as it is and "a.txt" becomes "a.txt.cfg".
    if (answer.right(4).toLower() != QLatin1String(".cfg"))
        answer += QStringLiteral(".cfg");
    // currentFile changes before saving, so saveSettings writes under the new name, and
    // importedFile is judged from that name.
    st.doc.currentFile = answer;
    st.doc.importedFile = !isConfiguratorFile(st.doc.currentFile);
    saveSettings(s);
    // The recent list is updated after the save because it only accepts a file that exists.
    updateRecentList(st);
    s.view.recentFilesChanged();
}

void updateRecentList(ProgramState& state)
{
    auto& recent = state.settings.recentFiles;
    // Only two entries are kept. Loading A with the list [B, C] gives [A, B] and drops C. Nothing
    // changes when the file does not exist or is already first.
    if (!QFileInfo(state.doc.currentFile).isFile() || state.doc.currentFile == recent[0])
        return;
    // Paths keep their letter case: on a case-sensitive file system a
    // lower-cased path would name a file that does not exist.
    recent[1] = recent[0];
    recent[0] = state.doc.currentFile;
    // Two spellings of one file, compared through QFileInfo, leave a single entry with an empty
    // second slot.
    if (QFileInfo(recent[0]) == QFileInfo(recent[1]))
        recent[1].clear();
    state.store.save(SettingKey::Recent1, recent[0]);
    state.store.save(SettingKey::Recent2, recent[1]);
}

void openSettingsFile(Session& s)
{
    ProgramState& st = s.state;
    // Either a detection or a download blocks the command; when both run, the detection message is
    // shown.
    if (st.doc.detecting || st.downloadRunning) {
        refuse(s, st.uiText(st.doc.detecting ? Text::DetectingVersion : Text::BlockedByDownload));
        return;
    }
    // A false answer from promptForSave stops the command. Its save callback is saveSettings.
    if (!promptForSave(
            st, s.prompts, false, false, [&s] { saveSettings(s); }, nullptr))
        return;
    // With no file loaded yet, the dialog starts in the program folder, and that folder also
    // becomes gameFolder.
    if (st.doc.gameFolder.isEmpty())
        st.doc.gameFolder = st.folders.program;
    Prompts::FileDialog d;
    d.title = st.uiText(Text::OpenSettingsFileTitle);
    d.filter = QStringLiteral("ZRVPatch config files (*.cfg)|*.cfg");
    d.initialFolder = st.doc.gameFolder;
    const QString answer = s.prompts.openFileName(d);
    if (isBlank(answer))
        return;
    // Any path containing "newgrf" in any case is refused, including one that only passes through
    // a folder such as NewGRF_Sets.
    if (answer.contains(QLatin1String("newgrf"), Qt::CaseInsensitive)) {
        refuse(s, st.uiText(Text::GrfListNotOpened));
        return;
    }
    // The last nine characters are compared without case, so both "SOUND.CFG" and "mysound.cfg"
    // are refused.
    if (answer.right(9).toLower() == QLatin1String("sound.cfg")) {
        refuse(s, st.uiText(Text::SoundSettingsNotOpened));
        return;
    }
    readSettings(s, answer, false);
}

void openRecentFile(Session& s, int index)
{
    if (!promptForSave(
            s.state, s.prompts, false, false, [&s] { saveSettings(s); }, nullptr))
        return;
    // An empty entry reaches refusalOf, which refuses it as not found.
    readSettings(s, s.state.settings.recentFiles.at(static_cast<size_t>(index)), false);
}

void createSettingsFile(Session& s)
{
    ProgramState& st = s.state;
    const QString picked = s.prompts.browseForFolder(st.uiText(Text::SelectGameFolder));
    if (picked.isEmpty())
        return;
    const QString sep(folderSeparator());
    st.doc.gameFolder = withTrailingSeparator(picked);
    // A result ending in two separators is refused. gameFolder then becomes the lone separator,
    // which the next test treats as a stop. A picked root folder such as "/" also stops there,
    // without a message.
    if (st.doc.gameFolder.endsWith(sep + sep)) {
        refuse(s, st.uiText(Text::InvalidFolder));
        st.doc.gameFolder = sep;
    }
    if (st.doc.gameFolder == sep)
        return;
    const QString path = st.doc.gameFolder + QStringLiteral("zrvpatch.cfg");
    // When neither patch executable is in the folder, the user must confirm; any answer but Yes
    // stops.
    if (!existsNoCase(st.doc.gameFolder, QStringLiteral("zrvpatchw.exe"))
        && !existsNoCase(st.doc.gameFolder, QStringLiteral("zrvpatch.exe"))) {
        const Prompts::Message ask{st.uiText(Text::CreateWithoutPatchQuestion), st.uiText(Text::PatchNotFound),
            Prompts::Icon::Question, Prompts::Buttons::YesNo, 0};
        if (s.prompts.message(ask) != Prompts::Answer::Yes)
            return;
    }
    readSettings(s, path, true);
}

void redetectPatchVersion(Session& s)
{
    ProgramState& st = s.state;
    if (!promptForSave(
            st, s.prompts, false, false, [&s] { saveSettings(s); }, nullptr))
        return;
    getPatchVersion(
        st, s.prompts, s.view, true, [&s] { return s.liveUpdate.fetchSubstituteDefinitions(); },
        [&s] {
            ProgramState& state = s.state;
            // Switch values are read again only for an existing file in the program's own form; an
            // imported or unsaved file keeps the values in the document.
            if (QFileInfo(state.doc.currentFile).isFile() && isConfiguratorFile(state.doc.currentFile))
                readCFG(state, s.prompts, readConfiguration(state, s.prompts));
            s.view.enableControls(true);
            Q_EMIT state.doc.loadFinished();
        });
}

} // namespace veriz
