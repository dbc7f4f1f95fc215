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
    state.folders.program = withTrailingSeparator(QDir::toNativeSeparators(programFolder));
    // The program's own folder holds what stands for the system components here.
    state.folders.system = state.folders.program;
    state.folders.temp = withTrailingSeparator(QDir::toNativeSeparators(tempFolder));
    QDir().mkpath(state.folders.temp);
    state.store.save(SettingKey::WinTempPath, state.folders.temp);
}

bool ChooseLanguage(ProgramState& state, const TextTable& table, const QString& systemLanguageName)
{
    state.lang.Charset = CharsetForCodePage(1252);
    BuildLanguageTable(state.lang, table);
    state.lang.LanguageName = state.settings.language;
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
    const QString& t = state.folders.temp;
    DeleteFileIfExists(t + QStringLiteral("grfupd.txt"));
    DeleteFileIfExists(state.folders.patchUpdateFile());
    DeleteFileIfExists(state.folders.nightlyUpdateFile());
    DeleteFileIfExists(state.folders.updateListFile());
    DeleteFileIfExists(state.folders.selfUpdaterFile());
    DeleteFileIfExists(t + QStringLiteral("veriz.exe.tmp"));
    DeleteFileIfExists(t + QStringLiteral("_newgrf.tmp"));
    DeleteFileIfExists(t + QStringLiteral("news.txt"));
}

} // namespace veriz
