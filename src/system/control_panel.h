#pragma once

#include "game_settings.h"

#include <QDialog>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;

namespace veriz {

class ErrorTrap;
class Prompts;
class WineRegistry;
struct LanguageState;

// Shows an error kept in the trap with the checkpoint's label.
using ErrorReporter = std::function<void(ErrorTrap&, const QString& label)>;

// The game's control panel: its display mode, music hardware, safe mode and
// installation folder, read from the game's registry key each time it opens
// and written back on OK. When they cannot be read it writes the defaults,
// reports and closes.
class ControlPanel : public QDialog {
    Q_OBJECT
public:
    // `gameFolder` is the folder written when the game's values cannot be read.
    ControlPanel(const LanguageState& lang, Prompts& prompts, const WineRegistry& registry, QString gameFolder,
        ErrorReporter report, QWidget* parent = nullptr);

    GameSettings shownSettings() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildFrames();
    void applyTexts();
    void activate();
    void showValues(const GameSettings& settings);
    void showDescription();
    void saveRegSettings();
    void onOk();
    void onReset();
    void onBrowse();

    const LanguageState& m_lang;
    Prompts& m_prompts;
    GameRegistry m_registry;
    QString m_gameFolder;
    ErrorReporter m_report;
    bool m_activated = false;

    QComboBox* m_displayModeBox = nullptr;
    QComboBox* m_midiTypeBox = nullptr;
    QCheckBox* m_safeModeBox = nullptr;
    QLineEdit* m_folderEdit = nullptr;
    // Captions 1 to 9 (0 unused): frame titles, the mode's description, hints.
    std::array<QLabel*, 10> m_captions{};
    // The separators under the description's four lines.
    std::array<QFrame*, 4> m_descriptionLines{};
};

// What the panel needs from the program.
struct ControlPanelContext {
    const LanguageState& lang;
    Prompts& prompts;
    QString winePrefix; // the prefix the game runs in
    QString gameFolder;
    ErrorReporter report;
};
// Shows the panel modally, or tells the user that Wine is missing.
void openControlPanel(const ControlPanelContext& context, QWidget* owner);

} // namespace veriz
