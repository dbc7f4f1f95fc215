/*
 * Shows a floating panel that edits one switch of the document's table. editSwitch picks the
 * controls from the switch's kind and format; setSwitchValue then loads the value, and
 * showSwitchStatus enables the controls, writes the value text, sizes and places the panel. User
 * edits flow from the sliders, spin box, text box and copy check box into SwitchTable setters. The
 * table's checkChanged, rebuilt and statesLoaded signals flow back in to keep the panel in step or
 * hide it. While the panel moves its own controls, the SetUp guard sets m_settingUp so the
 * resulting valueChanged signals are not stored as edits.
 */
#include "value_panel.h"

#include "catalogue/range_display.h"
#include "config/config_document.h"
#include "i18n/language.h"
#include "platform/number_rule.h"
#include "platform/prompts.h"
#include "value_text.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

namespace veriz {

namespace {

constexpr int SliderWidth = 280; // wide enough to reach every step of a 0..255 range by mouse
constexpr int InfoIconSize = 16;
constexpr int PanelMargin = 6;

// Rounds half to even, then clamps into the qint32 range before the cast, so a double such as 1e12
// becomes 2147483647 instead of overflowing the conversion.
qint32 wholeValue(double v)
{
    const double r = roundHalfEven(v);
    return static_cast<qint32>(
        std::clamp(r, double(std::numeric_limits<qint32>::min()), double(std::numeric_limits<qint32>::max())));
}

} // namespace

// Scoped guard: it saves the previous m_settingUp, sets it, and puts the saved value back on
// destruction. Nested guards, such as showSwitchStatus running inside editSwitch, therefore leave
// the flag set until the outermost one ends. Copying is deleted so each guard restores exactly
// once.
class ValuePanel::SetUp {
public:
    explicit SetUp(ValuePanel& panel)
        : m_panel(panel)
        , m_was(panel.m_settingUp)
    {
        panel.m_settingUp = true;
    }
    ~SetUp() { m_panel.m_settingUp = m_was; }
    SetUp(const SetUp&) = delete;
    SetUp& operator=(const SetUp&) = delete;

private:
    ValuePanel& m_panel;
    bool m_was;
};

ValuePanel::ValuePanel(ConfigDocument& doc, const LanguageState& lang, Prompts& prompts, QWidget* parent)
    : QFrame(parent)
    , m_doc(doc)
    , m_lang(lang)
    , m_prompts(prompts)
{
    setObjectName(QStringLiteral("picValue"));
    // A plain light card with a grey border, so it reads as floating over the page.
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setForegroundRole(QPalette::Mid);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);

    m_switchBox = new QCheckBox(this);
    m_switchBox->setObjectName(QStringLiteral("chkSwitch"));
    // The custom menu policy makes a right click emit customContextMenuRequested, which the
    // constructor turns into menuRequested for the switch's pop-up menu.
    m_switchBox->setContextMenuPolicy(Qt::CustomContextMenu);
    // Its caption may be cut on a narrow page; the panel is sized below.
    m_switchBox->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);

    m_infoButton = new QToolButton(this);
    m_infoButton->setObjectName(QStringLiteral("imgInfo"));
    m_infoButton->setAutoRaise(true);
    m_infoButton->setFocusPolicy(Qt::NoFocus);
    m_infoButton->setCursor(Qt::PointingHandCursor);
    m_infoButton->setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
    m_infoButton->setIconSize(QSize(InfoIconSize, InfoIconSize));
    m_infoButton->hide();

    // Only the first slider and label are made here; setSecondSlider adds or removes the second
    // pair as editSwitch needs it.
    m_valueSliders[0] = newSlider(0);
    m_valueLabels[0] = newLabel(0);
    m_valueLabels[0]->setText(QStringLiteral("value"));

    // A number can be typed too; the range is shown beside the box.
    m_valueSpin = new QSpinBox(this);
    m_valueSpin->setObjectName(QStringLiteral("spnValue"));
    // With keyboard tracking off, the spin box reports a value only on Enter or focus loss, not on
    // each typed digit, so a half-typed number is never stored.
    m_valueSpin->setKeyboardTracking(false);
    m_rangeLabel = new QLabel(this);
    m_rangeLabel->setObjectName(QStringLiteral("lblRange"));
    auto* typed = new QHBoxLayout;
    typed->setSpacing(6);
    typed->addWidget(m_valueSpin);
    typed->addWidget(m_rangeLabel, 1);

    m_valueText = new QLineEdit(this);
    m_valueText->setObjectName(QStringLiteral("txtValue"));
    m_valueText->setMinimumWidth(SliderWidth);
    // The filter gives eventFilter the text box's focus-in and key presses, where the
    // curves/mountains digit rules are applied.
    m_valueText->installEventFilter(this);
    m_valueText->hide();

    auto* top = new QHBoxLayout;
    top->setSpacing(4);
    top->addWidget(m_switchBox, 1);
    top->addWidget(m_infoButton, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(PanelMargin, PanelMargin - 2, PanelMargin, PanelMargin);
    layout->setSpacing(2);
    layout->addLayout(top);
    layout->addWidget(m_valueSliders[0]);
    layout->addWidget(m_valueLabels[0]);
    layout->addLayout(typed);
    layout->addWidget(m_valueText);

    connect(m_switchBox, &QCheckBox::clicked, this, &ValuePanel::onCheckClicked);
    connect(m_switchBox, &QCheckBox::customContextMenuRequested, this,
        [this](const QPoint& pos) { Q_EMIT menuRequested(m_index, m_switchBox->mapToGlobal(pos)); });
    connect(m_infoButton, &QToolButton::clicked, this, &ValuePanel::onInfoClicked);
    connect(m_valueText, &QLineEdit::textEdited, this, &ValuePanel::onTextEdited);
    connect(m_valueSpin, &QSpinBox::valueChanged, this, &ValuePanel::onSpinChanged);
    connect(&m_doc.switches, &SwitchTable::checkChanged, this, &ValuePanel::onCheckChanged);
    // After a rebuild the old index may name another switch or none, so the panel hides and
    // forgets it. statesLoaded only hides it and keeps the index.
    connect(&m_doc.switches, &SwitchTable::rebuilt, this, [this] {
        hidePanel();
        m_index = -1;
    });
    connect(&m_doc.switches, &SwitchTable::statesLoaded, this, &ValuePanel::hidePanel);
    hide();
}

QSlider* ValuePanel::newSlider(int index)
{
    auto* slider = new QSlider(Qt::Horizontal, this);
    slider->setObjectName(QStringLiteral("sldValue%1").arg(index));
    slider->setMinimumWidth(SliderWidth);
    // Dragging shows the value as it goes (Scroll); the release stores it as an edit (Change).
    slider->setTracking(false);
    // sliderMoved comes only from user drags. valueChanged also comes from the panel's own
    // setValue calls, which is why onChange checks m_settingUp and onScroll does not.
    connect(slider, &QSlider::sliderMoved, this, [this, index](int p) { onScroll(index, p); });
    connect(slider, &QSlider::valueChanged, this, [this, index](int p) { onChange(index, p); });
    return slider;
}

QLabel* ValuePanel::newLabel(int index)
{
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("lblValue%1").arg(index));
    label->setWordWrap(true);
    label->setContentsMargins(2, 0, 2, 0);
    return label;
}

const SwitchInfo& ValuePanel::record() const
{
    return m_doc.switches[m_index];
}

bool ValuePanel::hasRecord() const
{
    return m_index >= 0 && m_index < m_doc.switches.size();
}

void ValuePanel::editSwitch(int index, const QPoint& place, const QString& caption)
{
    // The whole rebuild runs under one guard, so the setRange, setChecked and setValue calls below
    // store nothing.
    SetUp setUp(*this);
    m_index = index;
    // record() does no range check, so callers must pass an index that is valid in the current
    // table.
    const SwitchInfo& r = record();
    m_anchor = place;

    m_infoButton->hide();
    const bool text = r.kind == KindText;
    if (!text) {
        // The slider works in steps for scaled formats; e.g. a stretch-window range of 320..1280
        // becomes slider positions 2..8.
        const SliderRange range = sliderRangeFor(r.format, r.minValue, r.maxValue);
        setSliderRange(m_valueSliders[0], range.low, range.high);
    }
    m_valueLabels[0]->setVisible(!text);
    m_valueSliders[0]->setVisible(!text);
    m_valueText->setVisible(text);
    // Only number switches get the typed box; moresteam is excluded because its value is two
    // digits, each edited on its own slider.
    const bool typedNumber = r.kind == KindNumber && r.format != FormatMoreSteam;
    m_valueSpin->setVisible(typedNumber);
    m_rangeLabel->setVisible(typedNumber);
    if (typedNumber) {
        const qint32 low = wholeValue(r.minValue);
        const qint32 high = wholeValue(r.maxValue);
        m_valueSpin->setRange(low, high);
        // For example, a range of 0..255.4 shows as "0 – 255", since both ends are rounded to
        // whole numbers first.
        m_rangeLabel->setText(QString::number(low) + QStringLiteral(" \u2013 ") + QString::number(high));
    }
    setSecondSlider(r.format == FormatMoreSteam);
    if (hasVehicleDigits(r.name)) {
        const QString title = m_lang.uiText(Text::MountainsHandling) + u'/' + m_lang.uiText(Text::CurvesHandling);
        m_infoButton->setToolTip(title);
        m_infoButton->show();
    }

    m_switchBox->setChecked(m_doc.switches.check(index));
    m_switchBox->setText(caption.isEmpty() ? r.name : caption);
    QFont font = m_switchBox->font();
    // The underline marks the box of a number or text switch.
    font.setUnderline(r.kind == KindNumber || r.kind == KindText);
    m_switchBox->setFont(font);

    show();
    raise();
    setSwitchValue();
    showSwitchStatus();
}

void ValuePanel::setSecondSlider(bool present)
{
    if (present == (m_valueSliders[1] != nullptr))
        return;
    if (present) {
        m_valueSliders[1] = newSlider(1);
        m_valueLabels[1] = newLabel(1);
        auto* layout = static_cast<QVBoxLayout*>(this->layout());
        layout->addWidget(m_valueSliders[1]);
        layout->addWidget(m_valueLabels[1]);
        m_valueSliders[1]->show();
        m_valueLabels[1]->show();
        const SliderRange range = sliderRangeFor(FormatMoreSteam, 0, 0);
        setSliderRange(m_valueSliders[1], range.low, range.high);
    } else {
        delete m_valueSliders[1];
        delete m_valueLabels[1];
        m_valueSliders[1] = nullptr;
        m_valueLabels[1] = nullptr;
    }
}

void ValuePanel::setSliderRange(QSlider* slider, int low, int high)
{
    if (setUpperEndFirst(slider->maximum(), low)) {
        slider->setMaximum(high);
        slider->setMinimum(low);
    } else {
        slider->setMinimum(low);
        slider->setMaximum(high);
    }
    const int span = std::max(1, slider->maximum() - slider->minimum());
    slider->setPageStep(std::max(1, span / 10));
    // Ticks help only while there are few enough steps to tell apart.
    slider->setTickPosition(span <= 60 ? QSlider::TicksBelow : QSlider::NoTicks);
    slider->setTickInterval(span <= 20 ? 1 : 5);
}

void ValuePanel::setSwitchValue()
{
    // Nothing is done while the second slider exists: the moresteam digits are put on both sliders
    // by showSwitchStatus instead.
    if (m_valueSliders[1] || !hasRecord())
        return;
    SetUp setUp(*this);
    const SwitchInfo& r = record();
    // An out-of-range value is replaced through the table with the rounded minimum before it is
    // shown; the spin box below reads the record again.
    if (r.value < r.minValue || r.value > r.maxValue)
        m_doc.switches.startEditingWith(m_index, wholeValue(r.minValue));
    const bool scaled = r.format == FormatStretchWindow || r.format == FormatResolution;
    // The slider is set while it is visible, and always for the two scaled formats, whose position
    // is the value divided by the step; e.g. 1280 / 160 = 8.
    if (scaled || !m_valueSliders[0]->isHidden())
        m_valueSliders[0]->setValue(positionFromValue(r.format, r.value));
    if (r.kind == KindText)
        m_valueText->setText(r.text);
    m_valueSpin->setValue(record().value);
}

void ValuePanel::showSwitchStatus()
{
    if (!hasRecord())
        return;
    SetUp setUp(*this);
    const SwitchInfo& r = record();
    const bool on = m_doc.switches.check(m_index);
    for (int i = 0; i < 2; ++i) {
        if (m_valueSliders[i]) {
            m_valueSliders[i]->setEnabled(on);
            m_valueLabels[i]->setEnabled(on);
        }
    }
    m_valueText->setEnabled(on);
    m_valueSpin->setEnabled(on);
    m_rangeLabel->setEnabled(on);
    m_valueSpin->setValue(r.value);
    // The text box of a switch that is off takes the application's button colour as its base, so
    // it looks inactive.
    QPalette pal = m_valueText->palette();
    const QPalette normal = QApplication::palette(m_valueText);
    pal.setColor(QPalette::Base, normal.color(on ? QPalette::Base : QPalette::Button));
    m_valueText->setPalette(pal);

    if (r.format == FormatMoreSteam && m_valueSliders[1]) {
        // A slider the user is dragging keeps its place: its release still has to count as a change.
        if (!m_valueSliders[0]->isSliderDown())
            m_valueSliders[0]->setValue(moreSteamLength(r.value));
        if (!m_valueSliders[1]->isSliderDown())
            m_valueSliders[1]->setValue(moreSteamFrequency(r.value));
        m_valueSliders[1]->setEnabled(true);
        m_valueLabels[1]->setText(moreSteamFrequencyText(m_valueSliders[1]->sliderPosition()));
    }
    // Special-format switches show their text in the text box. The text is replaced only when it
    // differs, because setText would move the cursor of the line being typed.
    if (r.format == FormatSpecial) {
        if (m_valueText->text() != r.text)
            m_valueText->setText(r.text);
    } else if (const auto label
        = valueLabelText(r, m_valueSliders[0]->sliderPosition(), m_valueSliders[0]->maximum(), m_lang)) {
        m_valueLabels[0]->setText(*label);
    }
    // Sizing and focus come last because the texts set above change the panel's size.
    fitInParent();
    focusEditor();
}

void ValuePanel::fitInParent()
{
    QLayout* box = layout();
    box->invalidate(); // texts just changed; the cached heights are stale
    const QMargins m = box->contentsMargins();
    const int frame = frameWidth();
    // The width is the larger of the slider width and the caption's, plus the info icon, a gap of
    // 4, the margins and the frame on both sides.
    int width
        = std::max(SliderWidth, m_switchBox->sizeHint().width()) + InfoIconSize + 4 + m.left() + m.right() + 2 * frame;
    // A long caption is cut rather than the panel leaving the page.
    if (const QWidget* page = parentWidget())
        width = std::max(std::min(width, page->width()), minimumSizeHint().width());
    // Word-wrapped labels make the height depend on the width, so the layout is asked for the
    // height at the chosen width when it supports that.
    const int height = box->hasHeightForWidth() ? box->totalHeightForWidth(width) : box->totalSizeHint().height();
    resize(width, height);
    box->activate();

    QPoint pos = m_anchor;
    if (const QWidget* page = parentWidget()) {
        // Keeps the whole panel on the page; e.g. on a page 400 wide, a panel 330 wide with anchor
        // x 200 moves to x 70.
        pos.setX(std::clamp(pos.x(), 0, std::max(0, page->width() - width)));
        pos.setY(std::clamp(pos.y(), 0, std::max(0, page->height() - height)));
    }
    move(pos);
}

void ValuePanel::focusEditor()
{
    // The focus stays where the user put it inside the panel.
    if (isAncestorOf(QApplication::focusWidget()))
        return;
    // The slider comes first and the text box second. When neither is shown and enabled, the focus
    // is left where it is.
    if (!m_valueSliders[0]->isHidden() && m_valueSliders[0]->isEnabled())
        m_valueSliders[0]->setFocus();
    else if (!m_valueText->isHidden() && m_valueText->isEnabled())
        m_valueText->setFocus();
}

void ValuePanel::keyPressEvent(QKeyEvent* event)
{
    // Only Escape is handled; every other key goes to QFrame.
    if (event->key() != Qt::Key_Escape) {
        QFrame::keyPressEvent(event);
        return;
    }
    hidePanel();
    // The signal follows the hide, and the index is still set, so the listener can give the focus
    // back to that switch's box.
    Q_EMIT closedByKeyboard(m_index);
}

void ValuePanel::hidePanel()
{
    // hidden is emitted only on a real change from shown to hidden, so repeated calls signal once.
    if (isHidden())
        return;
    hide();
    Q_EMIT hidden();
}

void ValuePanel::enterEvent(QEnterEvent* event)
{
    QFrame::enterEvent(event);
    Q_EMIT pointerEntered();
}

int ValuePanel::tallestHeight() const
{
    // The copy box, two sliders with their value texts, and the frame.
    const QLayout* box = layout();
    const QMargins m = box->contentsMargins();
    // The estimate counts the copy box plus two sliders, each with two lines of label text,
    // whether or not a second slider exists now.
    const int rows = m_switchBox->sizeHint().height()
        + 2 * (m_valueSliders[0]->sizeHint().height() + 2 * fontMetrics().lineSpacing());
    return rows + 4 * box->spacing() + m.top() + m.bottom() + 2 * frameWidth();
}

void ValuePanel::storePosition(int slider, int position)
{
    const SwitchInfo& r = record();
    qint32 value = 0;
    // moresteam edits one digit and keeps the other from the current value; e.g. value 34 with
    // slider 1 moved to 7 stores 37. Other formats scale back; e.g. a resolution position of 100
    // stores 800.
    if (r.format != FormatMoreSteam)
        value = valueFromPosition(r.format, position);
    else if (slider == 0)
        value = moreSteamValue(position, moreSteamFrequency(r.value));
    else
        value = moreSteamValue(moreSteamLength(r.value), position);
    m_doc.switches.setValue(m_index, value);
}

void ValuePanel::onScroll(int slider, int position)
{
    storePosition(slider, position);
    showSwitchStatus();
}

void ValuePanel::onChange(int slider, int position)
{
    // Ignores valueChanged raised by the panel's own setValue calls, so that only the user's
    // release of a slider is stored.
    if (m_settingUp)
        return;
    storePosition(slider, position);
    showSwitchStatus();
}

void ValuePanel::onSpinChanged(int value)
{
    if (m_settingUp || !hasRecord())
        return;
    // The value is stored first. The slider then follows under a guard, so its valueChanged does
    // not store the value a second time.
    m_doc.switches.setValue(m_index, value);
    {
        SetUp setUp(*this);
        m_valueSliders[0]->setValue(positionFromValue(record().format, value));
    }
    showSwitchStatus();
}

void ValuePanel::onCheckClicked(bool on)
{
    // Only the table is written here; its checkChanged signal comes back through onCheckChanged to
    // update the controls.
    m_doc.switches.setCheck(m_index, on);
}

void ValuePanel::onCheckChanged(int index, bool on)
{
    // Changes to other switches, or while the panel is hidden, are ignored.
    if (index != m_index || isHidden())
        return;
    {
        SetUp setUp(*this);
        m_switchBox->setChecked(on);
    }
    // The outer m_settingUp is read after the inner guard has ended. A change made during the
    // panel's own set-up leaves the status refresh to the code doing that set-up.
    if (!m_settingUp)
        showSwitchStatus();
}

void ValuePanel::onTextEdited(const QString& text)
{
    if (hasRecord())
        m_doc.switches.setText(m_index, text);
}

void ValuePanel::onTextFocused()
{
    // Only curves and mountains text is normalised on focus; e.g. "12" becomes "0012", and the
    // table starts editing with that text.
    if (!hasVehicleDigits(record().name))
        return;
    const QString digits = fourDigitText(m_valueText->text());
    if (digits == m_valueText->text())
        return;
    m_valueText->setText(digits);
    m_doc.switches.startEditingWith(m_index, digits);
}

bool ValuePanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_valueText && hasRecord()) {
        if (event->type() == QEvent::FocusIn) {
            onTextFocused();
        } else if (event->type() == QEvent::KeyPress && hasVehicleDigits(record().name)) {
            // Only the four vehicle digits 0 to 3 can be typed; keys that type nothing
            // (arrows, Delete) and Tab keep working.
            const QString typed = static_cast<QKeyEvent*>(event)->text();
            // Returning true swallows the key. Keys that type no text, and Tab, still reach the
            // text box.
            if (!typed.isEmpty() && typed.front() != u'\t' && !isVehicleDigitKey(typed.front()))
                return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void ValuePanel::onInfoClicked()
{
    // The box's title matches the tooltip set in editSwitch.
    m_prompts.tell(m_lang.uiText(Text::VehicleDigitsHelp),
        m_lang.uiText(Text::MountainsHandling) + u'/' + m_lang.uiText(Text::CurvesHandling),
        Prompts::Icon::Information);
}

} // namespace veriz
