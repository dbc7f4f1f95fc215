/*
 * Maps the control panel's choices to the game's registry values and back. Reading takes the
 * queried key, fills gaps from the 64-bit view, checks each number against its range, and raises
 * the first problem in the ErrorTrap, stopping there. Writing converts the folder to a Windows
 * path and writes every value, telling the user about each one that fails. One table expands each
 * display mode into several registry numbers, and the same mode number picks the description lines
 * the panel shows.
 */
#include "game_settings.h"

#include "i18n/language.h"
#include "platform/error_trap.h"
#include "platform/prompts.h"
#include "wine_registry.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <limits>

namespace veriz {

namespace {

// One row per display mode, indexed by mode number. Its row supplies the values written beside
// DisplayModeNumber, so the rows and DisplayModeCount must agree.
constexpr std::array<DisplayModeValues, DisplayModeCount> modeTable{{
    {1, 0, 1, 1},
    {1, 0, 0, 1},
    {0, 1, 1, 1},
    {0, 1, 0, 1},
    {0, 1, 0, 2},
}};

// "C:\..." or "\\server\...": already a Windows path.
bool isWindowsPath(const QString& path)
{
    // Matches a drive letter followed by a backslash, or a leading double backslash. "C:/games" or
    // a bare "C:" does not count as Windows form.
    static const QRegularExpression windowsForm(QStringLiteral("^([A-Za-z]:\\\\|\\\\\\\\)"));
    return windowsForm.match(path).hasMatch();
}

void raiseUnreadable(ErrorTrap& err)
{
    err.raise(ErrApplication, QStringLiteral("Unsupported value type or key not found"));
}

// A number the panel shows, from a DWORD or from a text holding a number.
bool readNumber(const RegistryValue* value, int last, int& number, ErrorTrap& err)
{
    if (value == nullptr || (value->type != RegistryValue::Type::Dword && value->type != RegistryValue::Type::String)) {
        raiseUnreadable(err);
        return false;
    }
    // A DWORD's stored number is used directly. A string is trimmed and parsed, so " 3 " reads as
    // 3 while "3a" is a type mismatch.
    qint64 read = value->number;
    if (value->type == RegistryValue::Type::String) {
        bool ok = false;
        read = value->text.trimmed().toLongLong(&ok);
        if (!ok) {
            err.raise(ErrTypeMismatch, QStringLiteral("Type mismatch"));
            return false;
        }
    }
    // Accepts 0 to last inclusive, e.g. with last = 4, 4 passes and 5 fails. Checking as 64-bit
    // before narrowing stops a huge value from wrapping into range.
    if (read < 0 || read > last) {
        err.raise(ErrInvalidPropertyValue, QStringLiteral("Invalid property value"));
        return false;
    }
    number = static_cast<int>(read);
    return true;
}

} // namespace

DisplayModeValues displayModeValues(int mode)
{
    // at() throws std::out_of_range for a mode outside the table rather than reading past it.
    return modeTable.at(static_cast<size_t>(mode));
}

QList<Text> displayModeDescription(int mode)
{
    // Modes 0 and 1 are windowed and 2 to 4 fullscreen; modes 0 and 2 use the Windows pointer. For
    // example, mode 3 gives the fullscreen, game pointer and animated pointer lines.
    const bool windowed = mode <= 1;
    const bool windowsPointer = mode == 0 || mode == 2;
    QList<Text> lines{windowed ? Text::DesktopWindowDisplay : Text::FullscreenDisplay,
        windowsPointer ? Text::WindowsMousePointer : Text::GameMousePointer,
        windowsPointer ? Text::WindowsPointerResponsive : Text::GamePointerAnimated};
    // Only mode 4 adds the fourth line.
    if (mode == 4)
        lines.append(Text::CleanScreenUpdate);
    return lines;
}

GameSettings optimalSettings(const GameSettings& current)
{
    GameSettings optimal = current;
    // Only display, music and safe mode change; the folder is kept.
    optimal.displayMode = 3;
    optimal.midiType = 2;
    optimal.safeMode = false;
    return optimal;
}

GameSettings defaultGameSettings(const QString& gameFolder)
{
    // The default display mode is 4, unlike the optimal 3; the music choice 2 is the same.
    return GameSettings{4, 2, false, gameFolder};
}

QList<GameRegistryValue> gameRegistryValues(const GameSettings& settings, const QString& windowsFolder)
{
    const DisplayModeValues mode = displayModeValues(settings.displayMode);
    auto number = [](int n) { return static_cast<quint32>(n); };
    // Every entry is a DWORD except HDPath, the only text, which write treats specially.
    return {
        {QStringLiteral("DisplayModeNumber"), number(settings.displayMode)},
        {QStringLiteral("ForceDIBSection"), mode.forceDibSection},
        {QStringLiteral("Fullscreen"), mode.fullscreen},
        {QStringLiteral("HDPath"), windowsFolder},
        {QStringLiteral("Installed"), 3u},
        {QStringLiteral("Language"), 0u},
        {QStringLiteral("MidiType"), number(settings.midiType)},
        {QStringLiteral("MousePointer"), mode.mousePointer},
        {QStringLiteral("RetraceSync"), 0u},
        {QStringLiteral("SafeMode"), settings.safeMode ? 1u : 0u},
        {QStringLiteral("UpdateMode"), mode.updateMode},
    };
}

GameRegistry::GameRegistry(const WineRegistry& registry, Prompts& prompts, const LanguageState& lang)
    : m_registry(registry)
    , m_prompts(prompts)
    , m_lang(lang)
{
}

void GameRegistry::tellFailure(const QString& what) const
{
    // what is appended straight after the translated text, so the translation must supply any
    // separator.
    m_prompts.tell(m_lang.uiText(Text::UnableToReadRegistryKey) + what, m_lang.uiText(Text::RegistryErrorTitle),
        Prompts::Icon::Critical);
}

void GameRegistry::read(GameSettings& settings, ErrorTrap& err) const
{
    const RegistryView view = m_registry.gameView();
    RegistryKeyRead key = m_registry.query(gameRegistryKey, view);
    // ran is false when the query itself did not run. The user is told, the error is raised, and
    // settings are left untouched.
    if (!key.ran) {
        tellFailure(gameRegistryKey);
        raiseUnreadable(err);
        return;
    }
    const QStringList names{QStringLiteral("DisplayModeNumber"), QStringLiteral("MidiType"), QStringLiteral("SafeMode"),
        QStringLiteral("HDPath")};
    const bool lacksAny = std::any_of(names.begin(), names.end(), [&key](const QString& n) { return !key.value(n); });
    // Only a 32-bit view with a value missing looks in the 64-bit view. Only names still absent
    // are added, so 32-bit values win.
    if (view == RegistryView::Bits32 && lacksAny) {
        // Values written by a 64-bit program land in the other view.
        for (const RegistryValue& v : m_registry.query(gameRegistryKey, RegistryView::Bits64).values)
            if (!key.value(v.name))
                key.values.append(v);
    }

    // The || stops at the first failing read, which has already raised. Later fields keep what was
    // passed in.
    if (!readNumber(key.value(names[0]), DisplayModeCount - 1, settings.displayMode, err)
        || !readNumber(key.value(names[1]), MidiTypeCount - 1, settings.midiType, err))
        return;
    int safeMode = 0;
    // SafeMode accepts any non-negative number, but only exactly 1 turns safe mode on. Any other
    // value, 0 or 2, leaves settings.safeMode as it was rather than setting false.
    if (!readNumber(key.value(names[2]), std::numeric_limits<int>::max(), safeMode, err))
        return;
    if (safeMode == 1)
        settings.safeMode = true;
    const RegistryValue* folder = key.value(names[3]);
    if (folder == nullptr || folder->type == RegistryValue::Type::Binary
        || folder->type == RegistryValue::Type::Other) {
        raiseUnreadable(err);
        return;
    }
    // A DWORD folder is kept as its decimal digits.
    if (folder->type == RegistryValue::Type::Dword) {
        settings.folder = QString::number(folder->number);
        return;
    }
    // A Windows path is turned into a Unix one. When that gives nothing, or the text was not in
    // Windows form, the stored text is shown as is.
    const QString linuxFolder = isWindowsPath(folder->text) ? m_registry.unixPath(folder->text) : QString();
    settings.folder = linuxFolder.isEmpty() ? folder->text : linuxFolder;
}

void GameRegistry::write(const GameSettings& settings) const
{
    QString windowsFolder = settings.folder;
    bool folderKnown = true;
    // An empty folder, or one already in Windows form, is written unchanged. A Unix path that
    // cannot be converted marks the folder unknown, so only HDPath is skipped and reported.
    if (!settings.folder.isEmpty() && !isWindowsPath(settings.folder)) {
        windowsFolder = m_registry.windowsPath(settings.folder);
        folderKnown = !windowsFolder.isEmpty();
    }
    const RegistryView view = m_registry.gameView();
    for (const GameRegistryValue& v : gameRegistryValues(settings, windowsFolder)) {
        bool written = false;
        // Each value is written on its own, so one failure does not stop the rest.
        if (const auto* number = std::get_if<quint32>(&v.data))
            written = m_registry.addDword(gameRegistryKey, v.name, *number, view);
        else
            written = folderKnown && m_registry.addString(gameRegistryKey, v.name, std::get<QString>(v.data), view);
        if (!written)
            tellFailure(v.name);
    }
}

} // namespace veriz
