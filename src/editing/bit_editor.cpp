#include "bit_editor.h"

#include "catalogue/definition_lookup.h"
#include "config/config_document.h"
#include "i18n/language.h"
#include "editing/switch_bits.h"
#include "editing/wiki_links.h"
#include "platform/prompts.h"
#include "platform/number_rule.h"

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

constexpr int ListRows = 10;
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
    const SwitchInfo& s = m_doc.switches[index];
    m_switchName = s.Name;

    m_lblTitle = new QLabel(s.Caption, this);
    m_lblTitle->setObjectName(QStringLiteral("lblTitle"));
    m_lblTitle->setWordWrap(true);
    m_lstBits = new QListWidget(this);
    m_lstBits->setObjectName(QStringLiteral("lstBits"));
    m_lstBits->setSelectionMode(QAbstractItemView::MultiSelection);
    m_lstBits->setMinimumHeight(ListRows * m_lstBits->fontMetrics().height());
    m_lblBitName = new QLabel(QStringLiteral("[0] bitname"), this);
    m_lblBitName->setObjectName(QStringLiteral("lblBitName"));
    m_chkZero = new QCheckBox(m_lang.UiText(Text::SetSwitchToZero), this);
    m_chkZero->setObjectName(QStringLiteral("chkZero"));
    m_lblInfo = newLink("lblInfo", QString(m_lang.UiText(Text::SwitchInfoLink)).replace(QLatin1String("%SN"), m_switchName));
    m_lblReset = newLink("lblReset", m_lang.UiText(Text::RestoreDefaults));
    m_cmdOK = new QPushButton(m_lang.UiText(Text::Ok), this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setDefault(true);

    auto* links = new QHBoxLayout;
    links->addWidget(m_lblInfo);
    links->addStretch(1);
    links->addWidget(m_lblReset);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cmdOK);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lblTitle);
    layout->addWidget(m_lstBits, 1);
    layout->addWidget(m_lblBitName);
    layout->addWidget(m_chkZero);
    layout->addLayout(links);
    layout->addSpacing(4);
    layout->addLayout(buttons);
    setMinimumWidth(EditorWidth);

    QString title = m_switchName;
    if (!title.isEmpty())
        title[0] = title[0].toUpper();
    setWindowTitle(title);

    connect(m_lstBits, &QListWidget::currentRowChanged, this, &BitEditor::showBitName);
    connect(m_chkZero, &QCheckBox::toggled, this, &BitEditor::onZeroToggled);
    connect(m_cmdOK, &QPushButton::clicked, this, &BitEditor::onOk);

    GetSwitchBits();
    if (m_lstBits->count() > 0) {
        showBitName();
    } else {
        for (QWidget* w : {static_cast<QWidget*>(m_chkZero), static_cast<QWidget*>(m_lblReset),
                           static_cast<QWidget*>(m_lstBits), static_cast<QWidget*>(m_lblBitName)})
            w->setEnabled(false);
        m_lblTitle->setText(m_lang.UiText(Text::ErrorReadingSwitchParameters));
    }
}

QLabel* BitEditor::newLink(const char* name, const QString& text)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(QString::fromLatin1(name));
    label->setCursor(Qt::PointingHandCursor);
    label->setForegroundRole(QPalette::Link);
    QPalette p = label->palette();
    p.setColor(QPalette::Disabled, QPalette::Link, p.color(QPalette::Disabled, QPalette::WindowText));
    label->setPalette(p);
    QFont f = label->font();
    f.setUnderline(true);
    label->setFont(f);
    label->installEventFilter(this);
    return label;
}

void BitEditor::GetSwitchBits()
{
    const SwitchBits bits = ReadSwitchBits(m_lookup, m_doc.switchFilePath, m_lang, m_switchName);
    m_bitNames = bits.names;
    m_lstBits->addItems(bits.items);
    ShowBits(m_doc.switches[m_index].Value);
    if (!bits.problems.isEmpty() && m_reportProblems)
        m_reportProblems(QStringLiteral("frmBitswitch GetSwitchBits - [") + m_switchName + u']',
                         QStringLiteral("bits left out: ") + bits.problems.join(QStringLiteral("; ")));
}

void BitEditor::ShowBits(qint32 value)
{
    const int count = m_lstBits->count();
    if (count == 0)
        return;
    const BitChoice choice = ChooseBits(value, count);
    if (choice.zero) {
        m_chkZero->setChecked(true);
        return;
    }
    int first = -1;
    for (int i = 0; i < count; ++i) {
        const bool on = choice.selected[static_cast<size_t>(i)];
        m_lstBits->item(i)->setSelected(on);
        if (on && first < 0)
            first = i;
    }
    // The name line follows the first chosen bit.
    m_lstBits->setCurrentRow(std::max(first, 0), QItemSelectionModel::NoUpdate);
}

void BitEditor::showBitName()
{
    const int row = m_lstBits->currentRow();
    if (row < 0 || row >= m_bitNames.size())
        return;
    m_lblBitName->setText(u'[' + QString::number(row) + QStringLiteral("] ") + m_bitNames.at(row));
}

void BitEditor::onZeroToggled(bool zero)
{
    m_lstBits->setEnabled(!zero);
    m_lblBitName->setEnabled(!zero);
    if (!zero)
        showBitName();
}

void BitEditor::onReset()
{
    const qint32 value = QFileInfo::exists(m_doc.switchFilePath)
                             ? clampedSwitchValue(GetDefaultValue(m_lookup, m_doc.switchFilePath, m_switchName))
                             : -1;
    m_chkZero->setChecked(value == 0);
    ShowBits(value);
}

void BitEditor::onInfo()
{
    m_prompts.openUrl(BitSwitchInfoUrl(m_store, m_switchName));
}

void BitEditor::onOk()
{
    const int count = m_lstBits->count();
    std::vector<bool> selected(static_cast<size_t>(count));
    for (int k = 0; k < count; ++k)
        selected[static_cast<size_t>(k)] = m_lstBits->item(k)->isSelected();
    m_chosen = BitEditorResult(count, m_chkZero->isChecked(), selected);
    accept();
}

bool BitEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && static_cast<QWidget*>(watched)->isEnabled()) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (watched == m_lblReset) {
            onReset();
            return true;
        }
        if (watched == m_lblInfo && mouse->button() == Qt::LeftButton) {
            onInfo();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace veriz
