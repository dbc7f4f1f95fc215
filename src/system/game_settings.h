#pragma once

#include "i18n/text_ids.h"

#include <QList>
#include <QString>
#include <variant>

namespace veriz {

class ErrorTrap;
class Prompts;
class WineRegistry;
struct LanguageState;

// The game's key below HKEY_LOCAL_MACHINE.
inline const QString gameRegistryKey = QStringLiteral("Software\\Pellmark\\Zarvella");

inline constexpr int DisplayModeCount = 5;
inline constexpr int MidiTypeCount = 4;

// What the control panel shows and writes of the game's settings.
struct GameSettings {
    int displayMode = 0; // 0 to 4: "Mode 1" to "Mode 5"
    int midiType = 0; // 0 no music, 1 General MIDI, 2 FM Synth / SoundBlaster, 3 SoundBlaster AWE32
    bool safeMode = false;
    QString folder; // the game's installation folder on this system

    bool operator==(const GameSettings&) const = default;
};

// The four values a display mode stands for.
struct DisplayModeValues {
    quint32 forceDibSection;
    quint32 fullscreen;
    quint32 mousePointer;
    quint32 updateMode;
};
DisplayModeValues displayModeValues(int mode);

// The lines describing a display mode.
QList<Text> displayModeDescription(int mode);

// "Load Optimal Settings": mode 4 with FM synthesis and safe mode off; the folder stays.
GameSettings optimalSettings(const GameSettings& current);
// What is written when the game's values cannot be read.
GameSettings defaultGameSettings(const QString& gameFolder);

// A value of the game's key, a REG_DWORD number or a REG_SZ text.
struct GameRegistryValue {
    QString name;
    std::variant<quint32, QString> data;
};
// Every value of the game's key in the order it is written; HDPath holds
// `windowsFolder`, the folder's Windows form.
QList<GameRegistryValue> gameRegistryValues(const GameSettings& settings, const QString& windowsFolder);

// The game's settings in a Wine prefix's registry. Reads the view the game
// sees and, in a 64-bit prefix, takes what it lacks from the other one;
// writes to the view the game sees.
class GameRegistry {
public:
    GameRegistry(const WineRegistry& registry, Prompts& prompts, const LanguageState& lang);

    // Reads the panel's values into `settings` in turn. The first value that
    // is missing or of another type than REG_SZ or REG_DWORD raises error
    // 1001 on `err` and ends the read; a number out of its range raises 380.
    // A key that the reg tool cannot reach is also told to the user.
    void read(GameSettings& settings, ErrorTrap& err) const;
    // Writes every value in order; one that cannot be written is told to the
    // user and the next one follows.
    void write(const GameSettings& settings) const;

private:
    void tellFailure(const QString& what) const;

    const WineRegistry& m_registry;
    Prompts& m_prompts;
    const LanguageState& m_lang;
};

} // namespace veriz
