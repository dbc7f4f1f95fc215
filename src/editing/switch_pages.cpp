/*
 * Shows the switches of one category page as columns of check boxes, with a header of icon and
 * shadowed title above and a find bar below. m_boxes has one entry per table switch, empty until
 * builtBox makes that box. m_shown lists the switches of the current page in page order. The
 * table's signals rebuild, reload or refresh the boxes, and a click writes back through setCheck.
 * One event filter serves the find box, the viewport and every box.
 */
#include "switch_pages.h"

#include "catalogue/definition_lookup.h"
#include "config/app_settings.h"
#include "config/config_document.h"
#include "editing/display_names.h"
#include "editing/page_colours.h"
#include "editing/page_icons.h"
#include "editing/switch_box.h"
#include "editing/switch_description.h"
#include "editing/switch_find.h"
#include "i18n/language.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionButton>
#include <QVBoxLayout>
#include <algorithm>

namespace veriz {

namespace {

// Each box carries its switch index under this property. The event filter and the refresh loops
// read it back, and an object without it is not treated as a box.
constexpr char IndexProperty[] = "switchIndex";
// Long enough to cross a few boxes on the way to the value panel, short
// enough to feel like resting the pointer.
constexpr int HoverIntentMs = 300;

} // namespace

SwitchPages::SwitchPages(ConfigDocument& doc, const LanguageState& lang, const AppSettings& settings, QWidget* parent)
    : QWidget(parent)
    , m_doc(doc)
    , m_lang(lang)
    , m_settings(settings)
    , m_geometry(pageGeometryFor(logicalDpiX()))
    , m_minimumBoxWidth(m_geometry.boxWidth)
{
    setObjectName(QStringLiteral("picOptions4"));
    const qreal dpr = devicePixelRatioF();
    // The icon fills the header band less a margin above and below: at 96 dpi that is 48 − 2 × 8 =
    // 32 pixels.
    const int iconSize = m_geometry.top - 2 * m_geometry.margin;
    for (int k = 0; k < 4; ++k)
        m_icons[static_cast<size_t>(k)] = headerIcon(k, iconSize, dpr);

    // The boxes live in a viewport of their own, so columns scrolled out of
    // it are cut off.
    m_viewport = new QWidget(this);
    m_viewport->setObjectName(QStringLiteral("picSwitches"));
    // The minimum size holds one whole column of 14 rows, with the header above and a margin
    // below.
    m_viewport->setMinimumSize(m_geometry.minimumWidth(), m_geometry.minimumHeight());
    // Tracking lets moves made without a button pressed reach the event filter, which needs them
    // for hover over the bare page.
    m_viewport->setMouseTracking(true);
    m_viewport->installEventFilter(this);
    // The header's labels are children of the viewport, so the viewport must exist first.
    buildHeader();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_viewport, 1);
    layout->addWidget(buildFindBar());
    // Ctrl+F goes to the find box wherever the focus is in the window, while the pages show.
    auto* findKey = new QShortcut(QKeySequence::Find, this);
    findKey->setContext(Qt::WindowShortcut);
    connect(findKey, &QShortcut::activated, this, [this] {
        m_findBox->setFocus(Qt::ShortcutFocusReason);
        m_findBox->selectAll();
    });

    m_hoverIntent.setSingleShot(true);
    m_hoverIntent.setInterval(HoverIntentMs);
    // The hover is applied only if the switch it was armed for is still the current switch when
    // the 300 ms run out. Otherwise it is dropped.
    connect(&m_hoverIntent, &QTimer::timeout, this, [this] {
        if (m_pendingHover == m_currentSwitch)
            applyHover(m_pendingHover);
    });
    // A rebuilt table rebuilds the page, loaded states reread every built box, and single changes
    // refresh one box.
    connect(&m_doc.switches, &SwitchTable::rebuilt, this, &SwitchPages::onTableRebuilt);
    connect(&m_doc.switches, &SwitchTable::statesLoaded, this, &SwitchPages::onStatesLoaded);
    connect(&m_doc.switches, &SwitchTable::checkChanged, this, &SwitchPages::onCheckChanged);
    connect(&m_doc.switches, &SwitchTable::recordChanged, this, &SwitchPages::onRecordChanged);
    resetFind();
}

void SwitchPages::buildHeader()
{
    const int iconSize = m_geometry.top - 2 * m_geometry.margin;
    m_titleIcon = new QLabel(m_viewport);
    m_titleIcon->setObjectName(QStringLiteral("imgTopIcon0"));
    m_titleIcon->setGeometry(m_geometry.margin, m_geometry.margin, iconSize, iconSize);

    QFont title = font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.4);
    // The shadow copy sits one pixel down and right, behind the title.
    m_titleShadow = new QLabel(m_viewport);
    m_titleShadow->setObjectName(QStringLiteral("lblTopShadow0"));
    m_titleShadow->setFont(title);
    setActiveColour(m_titleShadow, QPalette::WindowText, QColor(160, 160, 160));
    // It is made after the shadow, so as the later sibling it is drawn on top of it.
    m_titleText = new QLabel(m_viewport);
    m_titleText->setObjectName(QStringLiteral("lblTop0"));
    m_titleText->setFont(title);

    m_noCategoriesLabel = new QLabel(m_viewport);
    m_noCategoriesLabel->setObjectName(QStringLiteral("lblNoCat"));
    m_noCategoriesLabel->setWordWrap(true);
    m_noCategoriesLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The label spans one column's width inside the margins and four rows' height, and wraps its
    // text.
    m_noCategoriesLabel->setGeometry(
        m_geometry.margin, m_geometry.top, m_geometry.minimumWidth() - 2 * m_geometry.margin, 4 * m_geometry.boxHeight);
    m_noCategoriesLabel->hide();
}

QWidget* SwitchPages::buildFindBar()
{
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(m_geometry.margin, 0, m_geometry.margin, m_geometry.margin);

    const int iconSize = fontMetrics().height();
    m_findIcon = new QLabel(bar);
    m_findIcon->setObjectName(QStringLiteral("imgFind"));
    m_findIcon->setPixmap(findIcon(iconSize, devicePixelRatioF()));
    m_findBox = new QLineEdit(bar);
    m_findBox->setObjectName(QStringLiteral("txtFind"));
    m_findBox->setToolTip(QStringLiteral("Press Enter to find switch."));
    m_findBox->setFixedWidth(m_geometry.boxWidth);
    m_findBox->installEventFilter(this);
    m_findLabel = new QLabel(bar);
    m_findLabel->setObjectName(QStringLiteral("lblFind"));

    m_previousButton = new QPushButton(bar);
    m_previousButton->setObjectName(QStringLiteral("cmdPrevious"));
    m_previousButton->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    m_previousButton->setEnabled(false);
    m_nextButton = new QPushButton(bar);
    m_nextButton->setObjectName(QStringLiteral("cmdNext"));
    m_nextButton->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    m_nextButton->setEnabled(false);
    connect(m_previousButton, &QPushButton::clicked, this, &SwitchPages::onPrevious);
    connect(m_nextButton, &QPushButton::clicked, this, &SwitchPages::onNext);

    row->addWidget(m_findIcon);
    row->addWidget(m_findBox);
    row->addWidget(m_findLabel, 1);
    row->addWidget(m_previousButton);
    row->addWidget(m_nextButton);
    return bar;
}

// Returns null for an index outside the table and for a box not yet built, so callers can skip
// unbuilt boxes.
QCheckBox* SwitchPages::check(int i) const
{
    if (i < 0 || i >= static_cast<int>(m_boxes.size()))
        return nullptr;
    return m_boxes[static_cast<size_t>(i)];
}

void SwitchPages::onTableRebuilt()
{
    createSwitchesMain(m_doc.switches.isEmpty());
}

void SwitchPages::createSwitchesMain(bool clearOnly)
{
    m_previousButton->setEnabled(false);
    m_nextButton->setEnabled(false);
    // The value panel is asked to hide before the boxes are removed.
    Q_EMIT hideValueRequested();
    removeBoxes();
    if (clearOnly)
        return;

    // A box is made when its column first comes into view: most switches of
    // a large table sit in columns the user may never page to.
    m_boxes.assign(static_cast<size_t>(m_doc.switches.size()), nullptr);
    m_bareNames = false;
    showNoCat(m_doc.noCategories);
    showCategory(m_page);
}

void SwitchPages::removeBoxes()
{
    // Deleted later: this may run while one of the boxes is handling an event.
    for (QCheckBox* box : builtBoxes()) {
        box->hide();
        // With the filter removed, events the box still gets before deletion bypass eventFilter.
        box->removeEventFilter(this);
        // Once unparented, the box is no longer among the viewport's children, so childAt cannot
        // return it.
        box->setParent(nullptr);
        box->deleteLater();
    }
    m_boxes.clear();
    m_shown.clear();
    // The find match, the hover timer and the current and edited switches all refer to boxes that
    // are now gone.
    m_findIndex = -1;
    m_hoverIntent.stop();
    m_currentSwitch = NoSwitch;
    m_editedSwitch = NoSwitch;
}

SwitchBox* SwitchPages::builtBox(int i)
{
    // There is no bounds check, so `i` must lie within m_boxes. The reference lets the new box be
    // stored straight into its entry.
    SwitchBox*& box = m_boxes[static_cast<size_t>(i)];
    if (box)
        return box;
    box = new SwitchBox(m_viewport);
    box->setObjectName(QStringLiteral("check%1").arg(i));
    box->setProperty(IndexProperty, i);
    box->setGeometry(QRect(m_geometry.boxPosition(0), QSize(m_geometry.boxWidth, m_geometry.boxHeight)));
    box->setText(captionOf(i));
    // The details are made when the tool tip asks for them, so the name, description and default
    // are read then, not now.
    box->setDetails(
        [this, i]() -> QString { return m_doc.switches[i].name + QStringLiteral(": ") + descriptionOf(i); });
    // Filling the background lets the find match's palette colour be painted.
    box->setAutoFillBackground(true);
    box->setChecked(m_doc.switches.check(i));
    box->installEventFilter(this);
    // clicked comes only from the user, not from setChecked, so table updates that reach the box
    // never write back to the table.
    connect(box, &QCheckBox::clicked, this, [this, i](bool on) { onCheckClicked(i, on); });
    showRecord(i);
    setMatchBackground(i, i == m_findIndex);
    return box;
}

std::vector<SwitchBox*> SwitchPages::builtBoxes() const
{
    std::vector<SwitchBox*> built;
    std::copy_if(m_boxes.begin(), m_boxes.end(), std::back_inserter(built), [](SwitchBox* b) { return b != nullptr; });
    return built;
}

QString SwitchPages::captionOf(int i) const
{
    const SwitchInfo& s = m_doc.switches[i];
    // With the names option off, the box shows the display name where the switch has one.
    if (!m_settings.swNames)
        return displayCaption(s, boxCaption(s), m_lang);
    // With the option on, the caption is the bare name only once applySwitchNamesOption has set
    // m_bareNames. Before that it is the box caption, with "..." for bit switches.
    return m_bareNames ? s.name : boxCaption(s);
}

void SwitchPages::refreshCaptions()
{
    for (SwitchBox* box : builtBoxes())
        box->setText(captionOf(box->property(IndexProperty).toInt()));
}

void SwitchPages::showNoCat(bool show)
{
    if (show)
        m_noCategoriesLabel->setText(m_lang.uiText(Text::NoCategories));
    m_noCategoriesLabel->setVisible(show);
}

void SwitchPages::showTitle()
{
    if (m_page < 1)
        return;
    const QString title = m_lang.uiText(pageTitleText(m_page));
    for (QLabel* label : {m_titleShadow, m_titleText}) {
        label->setText(title);
        label->adjustSize();
    }
    // The title starts half a margin right of the icon, centred in the header band. At 96 dpi the
    // icon ends at 40 and the title starts at 44.
    const int x = m_geometry.top - m_geometry.margin / 2;
    const int y = (m_geometry.top - m_titleText->height()) / 2;
    m_titleText->move(x, y);
    m_titleShadow->move(x + 1, y + 1);
    m_titleIcon->setPixmap(m_icons[static_cast<size_t>(pageIconIndex(m_page))]);
}

void SwitchPages::applyTexts()
{
    showTitle();
    if (m_noCategoriesLabel->isVisible())
        m_noCategoriesLabel->setText(m_lang.uiText(Text::NoCategories));
    // The hint is set only while there is no match, so any text shown for a match is not
    // overwritten.
    if (m_findIndex < 0)
        m_findLabel->setText(m_lang.uiText(Text::FindHint));
    refreshCaptions();
}

void SwitchPages::showCategory(int page)
{
    if (page > 5)
        return;
    m_page = page;
    m_previousButton->setEnabled(false);
    m_nextButton->setEnabled(false);
    showTitle();
    // The title is already set by this return, so it shows even when there are no boxes.
    if (m_doc.switches.lastSwitch() == 0 || m_boxes.empty())
        return;
    showNoCat(false);

    m_shown.clear();
    const bool hideTgr = m_settings.hideTgr;
    // Built boxes of other pages are hidden, and unbuilt entries stay empty.
    for (int i = 0; i < static_cast<int>(m_boxes.size()); ++i) {
        if (shownOnPage(m_doc.switches[i], page, hideTgr))
            m_shown.push_back(i);
        else if (QCheckBox* box = check(i))
            box->hide();
    }
    m_scrolledColumns = 0;
    layOutShownBoxes();
    refreshCaptions();
    // Only boxes built by now are toned and shown here.
    for (const int i : m_shown) {
        if (QCheckBox* box = check(i)) {
            applyTone(i);
            box->show();
        }
    }
    if (m_shown.empty())
        showNoCat(true);
}

void SwitchPages::applySwitchNamesOption()
{
    if (m_doc.switches.lastSwitch() == 0)
        return;
    // Once asked for, the bare names stay until the boxes are made anew.
    if (m_settings.swNames)
        m_bareNames = true;
    refreshCaptions();
}

void SwitchPages::recolour()
{
    if (m_doc.switches.lastSwitch() == 0)
        return;
    for (SwitchBox* box : builtBoxes())
        applyTone(box->property(IndexProperty).toInt());
}

void SwitchPages::onCheckClicked(int i, bool on)
{
    m_currentSwitch = i;
    m_doc.switches.setCheck(i, on);
    // Only ticking a bit switch emits bitSwitchTicked; unticking it does not.
    if (on && m_doc.switches[i].kind == KindBits)
        Q_EMIT bitSwitchTicked(i);
}

void SwitchPages::onCheckChanged(int i, bool on)
{
    if (QCheckBox* box = check(i)) {
        // Blocking stops the box's own change signals while the table's state is copied in.
        const QSignalBlocker quiet(box);
        box->setChecked(on);
    }
}

void SwitchPages::onStatesLoaded()
{
    for (SwitchBox* box : builtBoxes()) {
        const int i = box->property(IndexProperty).toInt();
        const QSignalBlocker quiet(box);
        box->setChecked(m_doc.switches.check(i));
        showRecord(i);
    }
}

void SwitchPages::onRecordChanged(int i)
{
    if (check(i))
        showRecord(i);
}

void SwitchPages::showRecord(int i)
{
    QCheckBox* box = check(i);
    const SwitchInfo& s = m_doc.switches[i];
    // Only what differs is set: each change restyles the box.
    if (box->font().underline() != boxUnderlined(s)) {
        QFont f = box->font();
        f.setUnderline(boxUnderlined(s));
        box->setFont(f);
    }
    // isEnabledTo(this) compares the box's own enabled flag, not a state caused by a disabled
    // ancestor. Hidden switches are greyed out.
    if (box->isEnabledTo(this) != (s.kind != KindHidden))
        box->setEnabled(s.kind != KindHidden);
    applyTone(i);
}

void SwitchPages::applyTone(int i)
{
    QColor colour;
    switch (toneOf(m_doc.switches[i], m_settings.remark)) {
    case BoxTone::Corrected: colour = QColor(255, 0, 0); break;
    case BoxTone::Remarked: colour = systemColour(QPalette::Highlight); break;
    case BoxTone::Normal: colour = systemColour(QPalette::WindowText); break;
    }
    QCheckBox* box = check(i);
    // Only the active colour is compared and set, and setActiveColour leaves the disabled look to
    // the style.
    if (box->palette().color(QPalette::Active, QPalette::WindowText) != colour)
        setActiveColour(box, QPalette::WindowText, colour);
}

void SwitchPages::setMatchBackground(int i, bool match)
{
    QCheckBox* box = check(i);
    if (!box)
        return;
    // A button's background role is the button colour, which the match replaces.
    const QColor colour = systemColour(match ? QPalette::ToolTipBase : QPalette::Button);
    QPalette p = box->palette();
    if (p.color(box->backgroundRole()) == colour)
        return;
    p.setColor(box->backgroundRole(), colour);
    box->setPalette(p);
}

QString SwitchPages::descriptionOf(int i) const
{
    const SwitchInfo& s = m_doc.switches[i];
    // Without a lookup the default is empty, so a "%u" in the description shows nothing.
    return shownDescription(s, m_lookup ? getDefaultValue(*m_lookup, m_doc.switchFilePath, s.name) : QString());
}

bool SwitchPages::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_findBox) {
        // Escape leaves the find box for the match, so the keyboard can switch it.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            QCheckBox* match = check(m_findIndex);
            // With no visible match, Escape goes on to the find box as usual.
            if (!match || !match->isVisible())
                return false;
            match->setFocus(Qt::ShortcutFocusReason);
            return true;
        }
        if (event->type() == QEvent::KeyRelease) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            // Every key release searches again. Enter moves to the next match and Shift+Enter to
            // the one before. Returning false leaves the typing itself to the line edit.
            find(enter, enter && (key->modifiers() & Qt::ShiftModifier));
        }
        return false;
    }
    if (watched == m_viewport) {
        if (event->type() == QEvent::Resize)
            fitColumns();
        // A move over a box reaches the viewport too; only the bare page counts.
        if (event->type() == QEvent::MouseMove) {
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            // childAt finds the deepest child, so moves over the header labels also count as the
            // bare page.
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
    case QEvent::FocusIn: Q_EMIT statusTextRequested(descriptionOf(i)); break;
    case QEvent::KeyPress: return onBoxKey(i, *static_cast<QKeyEvent*>(event));
    case QEvent::Enter:
    case QEvent::MouseMove: hoverBox(i); break;
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        hoverBox(i);
        // A click does not wait for the pointer to rest.
        if (m_hoverIntent.isActive()) {
            m_hoverIntent.stop();
            applyHover(m_pendingHover);
        }
        if (mouse->button() == Qt::RightButton)
            Q_EMIT popupRequested(i, mouse->globalPosition().toPoint());
        break;
    }
    default: break;
    }
    // False is returned in each case, so the box still handles the event itself; for example, a
    // left click still ticks it.
    return false;
}

bool SwitchPages::onBoxKey(int i, const QKeyEvent& key)
{
    QCheckBox* box = check(i);
    // The Menu key and Shift+F10 open the pop-up menu at the box's centre, as a right click does
    // at the pointer.
    const bool menuKey = key.key() == Qt::Key_Menu || (key.key() == Qt::Key_F10 && key.modifiers() & Qt::ShiftModifier);
    if (menuKey) {
        Q_EMIT popupRequested(i, box->mapToGlobal(box->rect().center()));
        return true;
    }
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter || key.key() == Qt::Key_F2) {
        const quint8 kind = m_doc.switches[i].kind;
        // Only number and text switches have a value to edit, so other kinds leave the key to the
        // box.
        if (kind != KindNumber && kind != KindText)
            return false;
        m_currentSwitch = i;
        Q_EMIT editByKeyboardRequested(i);
        return true;
    }
    // The arrows walk the page: up and down a column, left and right along a row.
    int step = 0;
    switch (key.key()) {
    case Qt::Key_Up: step = -1; break;
    case Qt::Key_Down: step = 1; break;
    // Boxes fill columns top to bottom, so one column is BoxesPerColumn places in m_shown. For
    // example, shown place 19 (column 1, row 5) moves left to place 5.
    case Qt::Key_Left: step = -BoxesPerColumn; break;
    case Qt::Key_Right: step = BoxesPerColumn; break;
    default: return false;
    }
    const auto at = std::find(m_shown.begin(), m_shown.end(), i);
    if (at == m_shown.end())
        return false;
    const qsizetype target = (at - m_shown.begin()) + step;
    // At the first or last box, or past the end of a short last column, the key is consumed and
    // the focus stays where it is.
    if (target < 0 || target >= static_cast<qsizetype>(m_shown.size()))
        return true;
    scrollIntoView(static_cast<size_t>(target));
    // The target box may not be built yet, so builtBox makes it before it takes the focus.
    builtBox(m_shown[static_cast<size_t>(target)])->setFocus(Qt::TabFocusReason);
    return true;
}

void SwitchPages::focusBox(int i)
{
    if (QCheckBox* box = check(i))
        box->setFocus(Qt::OtherFocusReason);
}

} // namespace veriz
