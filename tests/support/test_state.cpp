/*
 * Gives each test its own ProgramState over a settings file in a temporary directory, with the
 * built-in language texts loaded and its folders made below that directory, and waits for
 * documents that load in the background.
 */
#include "test_state.h"

#include "i18n/language.h"

#include <QDate>
#include <QDir>
#include <QLocale>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace veriz::test {

// Members are made in declared order, dir then store then state, so store can use dir and state
// can take store by reference.
TestState::TestState()
    : store(std::make_unique<SettingsStore>(dir.filePath(QStringLiteral("settings.ini"))))
    , state(std::make_unique<ProgramState>(*store))
{
    buildLanguageTable(state->lang, TextTable::builtIn());
    loadLanguageTexts(state->lang, TextTable::builtIn());
    state->folders.temp = folder(QStringLiteral("temp"));
    state->folders.program = folder(QStringLiteral("program"));
    state->folders.system = state->folders.program;
    // Checked for updates today already: a load starts no daily check, and
    // tests reach no site but their own.
    const QString today = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    state->settings.lastCheckDate = today;
    state->settings.lastVerizCheckDate = today;
}

QString TestState::folder(const QString& name) const
{
    const QString path = dir.filePath(name);
    QDir().mkpath(path);
    return path + u'/';
}

void loadAndWait(ConfigDocument& doc, const std::function<void()>& start)
{
    QSignalSpy loaded(&doc, &ConfigDocument::loadFinished);
    start();
    // The load may already have finished inside start; only a spy that caught no signal waits, for
    // up to 20 seconds.
    if (loaded.isEmpty()) {
        EXPECT_TRUE(loaded.wait(20000)) << "reading the file did not end";
    }
}

} // namespace veriz::test
