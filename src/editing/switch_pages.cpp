#include "switch_pages.h"

#include "config/app_settings.h"
#include "config/config_document.h"
#include "i18n/language.h"
#include "editing/display_names.h"
#include "editing/page_icons.h"
#include "editing/switch_find.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QVBoxLayout>

namespace veriz {

namespace {

constexpr char IndexProperty[] = "switchIndex";

QColor systemColour(QPalette::ColorRole role)
{
    return QApplication::palette().color(QPalette::Active, role);
}

// Sets a colour for the enabled look only, so a disabled box still looks disabled.
void setActiveColour(QWidget* w, QPalette::ColorRole role, const QColor& colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Active, role, colour);
    p.setColor(QPalette::Inactive, role, colour);
    w->setPalette(p);
}

} // namespace

SwitchPages::SwitchPages(ConfigDocument& doc, const LanguageState& lang, const AppSettings& settings, QWidget* parent)
    : QWidget(parent)
    , m_doc(doc)
    , m_lang(lang)
    , m_settings(settings)
    , m_geometry(PageGeometryFor(logicalDpiX()))
{
    setObjectName(QStringLiteral("picOptions4"));
    const qreal dpr = devicePixelRatioF();
    const int iconSize = m_geometry.top - 2 * m_geometry.margin;
    for (int k = 0; k < 4; ++k)
        m_icons[static_cast<size_t>(k)] = headerIcon(k, iconSize, dpr);

    // The boxes live in a viewport of their own, so columns scrolled out of
    // it are cut off.
    m_viewport = new QWidget(this);
    m_viewport->setObjectName(QStringLiteral("picSwitches"));
    m_viewport->setMinimumSize(m_geometry.minimumWidth(), m_geometry.minimumHeight());
    m_viewport->setMouseTracking(true);
    m_viewport->installEventFilter(this);
    buildHeader();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_viewport, 1);
    layout->addWidget(buildFindBar());

    connect(&m_doc.switches, &SwitchTable::rebuilt, this, &SwitchPages::onTableRebuilt);
    connect(&m_doc.switches, &SwitchTable::statesLoaded, this, &SwitchPages::onStatesLoaded);
    connect(&m_doc.switches, &SwitchTable::checkChanged, this, &SwitchPages::onCheckChanged);
    connect(&m_doc.switches, &SwitchTable::recordChanged, this, &SwitchPages::onRecordChanged);
    ResetFind();
}

void SwitchPages::buildHeader()
{
    const int iconSize = m_geometry.top - 2 * m_geometry.margin;
    m_imgTopIcon = new QLabel(m_viewport);
    m_imgTopIcon->setObjectName(QStringLiteral("imgTopIcon0"));
    m_imgTopIcon->setGeometry(m_geometry.margin, m_geometry.margin, iconSize, iconSize);

    QFont title = font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.4);
    // The shadow copy sits one pixel down and right, behind the title.
    m_lblTopShadow = new QLabel(m_viewport);
    m_lblTopShadow->setObjectName(QStringLiteral("lblTopShadow0"));
    m_lblTopShadow->setFont(title);
    setActiveColour(m_lblTopShadow, QPalette::WindowText, QColor(160, 160, 160));
    m_lblTop = new QLabel(m_viewport);
    m_lblTop->setObjectName(QStringLiteral("lblTop0"));
    m_lblTop->setFont(title);

    m_lblNoCat = new QLabel(m_viewport);
    m_lblNoCat->setObjectName(QStringLiteral("lblNoCat"));
    m_lblNoCat->setWordWrap(true);
    m_lblNoCat->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_lblNoCat->setGeometry(m_geometry.margin, m_geometry.top, m_geometry.minimumWidth() - 2 * m_geometry.margin,
                            4 * m_geometry.boxHeight);
    m_lblNoCat->hide();
}

QWidget* SwitchPages::buildFindBar()
{
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(m_geometry.margin, 0, m_geometry.margin, m_geometry.margin);

    const int iconSize = fontMetrics().height();
    m_imgFind = new QLabel(bar);
    m_imgFind->setObjectName(QStringLiteral("imgFind"));
    m_imgFind->setPixmap(findIcon(iconSize, devicePixelRatioF()));
    m_txtFind = new QLineEdit(bar);
    m_txtFind->setObjectName(QStringLiteral("txtFind"));
    m_txtFind->setToolTip(QStringLiteral("Press Enter to find switch."));
    m_txtFind->setFixedWidth(m_geometry.boxWidth);
    m_txtFind->installEventFilter(this);
    m_lblFind = new QLabel(bar);
    m_lblFind->setObjectName(QStringLiteral("lblFind"));

    m_cmdPrevious = new QPushButton(bar);
    m_cmdPrevious->setObjectName(QStringLiteral("cmdPrevious"));
    m_cmdPrevious->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    m_cmdPrevious->setEnabled(false);
    m_cmdNext = new QPushButton(bar);
    m_cmdNext->setObjectName(QStringLiteral("cmdNext"));
    m_cmdNext->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    m_cmdNext->setEnabled(false);
    connect(m_cmdPrevious, &QPushButton::clicked, this, &SwitchPages::onPrevious);
    connect(m_cmdNext, &QPushButton::clicked, this, &SwitchPages::onNext);

    row->addWidget(m_imgFind);
    row->addWidget(m_txtFind);
    row->addWidget(m_lblFind, 1);
    row->addWidget(m_cmdPrevious);
    row->addWidget(m_cmdNext);
    return bar;
}

QCheckBox* SwitchPages::check(int i) const
{
    if (i < 0 || i >= static_cast<int>(m_boxes.size()))
        return nullptr;
    return m_boxes[static_cast<size_t>(i)];
}

void SwitchPages::setCaption(int i, const QString& caption)
{
    if (QCheckBox* box = check(i)) {
        box->setText(caption);
        showWholeCaptionOnHover(box);
    }
}

void SwitchPages::showWholeCaptionOnHover(QCheckBox* box)
{
    // The column pitch is fixed, so a long caption is cut at the box's edge;
    // the tool tip then shows it whole.
    QStyleOptionButton option;
    option.initFrom(box);
    const int room = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box).width();
    box->setToolTip(box->fontMetrics().horizontalAdvance(box->text()) > room ? box->text() : QString());
}

void SwitchPages::onTableRebuilt()
{
    CreateSwitchesMain(m_doc.switches.isEmpty());
}

void SwitchPages::CreateSwitchesMain(bool clearOnly)
{
    m_cmdPrevious->setEnabled(false);
    m_cmdNext->setEnabled(false);
    Q_EMIT hideValueRequested();
    removeBoxes();
    if (clearOnly)
        return;

    const int count = m_doc.switches.size();
    m_boxes.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        m_boxes.push_back(createBox(i));
    showNoCat(m_doc.noCategories);
    ShowCategory(m_page);
}

void SwitchPages::removeBoxes()
{
    // Deleted later: this may run while one of the boxes is handling an event.
    for (QCheckBox* box : m_boxes) {
        box->hide();
        box->removeEventFilter(this);
        box->setParent(nullptr);
        box->deleteLater();
    }
    m_boxes.clear();
    m_shown.clear();
    m_findIndex = -1;
    m_currentSwitch = NoSwitch;
    m_editedSwitch = NoSwitch;
}

QCheckBox* SwitchPages::createBox(int i)
{
    const SwitchInfo& s = m_doc.switches[i];
    auto* box = new QCheckBox(BoxCaption(s), m_viewport);
    box->setObjectName(QStringLiteral("check%1").arg(i));
    box->setProperty(IndexProperty, i);
    box->resize(m_geometry.boxWidth, m_geometry.boxHeight);
    showWholeCaptionOnHover(box);
    box->move(m_geometry.boxPosition(0));
    QFont f = box->font();
    f.setUnderline(BoxUnderlined(s));
    box->setFont(f);
    box->setEnabled(s.Kind != KindHidden);
    box->setChecked(m_doc.switches.check(i));
    box->setAutoFillBackground(true);
    box->hide();
    box->installEventFilter(this);
    connect(box, &QCheckBox::clicked, this, [this, i](bool on) { onCheckClicked(i, on); });
    setMatchBackground(i, false);
    return box;
}

void SwitchPages::showNoCat(bool show)
{
    if (show)
        m_lblNoCat->setText(m_lang.UiText(Text::NoCategories));
    m_lblNoCat->setVisible(show);
}

void SwitchPages::ShowCategory(int page)
{
    if (page > 5)
        return;
    m_page = page;
    m_cmdPrevious->setEnabled(false);
    m_cmdNext->setEnabled(false);
    if (page >= 1) {
        const QString title = m_lang.UiText(PageTitleText(page));
        for (QLabel* label : {m_lblTopShadow, m_lblTop}) {
            label->setText(title);
            label->adjustSize();
        }
        const int x = m_geometry.top - m_geometry.margin / 2;
        const int y = (m_geometry.top - m_lblTop->height()) / 2;
        m_lblTop->move(x, y);
        m_lblTopShadow->move(x + 1, y + 1);
        m_imgTopIcon->setPixmap(m_icons[static_cast<size_t>(PageIconIndex(page))]);
    }
    if (m_doc.switches.LastSwitch() == 0 || m_boxes.empty())
        return;
    showNoCat(false);

    m_shown.clear();
    const bool hideTgr = m_settings.hideTgr;
    for (int i = 0; i < static_cast<int>(m_boxes.size()); ++i) {
        QCheckBox* box = m_boxes[static_cast<size_t>(i)];
        if (!ShownOnPage(m_doc.switches[i], page, hideTgr)) {
            box->hide();
            continue;
        }
        applyTone(i);
        box->move(m_geometry.boxPosition(static_cast<int>(m_shown.size())));
        box->show();
        m_shown.push_back(i);
    }
    if (!m_settings.swNames)
        ApplyDisplayNames();
    if (m_shown.empty())
        showNoCat(true);
    else if (m_shown.size() > BoxesWithoutPaging)
        m_cmdNext->setEnabled(true);
}

void SwitchPages::ApplyDisplayNames()
{
    for (int i = 0; i < static_cast<int>(m_boxes.size()); ++i) {
        QCheckBox* box = m_boxes[static_cast<size_t>(i)];
        box->setText(DisplayCaption(m_doc.switches[i], box->text(), m_lang));
    }
}

void SwitchPages::ApplySwitchNamesOption()
{
    if (m_doc.switches.LastSwitch() == 0)
        return;
    if (!m_settings.swNames) {
        ApplyDisplayNames();
        return;
    }
    for (int i = 0; i < static_cast<int>(m_boxes.size()); ++i)
        m_boxes[static_cast<size_t>(i)]->setText(m_doc.switches[i].Name);
}

void SwitchPages::Recolour()
{
    if (m_doc.switches.LastSwitch() == 0)
        return;
    for (int i = 0; i < static_cast<int>(m_boxes.size()); ++i)
        applyTone(i);
}

void SwitchPages::moveBoxes(int dx)
{
    // Every box moves, shown or not, so the columns stay together.
    for (QCheckBox* box : m_boxes)
        box->move(box->x() + dx, box->y());
}

void SwitchPages::cutOffPartColumns()
{
    // Below the header, nothing right of the last whole column shows: a
    // column shows whole or is reached with Next.
    const int right = m_geometry.lastWholeColumnLeft(m_viewport->width()) + m_geometry.columnStep();
    QRegion shown(m_viewport->rect());
    shown -= QRect(right, m_geometry.top, m_viewport->width() - right, m_viewport->height() - m_geometry.top);
    m_viewport->setMask(shown);
}

void SwitchPages::onNext()
{
    m_cmdPrevious->setEnabled(true);
    moveBoxes(-m_geometry.columnStep());
    if (m_shown.empty())
        return;
    if (check(m_shown.back())->x() <= m_geometry.lastWholeColumnLeft(m_viewport->width())) {
        m_cmdNext->setEnabled(false);
        m_cmdPrevious->setFocus();
    }
}

void SwitchPages::onPrevious()
{
    m_cmdNext->setEnabled(true);
    moveBoxes(m_geometry.columnStep());
    if (m_shown.empty())
        return;
    if (check(m_shown.front())->x() >= 0) {
        m_cmdPrevious->setEnabled(false);
        m_cmdNext->setFocus();
    }
}

void SwitchPages::onCheckClicked(int i, bool on)
{
    m_currentSwitch = i;
    m_doc.switches.setCheck(i, on);
    if (on && m_doc.switches[i].Kind == KindBits)
        Q_EMIT bitSwitchTicked(i);
}

void SwitchPages::onCheckChanged(int i, bool on)
{
    if (QCheckBox* box = check(i)) {
        const QSignalBlocker quiet(box);
        box->setChecked(on);
    }
}

void SwitchPages::onStatesLoaded()
{
    for (int i = 0; i < static_cast<int>(m_boxes.size()); ++i) {
        const QSignalBlocker quiet(m_boxes[static_cast<size_t>(i)]);
        m_boxes[static_cast<size_t>(i)]->setChecked(m_doc.switches.check(i));
        onRecordChanged(i);
    }
}

void SwitchPages::onRecordChanged(int i)
{
    QCheckBox* box = check(i);
    if (!box)
        return;
    const SwitchInfo& s = m_doc.switches[i];
    QFont f = box->font();
    f.setUnderline(BoxUnderlined(s));
    box->setFont(f);
    box->setEnabled(s.Kind != KindHidden);
    applyTone(i);
}

void SwitchPages::applyTone(int i)
{
    QColor colour;
    switch (ToneOf(m_doc.switches[i], m_settings.remark)) {
    case BoxTone::Corrected:
        colour = QColor(255, 0, 0);
        break;
    case BoxTone::Remarked:
        colour = systemColour(QPalette::Highlight);
        break;
    case BoxTone::Normal:
        colour = systemColour(QPalette::WindowText);
        break;
    }
    setActiveColour(check(i), QPalette::WindowText, colour);
}

void SwitchPages::setMatchBackground(int i, bool match)
{
    QCheckBox* box = check(i);
    if (!box)
        return;
    // A button's background role is the button colour, which the match replaces.
    QPalette p = box->palette();
    p.setColor(box->backgroundRole(), systemColour(match ? QPalette::ToolTipBase : QPalette::Button));
    box->setPalette(p);
}

void SwitchPages::hoverBox(int i)
{
    if (i == m_currentSwitch)
        return;
    m_currentSwitch = i;
    const SwitchInfo s = m_doc.switches[i];
    if (i != m_editedSwitch)
        Q_EMIT hideValueRequested();
    Q_EMIT statusTextRequested(s.Caption);
    if (s.Kind == KindNumber || s.Kind == KindText)
        Q_EMIT editRequested(i);
}

void SwitchPages::hoverBackground()
{
    Q_EMIT statusTextRequested(QString());
    Q_EMIT hideValueRequested();
    m_currentSwitch = NoSwitch;
}

bool SwitchPages::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_txtFind) {
        if (event->type() == QEvent::KeyRelease) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            find(key == Qt::Key_Return || key == Qt::Key_Enter);
        }
        return false;
    }
    if (watched == m_viewport) {
        if (event->type() == QEvent::Resize)
            cutOffPartColumns();
        // A move over a box reaches the viewport too; only the bare page counts.
        if (event->type() == QEvent::MouseMove) {
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            if (!qobject_cast<QCheckBox*>(m_viewport->childAt(at)))
                hoverBackground();
        }
        return false;
    }
    const QVariant index = watched->property(IndexProperty);
    if (!index.isValid())
        return false;
    const int i = index.toInt();
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::MouseMove:
        hoverBox(i);
        break;
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        hoverBox(i);
        if (mouse->button() == Qt::RightButton)
            Q_EMIT popupRequested(i, mouse->globalPosition().toPoint());
        break;
    }
    default:
        break;
    }
    return false;
}

void SwitchPages::ResetFind()
{
    m_txtFind->clear();
    forgetMatch();
}

void SwitchPages::forgetMatch()
{
    m_lblFind->setText(m_lang.UiText(Text::FindHint));
    setFindTextColour(systemColour(QPalette::WindowText));
    setMatchBackground(m_findIndex, false);
    m_findIndex = -1;
}

void SwitchPages::setFindTextColour(const QColor& colour)
{
    setActiveColour(m_txtFind, QPalette::Text, colour);
}

void SwitchPages::find(bool enter)
{
    QStringList names;
    QStringList captions;
    for (int i = 0; i < static_cast<int>(m_boxes.size()); ++i) {
        names.append(m_doc.switches[i].Name);
        captions.append(m_boxes[static_cast<size_t>(i)]->text());
    }
    const FindResult result = FindSwitch(names, captions, m_txtFind->text(), m_findIndex, enter);
    switch (result.outcome) {
    case FindResult::Outcome::Reset:
        forgetMatch();
        break;
    case FindResult::Outcome::Kept:
        m_lblFind->setText(QString(m_lang.UiText(Text::FoundMatch)).replace(QLatin1String("%VAL%"), names.at(result.index)));
        break;
    case FindResult::Outcome::NotFound:
        setMatchBackground(m_findIndex, false);
        m_findIndex = -1;
        m_lblFind->setText(m_lang.UiText(Text::NoMatches));
        setFindTextColour(QColor(255, 0, 0));
        break;
    case FindResult::Outcome::Found:
        setMatchBackground(m_findIndex, false);
        showMatch(result.index);
        break;
    }
}

void SwitchPages::showMatch(int k)
{
    m_findIndex = k;
    const SwitchInfo& s = m_doc.switches[k];
    m_lblFind->setText(QString(m_lang.UiText(Text::FoundMatch)).replace(QLatin1String("%VAL%"), s.Name));
    setFindTextColour(systemColour(QPalette::WindowText));
    if (s.Category >= 1 && s.Category <= 5)
        Q_EMIT tabRequested(s.Category - 1);

    // A match hidden on its page (or on none) leaves the columns where they are.
    QCheckBox* box = check(k);
    if (box && !box->isHidden()) {
        if (box->x() < 0) {
            while (box->x() < 0)
                onPrevious();
        } else {
            while (box->x() > m_geometry.lastWholeColumnLeft(m_viewport->width()))
                onNext();
        }
    }
    setMatchBackground(k, true);
    m_txtFind->setFocus();
}

} // namespace veriz
