#include "startup.h"

#include "config/settings_store.h"
#include "i18n/language.h"
#include "platform/file_routines.h"
#include "program_state.h"

#include <QDir>
#include <QStandardPaths>

namespace veriz {

QString DefaultTempFolder()
{
    return withTrailingSeparator(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
                                 + QStringLiteral("/veriz"));
}

void SetUpFolders(ProgramState& state, const QString& programFolder, const QString& tempFolder)
{
    state.ProgramFolder = withTrailingSeparator(QDir::toNativeSeparators(programFolder));
    // The program's own folder holds what stands for the system components here.
    state.SystemFolder = state.ProgramFolder;
    state.TempFolder = withTrailingSeparator(QDir::toNativeSeparators(tempFolder));
    QDir().mkpath(state.TempFolder);
    state.store.save(QStringLiteral("WinTempPath"), state.TempFolder);
}

bool ChooseLanguage(ProgramState& state, const TextTable& table, const QString& systemLanguageName)
{
    state.lang.Charset = CharsetForCodePage(1252);
    BuildLanguageTable(state.lang, table);
    state.lang.LanguageName = state.settings.Language;
    const bool firstRun = state.lang.LanguageName == QLatin1String("---");
    if (firstRun)
        DetectSystemLanguage(state.lang, QStringLiteral("ENGLISH"), systemLanguageName);
    else
        ChooseStoredLanguage(state.lang, state.lang.LanguageName);
    LoadLanguageTexts(state.lang, table);
    return firstRun;
}

void DeleteStartupLeftovers(const ProgramState& state)
{
    const QString& t = state.TempFolder;
    DeleteFileIfExists(t + QStringLiteral("grfupd.txt"));
    DeleteFileIfExists(state.patchUpdateFile());
    DeleteFileIfExists(state.nightlyUpdateFile());
    DeleteFileIfExists(state.updateListFile());
    DeleteFileIfExists(state.selfUpdaterFile());
    DeleteFileIfExists(t + QStringLiteral("veriz.exe.tmp"));
    DeleteFileIfExists(t + QStringLiteral("_newgrf.tmp"));
    DeleteFileIfExists(t + QStringLiteral("news.txt"));
}

} // namespace veriz
