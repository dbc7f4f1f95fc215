/*
 * Runs the start-up steps on the shared ProgramState: it sets and records the folders, chooses and
 * loads the interface language, and removes files an earlier run left in the working folder.
 */
#include "startup.h"

#include "config/settings_store.h"
#include "i18n/language.h"
#include "platform/file_routines.h"
#include "program_state.h"

#include <QDir>
#include <QStandardPaths>

namespace veriz {

QString defaultTempFolder()
{
    return withTrailingSeparator(
        QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/veriz"));
}

void setUpFolders(ProgramState& state, const QString& programFolder, const QString& tempFolder)
{
    // Separators are made native first. The trailing separator lets file names be appended
    // directly, as deleteStartupLeftovers does.
    state.folders.program = withTrailingSeparator(QDir::toNativeSeparators(programFolder));
    // The program's own folder holds what stands for the system components here.
    state.folders.system = state.folders.program;
    state.folders.temp = withTrailingSeparator(QDir::toNativeSeparators(tempFolder));
    // mkpath also creates any missing parent folders, and does nothing when the folder already
    // exists.
    QDir().mkpath(state.folders.temp);
    state.store.save(SettingKey::WinTempPath, state.folders.temp);
}

bool chooseLanguage(ProgramState& state, const TextTable& table, const QString& systemLanguageName)
{
    state.lang.charset = charsetForCodePage(1252);
    buildLanguageTable(state.lang, table);
    state.lang.languageName = state.settings.language;
    // A stored language of "---" means none has been chosen yet, and the system language is
    // detected instead.
    const bool firstRun = state.lang.languageName == QLatin1String("---");
    if (firstRun)
        detectSystemLanguage(state.lang, QStringLiteral("ENGLISH"), systemLanguageName);
    else
        chooseStoredLanguage(state.lang, state.lang.languageName);
    // The texts are loaded only after the language name is settled, whichever way it was chosen.
    loadLanguageTexts(state.lang, table);
    return firstRun;
}

void deleteStartupLeftovers(const ProgramState& state)
{
    const QString& t = state.folders.temp;
    deleteFileIfExists(t + QStringLiteral("grfupd.txt"));
    deleteFileIfExists(state.folders.patchUpdateFile());
    deleteFileIfExists(state.folders.nightlyUpdateFile());
    deleteFileIfExists(state.folders.updateListFile());
    deleteFileIfExists(state.folders.selfUpdaterFile());
    deleteFileIfExists(t + QStringLiteral("veriz.exe.tmp"));
    deleteFileIfExists(t + QStringLiteral("_newgrf.tmp"));
    deleteFileIfExists(t + QStringLiteral("news.txt"));
}

} // namespace veriz
