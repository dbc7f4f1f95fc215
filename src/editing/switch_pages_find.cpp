#include "switch_pages.h"

#include "config/config_document.h"
#include "editing/page_colours.h"
#include "editing/switch_box.h"
#include "editing/switch_find.h"
#include "i18n/language.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

// The find box of the switch pages: the search, the match's page and place.
namespace veriz {

void SwitchPages::resetFind()
{
    m_findBox->clear();
    forgetMatch();
}

void SwitchPages::forgetMatch()
{
    m_findLabel->setText(m_lang.uiText(Text::FindHint));
    setFindTextColour(systemColour(QPalette::WindowText));
    setMatchBackground(m_findIndex, false);
    m_findIndex = -1;
}

void SwitchPages::setFindTextColour(const QColor& colour)
{
    setActiveColour(m_findBox, QPalette::Text, colour);
}

void SwitchPages::find(bool enter, bool backward)
{
    // The search walks the pages in order: page 1 to 5, then the switches on none.
    std::vector<int> order(m_boxes.size());
    for (size_t n = 0; n < order.size(); ++n)
        order[n] = static_cast<int>(n);
    const auto pageOf = [this](int i) {
        const int page = m_doc.switches[i].category;
        return page >= 1 && page <= 5 ? page : 6;
    };
    std::stable_sort(order.begin(), order.end(), [&pageOf](int a, int b) { return pageOf(a) < pageOf(b); });
    QStringList names;
    QStringList captions;
    int current = -1;
    for (size_t n = 0; n < order.size(); ++n) {
        const int i = order[n];
        names.append(m_doc.switches[i].name);
        captions.append(captionOf(i));
        if (i == m_findIndex)
            current = static_cast<int>(n);
    }
    const FindResult result = findSwitch(names, captions, m_findBox->text(), current, enter, backward);
    const int match = result.index < 0 ? -1 : order[static_cast<size_t>(result.index)];
    switch (result.outcome) {
    case FindResult::Outcome::Reset: forgetMatch(); break;
    // The label already tells the match, and how it was reached.
    case FindResult::Outcome::Kept: break;
    case FindResult::Outcome::NotFound:
        setMatchBackground(m_findIndex, false);
        m_findIndex = -1;
        m_findLabel->setText(m_lang.uiText(Text::NoMatches));
        setFindTextColour(QColor(255, 0, 0));
        break;
    case FindResult::Outcome::Found:
        setMatchBackground(m_findIndex, false);
        showMatch(match);
        if (result.wrapped)
            showMatchText(match, backward ? Text::FoundMatchFromLast : Text::FoundMatchFromFirst);
        break;
    }
}

void SwitchPages::showMatchText(int k, Text text)
{
    // The match by its caption as the page shows it, and its name.
    const QString caption = captionOf(k);
    const QString name = m_doc.switches[k].name;
    const QString shown
        = caption.compare(name, Qt::CaseInsensitive) == 0 ? name : caption + QStringLiteral(" (") + name + u')';
    m_findLabel->setText(QString(m_lang.uiText(text)).replace(QLatin1String("%VAL%"), shown));
}

void SwitchPages::showMatch(int k)
{
    m_findIndex = k;
    const SwitchInfo& s = m_doc.switches[k];
    showMatchText(k);
    setFindTextColour(systemColour(QPalette::WindowText));
    if (s.category >= 1 && s.category <= 5)
        Q_EMIT tabRequested(s.category - 1);

    // A match hidden on its page (or on none) leaves the columns where they are.
    const auto shownAt = std::find(m_shown.begin(), m_shown.end(), k);
    if (shownAt != m_shown.end())
        scrollIntoView(static_cast<size_t>(shownAt - m_shown.begin()));
    setMatchBackground(k, true);
    m_findBox->setFocus();
}

} // namespace veriz
