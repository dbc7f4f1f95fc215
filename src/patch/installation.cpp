/*
 * Finds game and patch files in the game folder by name in any letter case, and from them decides
 * the patch build, the patch file's path and the installation window's texts. checkSoftware runs
 * its steps in a fixed order. First it says when no game file is there, then it asks for the build
 * when none is recorded or the recorded build's patch file is missing. The answer is written into
 * the document. Its result is measured before either window opens.
 */
#include "installation.h"

#include "config/config_document.h"
#include "config/web_links.h"
#include "i18n/language.h"
#include "platform/file_routines.h"
#include "platform/system_name.h"

#include <QFileInfo>

namespace veriz {

namespace {

bool present(const QString& folder, const char* name)
{
    return existsNoCase(folder, QString::fromLatin1(name));
}

ConflictTexts commonTexts(const LanguageState& lang, const SettingsStore& store)
{
    ConflictTexts t;
    t.caption = lang.uiText(Text::Warning);
    t.optDos = QStringLiteral("DOS ZRVPatch");
    t.optWin = QStringLiteral("Windows ZRVPatch");
    // "Recommended" is added to the Windows option only on Windows NT.
    if (isWindowsNT())
        t.optWin += u' ' + lang.uiText(Text::Recommended);
    t.cmdGetzrv = lang.uiText(Text::Download) + QStringLiteral(" ZRV");
    t.cmdOK = lang.uiText(Text::Ok);
    // The download address comes from the settings store.
    t.downloadLink = webLinkUrl(store, WebLink::GameDownload);
    return t;
}

} // namespace

PatchBuild patchBuildOfFolder(const QString& gameFolder)
{
    // Game files decide before patch files. For example, a folder holding both RuroZED.exe and
    // dida.exe is Windows, and a folder holding only zrvpatch.exe is DOS.
    if (present(gameFolder, GameFiles::WindowsGame))
        return PatchBuild::Windows;
    if (present(gameFolder, GameFiles::DosGame) || present(gameFolder, GameFiles::DosGameAlt))
        return PatchBuild::Dos;
    if (present(gameFolder, GameFiles::WindowsPatch))
        return PatchBuild::Windows;
    if (present(gameFolder, GameFiles::DosPatch))
        return PatchBuild::Dos;
    return PatchBuild::Undetermined;
}

QString patchExePath(const QString& gameFolder, PatchBuild build)
{
    switch (build) {
    // findNoCase gives the file's name as spelled on disk.
    case PatchBuild::Windows: return findNoCase(gameFolder, QString::fromLatin1(GameFiles::WindowsPatch));
    case PatchBuild::Dos: return findNoCase(gameFolder, QString::fromLatin1(GameFiles::DosPatch));
    case PatchBuild::Undetermined: break;
    }
    return {};
}

bool patchExePresent(const QString& patchExe)
{
    const QFileInfo exe(patchExe);
    // An empty or relative path, or a folder, counts as absent.
    return exe.isAbsolute() && exe.isFile();
}

ConflictTexts gameNotFoundTexts(const LanguageState& lang, const SettingsStore& store, const QString& gameFolder)
{
    ConflictTexts t = commonTexts(lang, store);
    // The third line puts the folder under its caption, after a line feed.
    t.lblMain = {lang.uiText(Text::GameNotFound), lang.uiText(Text::GameNotInFolder),
        lang.uiText(Text::CurrentGameFolder) + QStringLiteral("\n") + gameFolder};
    return t;
}

ConflictTexts chooseBuildTexts(const LanguageState& lang, const SettingsStore& store)
{
    ConflictTexts t = commonTexts(lang, store);
    t.lblMain = {lang.uiText(Text::NoPatchVersionFound), lang.uiText(Text::PatchNotFoundDownload),
        lang.uiText(Text::ChooseManagedBuild)};
    return t;
}

bool checkSoftware(ConfigDocument& doc, const LanguageState& lang, const SettingsStore& store, ConflictChooser& chooser)
{
    // This is measured before the windows, so a build chosen below does not change the result, and
    // doc.patchExe itself is not updated here.
    const bool found = patchExePresent(doc.patchExe);
    const QString& folder = doc.gameFolder;

    // The game-not-found window does not end the check; the build question can still follow.
    if (!present(folder, GameFiles::DosGame) && !present(folder, GameFiles::DosGameAlt)
        && !present(folder, GameFiles::WindowsGame))
        chooser.showGameNotFound(gameNotFoundTexts(lang, store, folder));

    // For example, a recorded Dos build without zrvpatch.exe in the folder counts as missing and
    // triggers the question.
    const bool buildMissing = doc.patchBuild == PatchBuild::Undetermined
        || (doc.patchBuild == PatchBuild::Dos && !present(folder, GameFiles::DosPatch))
        || (doc.patchBuild == PatchBuild::Windows && !present(folder, GameFiles::WindowsPatch));
    if (buildMissing) {
        // The DOS game in the folder suggests the DOS build.
        const PatchBuild preselected = present(folder, GameFiles::DosGame) ? PatchBuild::Dos : PatchBuild::Windows;
        // Closing the window without OK leaves doc.patchBuild as it was.
        if (const std::optional<PatchBuild> chosen = chooser.chooseBuild(chooseBuildTexts(lang, store), preselected))
            doc.patchBuild = *chosen;
    }
    return found;
}

} // namespace veriz
