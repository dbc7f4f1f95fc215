#include "switch_popup_menu.h"

#include "config/config_document.h"
#include "config/settings_store.h"
#include "i18n/language.h"
#include "editing/switch_commands.h"
#include "editing/value_panel.h"
#include "editing/wiki_links.h"
#include "platform/prompts.h"

#include <QFileInfo>
#include <QMenu>

namespace veriz {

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
    m_rmnuShortInfo = m_menu->addAction(QString());
    m_rmnuShortInfo->setObjectName(QStringLiteral("rmnuShortInfo"));
    m_rmnuOnlineInfo = m_menu->addAction(QString());
    m_rmnuOnlineInfo->setObjectName(QStringLiteral("rmnuOnlineInfo"));
    m_menu->addSeparator();
    m_rmnuUseDefault = m_menu->addAction(QString());
    m_rmnuUseDefault->setObjectName(QStringLiteral("rmnuUseDefault"));
    connect(m_rmnuShortInfo, &QAction::triggered, this, &SwitchPopupMenu::onShortInfo);
    connect(m_rmnuOnlineInfo, &QAction::triggered, this, &SwitchPopupMenu::onOnlineInfo);
    connect(m_rmnuUseDefault, &QAction::triggered, this, &SwitchPopupMenu::onUseDefault);
    retranslate();
}

void SwitchPopupMenu::retranslate()
{
    m_rmnuShortInfo->setText(m_lang.UiText(Text::ViewShortDescription));
    m_rmnuOnlineInfo->setText(m_lang.UiText(Text::ViewOnlineInfo));
    m_rmnuUseDefault->setText(m_lang.UiText(Text::UseDefault));
}

void SwitchPopupMenu::popup(int index, const QPoint& globalPos)
{
    m_index = index;
    if (!hasSwitch())
        return;
    m_rmnuUseDefault->setEnabled(QFileInfo::exists(m_doc.switchFilePath));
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
    m_prompts.tell(s.Caption, s.Name, Prompts::Icon::Information);
}

void SwitchPopupMenu::onOnlineInfo()
{
    if (!hasSwitch())
        return;
    const QString name = m_doc.switches[m_index].Name;
    const QString manpage = GetSwitchAttribute(m_commands.lookup(), m_doc.switchFilePath, name, QStringLiteral("manpage"));
    m_prompts.openUrl(OnlineInfoUrl(m_store, name, manpage));
}

void SwitchPopupMenu::onUseDefault()
{
    if (!hasSwitch())
        return;
    if (m_commands.UseDefaultSetting(m_index) && m_panel && m_panel->editedSwitch() == m_index) {
        m_panel->SetSwitchValue();
        m_panel->ShowSwitchStatus();
    }
}

} // namespace veriz
