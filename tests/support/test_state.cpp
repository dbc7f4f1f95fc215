#include "test_state.h"

#include "i18n/language.h"

#include <QDir>

namespace veriz::test {

TestState::TestState()
    : store(std::make_unique<SettingsStore>(dir.filePath(QStringLiteral("settings.ini"))))
    , state(std::make_unique<ProgramState>(*store))
{
    loadLanguageTexts(state->lang, TextTable::builtIn());
    state->folders.temp = folder(QStringLiteral("temp"));
    state->folders.program = folder(QStringLiteral("program"));
    state->folders.system = state->folders.program;
}

QString TestState::folder(const QString& name) const
{
    const QString path = dir.filePath(name);
    QDir().mkpath(path);
    return path + u'/';
}

} // namespace veriz::test
