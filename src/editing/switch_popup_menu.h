#pragma once

#include <QObject>
#include <QPoint>

class QAction;
class QMenu;
class QWidget;

namespace veriz {

class ConfigDocument;
class Prompts;
class SettingsStore;
class SwitchCommands;
class ValuePanel;
struct LanguageState;

// The pop-up menu of a switch (`mnuPopMenu`), opened by a right click on its
// box on the switch pages or on the value panel's copy of it: the switch's
// short description, its page in the patch wiki, the bit editor of a bit
// switch, and its default state and value.
class SwitchPopupMenu : public QObject {
    Q_OBJECT
public:
    // `panel` is refreshed when "use default" changes the switch it shows.
    SwitchPopupMenu(const ConfigDocument& doc, const LanguageState& lang, const SettingsStore& store, Prompts& prompts,
        SwitchCommands& commands, ValuePanel* panel, QWidget* parent);

    // Opens the menu for switch `index` at a point on the screen.
    void popup(int index, const QPoint& globalPos);
    // Takes the item texts from the current language.
    void retranslate();

    QMenu* menu() const { return m_menu; }

Q_SIGNALS:
    // "Edit bits..." was chosen for this bit switch.
    void editBitsRequested(int index);

private:
    void onShortInfo();
    void onOnlineInfo();
    void onUseDefault();
    bool hasSwitch() const;

    const ConfigDocument& m_doc;
    const LanguageState& m_lang;
    const SettingsStore& m_store;
    Prompts& m_prompts;
    SwitchCommands& m_commands;
    ValuePanel* m_panel;
    QMenu* m_menu;
    QAction* m_shortInfoAction;
    QAction* m_onlineInfoAction;
    QAction* m_useDefaultAction;
    QAction* m_editBitsAction;
    int m_index = -1;
};

} // namespace veriz
