/*
 * Builds a QMenu with four actions and routes each one to a handler that acts on the switch index
 * stored by the last popup call, so popup must run before any item can do anything. Every handler
 * checks that index again against the current switch table, because the table can change after the
 * menu opens. Short info shows the description in an information box. Online info opens a URL
 * built from the stored settings and the switch's "manpage" attribute. Use default goes through
 * SwitchCommands, then refreshes the value panel when it shows the same switch.
 */
#include "switch_popup_menu.h"

#include "config/config_document.h"
#include "config/settings_store.h"
#include "editing/switch_commands.h"
#include "editing/switch_description.h"
#include "editing/value_panel.h"
#include "editing/wiki_links.h"
#include "i18n/language.h"
#include "platform/prompts.h"

#include <QFileInfo>
#include <QMenu>

namespace veriz {

// The QMenu is created with the parent widget as its parent, as this object is, so Qt deletes both
// with that widget.
SwitchPopupMenu::SwitchPopupMenu(const ConfigDocument& doc, const LanguageState& lang, const SettingsStore& store,
    Prompts& prompts, SwitchCommands& commands, ValuePanel* panel, QWidget* parent)
    : QObject(parent)
    , m_doc(doc)
    , m_lang(lang)
    , m_store(store)
    , m_prompts(prompts)
    , m_commands(commands)
    , m_panel(panel)
    , m_menu(new QMenu(parent))
{
    m_menu->setObjectName(QStringLiteral("mnuPopMenu"));
    // Captions start empty; retranslate at the end of the constructor fills them, so item texts
    // are set in one place only.
    m_shortInfoAction = m_menu->addAction(QString());
    m_shortInfoAction->setObjectName(QStringLiteral("rmnuShortInfo"));
    m_onlineInfoAction = m_menu->addAction(QString());
    m_onlineInfoAction->setObjectName(QStringLiteral("rmnuOnlineInfo"));
    m_editBitsAction = m_menu->addAction(QString());
    m_editBitsAction->setObjectName(QStringLiteral("rmnuEditBits"));
    m_menu->addSeparator();
    m_useDefaultAction = m_menu->addAction(QString());
    m_useDefaultAction->setObjectName(QStringLiteral("rmnuUseDefault"));
    connect(m_shortInfoAction, &QAction::triggered, this, &SwitchPopupMenu::onShortInfo);
    connect(m_onlineInfoAction, &QAction::triggered, this, &SwitchPopupMenu::onOnlineInfo);
    connect(m_useDefaultAction, &QAction::triggered, this, &SwitchPopupMenu::onUseDefault);
    // Edit bits has no handler of its own here: the lambda only re-emits the stored index, and
    // only while it still names a switch, leaving the editor to whoever connects to
    // editBitsRequested.
    connect(m_editBitsAction, &QAction::triggered, this, [this] {
        if (hasSwitch())
            Q_EMIT editBitsRequested(m_index);
    });
    retranslate();
}

void SwitchPopupMenu::retranslate()
{
    m_shortInfoAction->setText(m_lang.uiText(Text::ViewShortDescription));
    m_onlineInfoAction->setText(m_lang.uiText(Text::ViewOnlineInfo));
    m_useDefaultAction->setText(m_lang.uiText(Text::UseDefault));
    m_editBitsAction->setText(m_lang.uiText(Text::EditBits));
}

void SwitchPopupMenu::popup(int index, const QPoint& globalPos)
{
    // The index is stored before the range check, so an out-of-range index shows no menu and
    // leaves every handler doing nothing.
    m_index = index;
    if (!hasSwitch())
        return;
    // Use default reads the switch file, so the item is greyed out when that file is missing on
    // disk.
    m_useDefaultAction->setEnabled(QFileInfo::exists(m_doc.switchFilePath));
    // The bits of a ticked bit switch; ticking it opens the editor anyway.
    m_editBitsAction->setVisible(m_doc.switches[index].kind == KindBits);
    // Edit bits is listed for every bit switch but can be chosen only while that switch is ticked.
    m_editBitsAction->setEnabled(m_doc.switches.check(index));
    m_menu->popup(globalPos);
}

bool SwitchPopupMenu::hasSwitch() const
{
    return m_index >= 0 && m_index < m_doc.switches.size();
}

void SwitchPopupMenu::onShortInfo()
{
    if (!hasSwitch())
        return;
    const SwitchInfo& s = m_doc.switches[m_index];
    // The default value is looked up in the switch file through the command lookup and goes with
    // the record into the shown description.
    const QString defaultValue = getDefaultValue(m_commands.lookup(), m_doc.switchFilePath, s.name);
    m_prompts.tell(shownDescription(s, defaultValue), s.name, Prompts::Icon::Information);
}

void SwitchPopupMenu::onOnlineInfo()
{
    if (!hasSwitch())
        return;
    const QString name = m_doc.switches[m_index].name;
    const QString manpage
        = getSwitchAttribute(m_commands.lookup(), m_doc.switchFilePath, name, QStringLiteral("manpage"));
    m_prompts.openUrl(onlineInfoUrl(m_store, name, manpage));
}

void SwitchPopupMenu::onUseDefault()
{
    if (!hasSwitch())
        return;
    // The panel is refreshed only when useDefaultSetting reports success, a panel was given and
    // its last built switch is this one. The value is put in before the status so the status label
    // reads the new value.
    if (m_commands.useDefaultSetting(m_index) && m_panel && m_panel->editedSwitch() == m_index) {
        m_panel->setSwitchValue();
        m_panel->showSwitchStatus();
    }
}

} // namespace veriz
