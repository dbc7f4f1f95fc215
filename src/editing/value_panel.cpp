#include "value_panel.h"

#include "config/config_document.h"
#include "i18n/language.h"
#include "catalogue/range_display.h"
#include "platform/prompts.h"
#include "platform/number_rule.h"
#include "value_text.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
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

qint32 wholeValue(double v)
{
    const double r = roundHalfEven(v);
    return static_cast<qint32>(std::clamp(r, double(std::numeric_limits<qint32>::min()),
                                          double(std::numeric_limits<qint32>::max())));
}

} // namespace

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

    m_chkSwitch = new QCheckBox(this);
    m_chkSwitch->setObjectName(QStringLiteral("chkSwitch"));
    m_chkSwitch->setContextMenuPolicy(Qt::CustomContextMenu);

    m_imgInfo = new QToolButton(this);
    m_imgInfo->setObjectName(QStringLiteral("imgInfo"));
    m_imgInfo->setAutoRaise(true);
    m_imgInfo->setFocusPolicy(Qt::NoFocus);
    m_imgInfo->setCursor(Qt::PointingHandCursor);
    m_imgInfo->setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
    m_imgInfo->setIconSize(QSize(InfoIconSize, InfoIconSize));
    m_imgInfo->hide();

    m_sldValue[0] = newSlider(0);
    m_lblValue[0] = newLabel(0);
    m_lblValue[0]->setText(QStringLiteral("value"));

    m_txtValue = new QLineEdit(this);
    m_txtValue->setObjectName(QStringLiteral("txtValue"));
    m_txtValue->setMinimumWidth(SliderWidth);
    m_txtValue->installEventFilter(this);
    m_txtValue->hide();

    auto* top = new QHBoxLayout;
    top->setSpacing(4);
    top->addWidget(m_chkSwitch, 1);
    top->addWidget(m_imgInfo, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(PanelMargin, PanelMargin - 2, PanelMargin, PanelMargin);
    layout->setSpacing(2);
    layout->addLayout(top);
    layout->addWidget(m_sldValue[0]);
    layout->addWidget(m_lblValue[0]);
    layout->addWidget(m_txtValue);

    connect(m_chkSwitch, &QCheckBox::clicked, this, &ValuePanel::onCheckClicked);
    connect(m_chkSwitch, &QCheckBox::customContextMenuRequested, this, [this](const QPoint& pos) {
        Q_EMIT menuRequested(m_index, m_chkSwitch->mapToGlobal(pos));
    });
    connect(m_imgInfo, &QToolButton::clicked, this, &ValuePanel::onInfoClicked);
    connect(m_txtValue, &QLineEdit::textEdited, this, &ValuePanel::onTextEdited);
    connect(&m_doc.switches, &SwitchTable::checkChanged, this, &ValuePanel::onCheckChanged);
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

void ValuePanel::EditSwitch(int index, const QRect& boxGeometry, const QString& caption)
{
    SetUp setUp(*this);
    m_index = index;
    const SwitchInfo& r = record();
    m_anchor = boxGeometry.topLeft();

    m_imgInfo->hide();
    const bool text = r.Kind == KindText;
    if (!text) {
        const SliderRange range = SliderRangeFor(r.Format, r.MinValue, r.MaxValue);
        setSliderRange(m_sldValue[0], range.low, range.high);
    }
    m_lblValue[0]->setVisible(!text);
    m_sldValue[0]->setVisible(!text);
    m_txtValue->setVisible(text);
    setSecondSlider(r.Format == FormatMoreSteam);
    if (HasVehicleDigits(r.Name)) {
        const QString title = m_lang.UiText(Text::MountainsHandling) + u'/' + m_lang.UiText(Text::CurvesHandling);
        m_imgInfo->setToolTip(title);
        m_imgInfo->show();
    }

    m_chkSwitch->setChecked(m_doc.switches.check(index));
    m_chkSwitch->setText(caption.isEmpty() ? r.Name : caption);
    QFont font = m_chkSwitch->font();
    font.setUnderline(r.Kind == KindNumber || r.Kind == KindText);
    m_chkSwitch->setFont(font);
    m_chkSwitch->setMinimumWidth(boxGeometry.width());

    show();
    raise();
    SetSwitchValue();
    ShowSwitchStatus();
}

void ValuePanel::setSecondSlider(bool present)
{
    if (present == (m_sldValue[1] != nullptr))
        return;
    if (present) {
        m_sldValue[1] = newSlider(1);
        m_lblValue[1] = newLabel(1);
        auto* layout = static_cast<QVBoxLayout*>(this->layout());
        layout->addWidget(m_sldValue[1]);
        layout->addWidget(m_lblValue[1]);
        m_sldValue[1]->show();
        m_lblValue[1]->show();
        const SliderRange range = SliderRangeFor(FormatMoreSteam, 0, 0);
        setSliderRange(m_sldValue[1], range.low, range.high);
    } else {
        delete m_sldValue[1];
        delete m_lblValue[1];
        m_sldValue[1] = nullptr;
        m_lblValue[1] = nullptr;
    }
}

void ValuePanel::setSliderRange(QSlider* slider, int low, int high)
{
    if (SetUpperEndFirst(slider->maximum(), low)) {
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

void ValuePanel::SetSwitchValue()
{
    if (m_sldValue[1] || !hasRecord())
        return;
    SetUp setUp(*this);
    const SwitchInfo& r = record();
    if (r.Value < r.MinValue || r.Value > r.MaxValue)
        m_doc.switches.startEditingWith(m_index, wholeValue(r.MinValue));
    const bool scaled = r.Format == FormatStretchWindow || r.Format == FormatResolution;
    if (scaled || !m_sldValue[0]->isHidden())
        m_sldValue[0]->setValue(PositionFromValue(r.Format, r.Value));
    if (r.Kind == KindText)
        m_txtValue->setText(r.Text);
}

void ValuePanel::ShowSwitchStatus()
{
    if (!hasRecord())
        return;
    SetUp setUp(*this);
    const SwitchInfo& r = record();
    const bool on = m_doc.switches.check(m_index);
    for (int i = 0; i < 2; ++i) {
        if (m_sldValue[i]) {
            m_sldValue[i]->setEnabled(on);
            m_lblValue[i]->setEnabled(on);
        }
    }
    m_txtValue->setEnabled(on);
    QPalette pal = m_txtValue->palette();
    const QPalette normal = QApplication::palette(m_txtValue);
    pal.setColor(QPalette::Base, normal.color(on ? QPalette::Base : QPalette::Button));
    m_txtValue->setPalette(pal);

    if (r.Format == FormatMoreSteam && m_sldValue[1]) {
        // A slider the user is dragging keeps its place: its release still has to count as a change.
        if (!m_sldValue[0]->isSliderDown())
            m_sldValue[0]->setValue(MoreSteamLength(r.Value));
        if (!m_sldValue[1]->isSliderDown())
            m_sldValue[1]->setValue(MoreSteamFrequency(r.Value));
        m_sldValue[1]->setEnabled(true);
        m_lblValue[1]->setText(MoreSteamFrequencyText(m_sldValue[1]->sliderPosition()));
    }
    if (r.Format == FormatSpecial) {
        if (m_txtValue->text() != r.Text)
            m_txtValue->setText(r.Text);
    } else if (const auto label = ValueLabelText(r, m_sldValue[0]->sliderPosition(), m_sldValue[0]->maximum(),
                                                 m_lang)) {
        m_lblValue[0]->setText(*label);
    }
    fitInParent();
    focusEditor();
}

void ValuePanel::fitInParent()
{
    QLayout* box = layout();
    box->invalidate(); // texts just changed; the cached heights are stale
    const QMargins m = box->contentsMargins();
    const int frame = frameWidth();
    const int width = std::max({SliderWidth, m_chkSwitch->sizeHint().width(), m_chkSwitch->minimumWidth()}) + InfoIconSize + 4
                      + m.left() + m.right() + 2 * frame;
    const int height = box->hasHeightForWidth() ? box->totalHeightForWidth(width) : box->totalSizeHint().height();
    resize(width, height);
    box->activate();

    // The copy box sits exactly on the switch's own box, unless that would leave the page.
    QPoint pos = m_anchor - m_chkSwitch->pos();
    if (const QWidget* page = parentWidget()) {
        pos.setX(std::clamp(pos.x(), 0, std::max(0, page->width() - width)));
        pos.setY(std::clamp(pos.y(), 0, std::max(0, page->height() - height)));
    }
    move(pos);
}

void ValuePanel::focusEditor()
{
    if (!m_sldValue[0]->isHidden() && m_sldValue[0]->isEnabled())
        m_sldValue[0]->setFocus();
    else if (!m_txtValue->isHidden() && m_txtValue->isEnabled())
        m_txtValue->setFocus();
}

void ValuePanel::hidePanel()
{
    hide();
}

void ValuePanel::storePosition(int slider, int position)
{
    const SwitchInfo& r = record();
    qint32 value = 0;
    if (r.Format != FormatMoreSteam)
        value = ValueFromPosition(r.Format, position);
    else if (slider == 0)
        value = MoreSteamValue(position, MoreSteamFrequency(r.Value));
    else
        value = MoreSteamValue(MoreSteamLength(r.Value), position);
    m_doc.switches.setValue(m_index, value);
}

void ValuePanel::onScroll(int slider, int position)
{
    storePosition(slider, position);
    ShowSwitchStatus();
}

void ValuePanel::onChange(int slider, int position)
{
    if (m_settingUp)
        return;
    storePosition(slider, position);
    ShowSwitchStatus();
}

void ValuePanel::onCheckClicked(bool on)
{
    m_doc.switches.setCheck(m_index, on);
}

void ValuePanel::onCheckChanged(int index, bool on)
{
    if (index != m_index || isHidden())
        return;
    {
        SetUp setUp(*this);
        m_chkSwitch->setChecked(on);
    }
    if (!m_settingUp)
        ShowSwitchStatus();
}

void ValuePanel::onTextEdited(const QString& text)
{
    if (hasRecord())
        m_doc.switches.setText(m_index, text);
}

void ValuePanel::onTextFocused()
{
    if (!HasVehicleDigits(record().Name))
        return;
    const QString digits = FourDigitText(m_txtValue->text());
    if (digits == m_txtValue->text())
        return;
    m_txtValue->setText(digits);
    m_doc.switches.startEditingWith(m_index, digits);
}

bool ValuePanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_txtValue && hasRecord()) {
        if (event->type() == QEvent::FocusIn) {
            onTextFocused();
        } else if (event->type() == QEvent::KeyPress && HasVehicleDigits(record().Name)) {
            // Only the four vehicle digits 0 to 3 can be typed; keys that type nothing
            // (arrows, Delete) and Tab keep working.
            const QString typed = static_cast<QKeyEvent*>(event)->text();
            if (!typed.isEmpty() && typed.front() != u'\t' && !IsVehicleDigitKey(typed.front()))
                return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void ValuePanel::onInfoClicked()
{
    m_prompts.tell(m_lang.UiText(Text::VehicleDigitsHelp), m_lang.UiText(Text::MountainsHandling) + u'/' + m_lang.UiText(Text::CurvesHandling),
                   Prompts::Icon::Information);
}

} // namespace veriz
