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
    return ExistsNoCase(folder, QString::fromLatin1(name));
}

ConflictTexts commonTexts(const LanguageState& lang, const SettingsStore& store)
{
    ConflictTexts t;
    t.caption = lang.UiText(Text::Warning);
    t.optDos = QStringLiteral("DOS ZRVPatch");
    t.optWin = QStringLiteral("Windows ZRVPatch");
    if (IsWindowsNT())
        t.optWin += u' ' + lang.UiText(Text::Recommended);
    t.cmdGetzrv = lang.UiText(Text::Download) + QStringLiteral(" ZRV");
    t.cmdOK = lang.UiText(Text::Ok);
    t.downloadLink = webLinkUrl(store, WebLink::GameDownload);
    return t;
}

} // namespace

PatchBuild PatchBuildOfFolder(const QString& gameFolder)
{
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

QString PatchExePath(const QString& gameFolder, PatchBuild build)
{
    switch (build) {
    case PatchBuild::Windows: return FindNoCase(gameFolder, QString::fromLatin1(GameFiles::WindowsPatch));
    case PatchBuild::Dos: return FindNoCase(gameFolder, QString::fromLatin1(GameFiles::DosPatch));
    case PatchBuild::Undetermined: break;
    }
    return {};
}

bool PatchExePresent(const QString& patchExe)
{
    const QFileInfo exe(patchExe);
    return exe.isAbsolute() && exe.isFile();
}

ConflictTexts GameNotFoundTexts(const LanguageState& lang, const SettingsStore& store, const QString& gameFolder)
{
    ConflictTexts t = commonTexts(lang, store);
    t.lblMain = {lang.UiText(Text::GameNotFound), lang.UiText(Text::GameNotInFolder), lang.UiText(Text::CurrentGameFolder) + QStringLiteral("\n") + gameFolder};
    return t;
}

ConflictTexts ChooseBuildTexts(const LanguageState& lang, const SettingsStore& store)
{
    ConflictTexts t = commonTexts(lang, store);
    t.lblMain = {lang.UiText(Text::NoPatchVersionFound), lang.UiText(Text::PatchNotFoundDownload), lang.UiText(Text::ChooseManagedBuild)};
    return t;
}

bool CheckSoftware(ConfigDocument& doc, const LanguageState& lang, const SettingsStore& store, ConflictChooser& chooser)
{
    const bool found = PatchExePresent(doc.patchExe);
    const QString& folder = doc.gameFolder;

    if (!present(folder, GameFiles::DosGame) && !present(folder, GameFiles::DosGameAlt)
        && !present(folder, GameFiles::WindowsGame))
        chooser.showGameNotFound(GameNotFoundTexts(lang, store, folder));

    const bool buildMissing = doc.patchBuild == PatchBuild::Undetermined
        || (doc.patchBuild == PatchBuild::Dos && !present(folder, GameFiles::DosPatch))
        || (doc.patchBuild == PatchBuild::Windows && !present(folder, GameFiles::WindowsPatch));
    if (buildMissing) {
        // The DOS game in the folder suggests the DOS build.
        const PatchBuild preselected = present(folder, GameFiles::DosGame) ? PatchBuild::Dos : PatchBuild::Windows;
        if (const std::optional<PatchBuild> chosen = chooser.chooseBuild(ChooseBuildTexts(lang, store), preselected))
            doc.patchBuild = *chosen;
    }
    return found;
}

} // namespace veriz
