#include "installation.h"

#include "app/error_report.h"
#include "app/program_state.h"
#include "app/web_links.h"
#include "platform/file_routines.h"

#include <QFileInfo>

namespace veriz {

namespace {

bool present(const QString& folder, const char* name)
{
    return ExistsNoCase(folder, QString::fromLatin1(name));
}

ConflictTexts commonTexts(const ProgramState& state)
{
    ConflictTexts t;
    t.caption = state.UiText(84);
    t.optDos = QStringLiteral("DOS ZRVPatch");
    t.optWin = QStringLiteral("Windows ZRVPatch");
    if (IsWindowsNT())
        t.optWin += u' ' + state.UiText(123);
    t.cmdGetzrv = state.UiText(166) + QStringLiteral(" ZRV");
    t.cmdOK = state.UiText(88);
    t.downloadLink = webLinkUrl(state.store, WebLink::GameDownload);
    return t;
}

} // namespace

quint8 PatchKindOfFolder(const QString& gameFolder)
{
    if (present(gameFolder, GameFiles::WindowsGame))
        return 1;
    if (present(gameFolder, GameFiles::DosGame) || present(gameFolder, GameFiles::DosGameAlt))
        return 2;
    if (present(gameFolder, GameFiles::WindowsPatch))
        return 1;
    if (present(gameFolder, GameFiles::DosPatch))
        return 2;
    return 0;
}

QString PatchExePath(const QString& gameFolder, quint8 patchKind)
{
    switch (patchKind) {
    case 1: return FindNoCase(gameFolder, QString::fromLatin1(GameFiles::WindowsPatch));
    case 2: return FindNoCase(gameFolder, QString::fromLatin1(GameFiles::DosPatch));
    default: return {};
    }
}

bool PatchExePresent(const ProgramState& state)
{
    const QFileInfo exe(state.PatchExe);
    return exe.isAbsolute() && exe.isFile();
}

ConflictTexts GameNotFoundTexts(const ProgramState& state)
{
    ConflictTexts t = commonTexts(state);
    t.lblMain = {state.UiText(239), state.UiText(258),
                 state.UiText(262) + QStringLiteral("\n") + state.GameFolder};
    return t;
}

ConflictTexts ChooseBuildTexts(const ProgramState& state)
{
    ConflictTexts t = commonTexts(state);
    t.lblMain = {state.UiText(122), state.UiText(319), state.UiText(321)};
    return t;
}

bool CheckSoftware(ProgramState& state, ConflictChooser& chooser)
{
    const bool found = PatchExePresent(state);
    const QString& folder = state.GameFolder;

    if (!present(folder, GameFiles::DosGame) && !present(folder, GameFiles::DosGameAlt)
        && !present(folder, GameFiles::WindowsGame))
        chooser.showGameNotFound(GameNotFoundTexts(state));

    const bool buildMissing = state.PatchKind == 0
        || (state.PatchKind == 2 && !present(folder, GameFiles::DosPatch))
        || (state.PatchKind == 1 && !present(folder, GameFiles::WindowsPatch));
    if (buildMissing) {
        // The DOS game in the folder suggests the DOS build.
        const quint8 preselected = present(folder, GameFiles::DosGame) ? 2 : 1;
        if (const std::optional<quint8> chosen = chooser.chooseBuild(ChooseBuildTexts(state), preselected))
            state.PatchKind = *chosen;
    }
    return found;
}

} // namespace veriz
