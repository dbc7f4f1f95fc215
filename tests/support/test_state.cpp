#include "test_state.h"

#include "i18n/language.h"

#include <QDir>

namespace veriz::test {

TestState::TestState()
    : store(std::make_unique<SettingsStore>(dir.filePath(QStringLiteral("settings.ini"))))
    , state(std::make_unique<ProgramState>(*store))
{
    LoadLanguageTexts(state->lang, TextTable::builtIn());
    state->TempFolder = folder(QStringLiteral("temp"));
    state->ProgramFolder = folder(QStringLiteral("program"));
    state->SystemFolder = state->ProgramFolder;
}

QString TestState::folder(const QString& name) const
{
    const QString path = dir.filePath(name);
    QDir().mkpath(path);
    return path + u'/';
}

} // namespace veriz::test
