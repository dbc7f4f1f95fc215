/*
 * Builds the bit switch dialog in code, fills its list from the switch's definition file and turns
 * the selection into a value only when OK is pressed. The constructor lays out the widgets,
 * connects signals and then calls getSwitchBits, which adds the bit names as list items and
 * selects the bits of the switch's current value. showBits and onReset share chooseBits to map a
 * value onto the list, and onOk maps the selection back through bitEditorResult. The two links are
 * labels whose mouse presses reach eventFilter.
 */
#include "bit_editor.h"

#include "catalogue/definition_lookup.h"
#include "config/config_document.h"
#include "editing/switch_bits.h"
#include "editing/wiki_links.h"
#include "i18n/language.h"
#include "platform/number_rule.h"
#include "platform/prompts.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace veriz {

namespace {

// The list's minimum height, in lines of its font.
constexpr int ListRows = 10;
// The dialog's minimum width, in pixels.
constexpr int EditorWidth = 400;

} // namespace

BitEditor::BitEditor(const ConfigDocument& doc, const LanguageState& lang, const SettingsStore& store, Prompts& prompts,
    DefinitionLookup& lookup, int index, ProblemReport reportProblems, QWidget* parent)
    : QDialog(parent)
    , m_doc(doc)
    , m_lang(lang)
    , m_store(store)
    , m_prompts(prompts)
    , m_reportProblems(std::move(reportProblems))
    , m_lookup(lookup)
    , m_index(index)
{
    setObjectName(QStringLiteral("frmBitswitch"));
    setModal(true);
    // index must be a valid position in the document's switches; it is not checked here.
    const SwitchInfo& s = m_doc.switches[index];
    m_switchName = s.name;

    m_titleLabel = new QLabel(s.caption, this);
    m_titleLabel->setObjectName(QStringLiteral("lblTitle"));
    m_titleLabel->setWordWrap(true);
    m_bitList = new QListWidget(this);
    m_bitList->setObjectName(QStringLiteral("lstBits"));
    m_bitList->setSelectionMode(QAbstractItemView::MultiSelection);
    m_bitList->setMinimumHeight(ListRows * m_bitList->fontMetrics().height());
    // Placeholder text until showBitName finds a current row.
    m_bitNameLabel = new QLabel(QStringLiteral("[0] bitname"), this);
    m_bitNameLabel->setObjectName(QStringLiteral("lblBitName"));
    m_zeroBox = new QCheckBox(m_lang.uiText(Text::SetSwitchToZero), this);
    m_zeroBox->setObjectName(QStringLiteral("chkZero"));
    // The "%SN" token in the translated text is replaced by the switch name; the copy is needed
    // because replace changes the string it is called on.
    m_infoLink
        = newLink("lblInfo", QString(m_lang.uiText(Text::SwitchInfoLink)).replace(QLatin1String("%SN"), m_switchName));
    m_resetLink = newLink("lblReset", m_lang.uiText(Text::RestoreDefaults));
    m_okButton = new QPushButton(m_lang.uiText(Text::Ok), this);
    m_okButton->setObjectName(QStringLiteral("cmdOK"));
    m_okButton->setDefault(true);

    auto* links = new QHBoxLayout;
    links->addWidget(m_infoLink);
    links->addStretch(1);
    links->addWidget(m_resetLink);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_okButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_titleLabel);
    layout->addWidget(m_bitList, 1);
    layout->addWidget(m_bitNameLabel);
    layout->addWidget(m_zeroBox);
    layout->addLayout(links);
    layout->addSpacing(4);
    layout->addLayout(buttons);
    setMinimumWidth(EditorWidth);

    // Capitalises only the first letter: "abc" gives "Abc"; an empty name is left as is.
    QString title = m_switchName;
    if (!title.isEmpty())
        title[0] = title[0].toUpper();
    setWindowTitle(title);

    // Connected before getSwitchBits, so setting the current row or ticking the zero box while
    // showing the first value already updates the name line and the enabled state.
    connect(m_bitList, &QListWidget::currentRowChanged, this, &BitEditor::showBitName);
    connect(m_zeroBox, &QCheckBox::toggled, this, &BitEditor::onZeroToggled);
    connect(m_okButton, &QPushButton::clicked, this, &BitEditor::onOk);

    getSwitchBits();
    if (m_bitList->count() > 0) {
        // Does nothing while no row is current, as after a value of 0, which sets no current row.
        showBitName();
    } else {
        // With no bits read, every control that acts on bits is disabled; OK stays enabled and
        // yields bitEditorResult for zero rows.
        for (QWidget* w : {static_cast<QWidget*>(m_zeroBox), static_cast<QWidget*>(m_resetLink),
                 static_cast<QWidget*>(m_bitList), static_cast<QWidget*>(m_bitNameLabel)})
            w->setEnabled(false);
        m_titleLabel->setText(m_lang.uiText(Text::ErrorReadingSwitchParameters));
    }
}

QLabel* BitEditor::newLink(const char* name, const QString& text)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(QString::fromLatin1(name));
    label->setCursor(Qt::PointingHandCursor);
    label->setForegroundRole(QPalette::Link);
    QPalette p = label->palette();
    // The disabled link colour is taken from disabled window text, so a disabled link looks like
    // other disabled text.
    p.setColor(QPalette::Disabled, QPalette::Link, p.color(QPalette::Disabled, QPalette::WindowText));
    label->setPalette(p);
    QFont f = label->font();
    f.setUnderline(true);
    label->setFont(f);
    // Presses are handled in eventFilter, since a QLabel gives no click signal.
    label->installEventFilter(this);
    return label;
}

void BitEditor::getSwitchBits()
{
    // Read afresh each time the dialog is built; row i of the list is bit i, and m_bitNames gives
    // each row's name.
    const SwitchBits bits = readSwitchBits(m_lookup, m_doc.switchFilePath, m_lang, m_switchName);
    m_bitNames = bits.names;
    m_bitList->addItems(bits.items);
    showBits(m_doc.switches[m_index].value);
    // Bits listed as problems are not in the list; they are reported only when a callback was
    // given.
    if (!bits.problems.isEmpty() && m_reportProblems)
        m_reportProblems(QStringLiteral("frmBitswitch GetSwitchBits - [") + m_switchName + u']',
            QStringLiteral("bits left out: ") + bits.problems.join(QStringLiteral("; ")));
}

void BitEditor::showBits(qint32 value)
{
    const int count = m_bitList->count();
    if (count == 0)
        return;
    const BitChoice choice = chooseBits(value, count);
    // A zero value only ticks the box; the toggle disables the list, and the selection is left as
    // it was.
    if (choice.zero) {
        m_zeroBox->setChecked(true);
        return;
    }
    int first = -1;
    for (int i = 0; i < count; ++i) {
        const bool on = choice.selected[static_cast<size_t>(i)];
        m_bitList->item(i)->setSelected(on);
        if (on && first < 0)
            first = i;
    }
    // The name line follows the first chosen bit.
    m_bitList->setCurrentRow(std::max(first, 0), QItemSelectionModel::NoUpdate);
}

void BitEditor::showBitName()
{
    const int row = m_bitList->currentRow();
    // Guards against no current row (-1) and a row with no name.
    if (row < 0 || row >= m_bitNames.size())
        return;
    // Row 3 named "x" shows "[3] x".
    m_bitNameLabel->setText(u'[' + QString::number(row) + QStringLiteral("] ") + m_bitNames.at(row));
}

void BitEditor::onZeroToggled(bool zero)
{
    m_bitList->setEnabled(!zero);
    m_bitNameLabel->setEnabled(!zero);
    if (!zero)
        showBitName();
}

void BitEditor::onReset()
{
    // Without the definition file there is no default, and -1 is shown, which clears the zero box
    // and goes to chooseBits like any other value.
    const qint32 value = QFileInfo::exists(m_doc.switchFilePath)
        ? clampedSwitchValue(getDefaultValue(m_lookup, m_doc.switchFilePath, m_switchName))
        : -1;
    // The box follows the value: ticked for 0, cleared otherwise so the list is enabled again
    // before showBits selects bits.
    m_zeroBox->setChecked(value == 0);
    showBits(value);
}

void BitEditor::onInfo()
{
    m_prompts.openUrl(bitSwitchInfoUrl(m_store, m_switchName));
}

void BitEditor::onOk()
{
    // m_chosen is set only here, so a dialog closed any other way leaves chosenValue empty.
    const int count = m_bitList->count();
    std::vector<bool> selected(static_cast<size_t>(count));
    for (int k = 0; k < count; ++k)
        selected[static_cast<size_t>(k)] = m_bitList->item(k)->isSelected();
    m_chosen = bitEditorResult(count, m_zeroBox->isChecked(), selected);
    accept();
}

bool BitEditor::eventFilter(QObject* watched, QEvent* event)
{
    // Only presses on enabled labels act: the reset link takes any mouse button, the info link
    // only the left one.
    if (event->type() == QEvent::MouseButtonPress && static_cast<QWidget*>(watched)->isEnabled()) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (watched == m_resetLink) {
            onReset();
            // Returning true consumes the press so the label does not handle it as well.
            return true;
        }
        if (watched == m_infoLink && mouse->button() == Qt::LeftButton) {
            onInfo();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace veriz
