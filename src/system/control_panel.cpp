/*
 * Runs the game's control panel dialog. It builds its widgets with empty texts and fills them from
 * the language. Only after it first appears does it read the game's values through GameRegistry;
 * if that read fails, it shows defaults, reports, writes them back and closes. The widgets
 * themselves hold the panel's state: shownSettings reads them and showValues sets them, so every
 * path between registry and screen passes through those two. OK writes what is shown, and reset
 * swaps in the recommended choices but keeps the folder. openControlPanel first looks for Wine and
 * only shows a notice without it.
 */
#include "control_panel.h"

#include "i18n/language.h"
#include "platform/error_trap.h"
#include "platform/file_routines.h"
#include "platform/program_identity.h"
#include "platform/prompts.h"
#include "wine_registry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace veriz {

namespace {

// number becomes the object name Line1 to Line7: 1 to 4 sit under the description lines, and 5 to
// 7 sit between frames.
QFrame* separator(QWidget* parent, int number)
{
    auto* line = new QFrame(parent);
    line->setObjectName(QStringLiteral("Line%1").arg(number));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// Reg calls wait for Wine; the pointer says so.
class BusyCursor {
public:
    // RAII guard: the override cursor is restored even if the guarded call leaves by an exception,
    // and nested guards stack.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace

ControlPanel::ControlPanel(const LanguageState& lang, Prompts& prompts, const WineRegistry& registry,
    QString gameFolder, ErrorReporter report, QWidget* parent)
    : QDialog(parent)
    , m_lang(lang)
    , m_prompts(prompts)
    , m_registry(registry, prompts, lang)
    , m_gameFolder(std::move(gameFolder))
    , m_report(std::move(report))
{
    setObjectName(QStringLiteral("frmControlPanel"));
    // Wide enough for a folder of a few levels.
    setMinimumWidth(480);
    // Texts come after every widget exists, because applyTexts finds the buttons by object name
    // and names items that must already be there.
    buildFrames();
    applyTexts();
}

void ControlPanel::buildFrames()
{
    auto* page = new QVBoxLayout(this);
    // Captions 1 to 9 are made before any frame because the frame lambda takes its title from
    // them; index 0 stays null.
    for (int i = 1; i <= 9; ++i) {
        m_captions[static_cast<size_t>(i)] = new QLabel(this);
        m_captions[static_cast<size_t>(i)]->setObjectName(QStringLiteral("lblMisc%1").arg(i));
    }
    // Each frame is a grid. The icon spans rows 0 and 1 of column 0, and the bold title fills row
    // 0 across columns 1 and 2. Callers add widgets from row 1 on, and column 1 takes the spare
    // width.
    auto frame = [this, page](const char* name, int caption, QStyle::StandardPixmap icon, int iconNumber) {
        auto* box = new QGroupBox(this);
        box->setObjectName(QString::fromLatin1(name));
        auto* layout = new QGridLayout(box);
        auto* picture = new QLabel(box);
        picture->setObjectName(QStringLiteral("picIco%1").arg(iconNumber));
        picture->setPixmap(style()->standardIcon(icon).pixmap(32, 32));
        layout->addWidget(picture, 0, 0, 2, 1, Qt::AlignTop);
        QLabel* title = m_captions[static_cast<size_t>(caption)];
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        layout->addWidget(title, 0, 1, 1, 2);
        layout->setColumnStretch(1, 1);
        page->addWidget(box);
        return layout;
    };

    QGridLayout* display = frame("fraDisplay", 1, QStyle::SP_DesktopIcon, 1);
    m_displayModeBox = new QComboBox(this);
    m_displayModeBox->setObjectName(QStringLiteral("Combo1"));
    // Items start empty and are named by applyTexts, which assumes the same DisplayModeCount
    // items.
    for (int i = 0; i < DisplayModeCount; ++i)
        m_displayModeBox->addItem(QString());
    // Nothing is selected until the registry is read. Index -1 also makes showDescription hide
    // every line.
    m_displayModeBox->setCurrentIndex(-1);
    display->addWidget(m_displayModeBox, 1, 1, 1, 2);
    auto* description = new QVBoxLayout;
    description->setSpacing(2);
    // Captions 4 to 7 are the description lines, each followed by its own separator.
    for (size_t i = 0; i < m_descriptionLines.size(); ++i) {
        description->addWidget(m_captions[4 + i]);
        m_descriptionLines[i] = separator(this, static_cast<int>(i) + 1);
        description->addWidget(m_descriptionLines[i]);
    }
    display->addLayout(description, 2, 1, 1, 2);
    m_safeModeBox = new QCheckBox(this);
    m_safeModeBox->setObjectName(QStringLiteral("chkSafe"));
    display->addWidget(m_safeModeBox, 3, 1, 1, 2);
    // Connected only after the items and the -1 index are set, so filling and clearing the list do
    // not call showDescription early.
    connect(m_displayModeBox, &QComboBox::currentIndexChanged, this, &ControlPanel::showDescription);
    page->addWidget(separator(this, 5));

    QGridLayout* music = frame("fraMusic", 2, QStyle::SP_MediaVolume, 2);
    music->addWidget(m_captions[8], 1, 1, 1, 2);
    m_midiTypeBox = new QComboBox(this);
    m_midiTypeBox->setObjectName(QStringLiteral("Combo2"));
    // Item 0 is the no-music choice, named later by applyTexts. Items 1 to 3 are fixed names, so
    // midiType 2 means "FM Synth / SoundBlaster".
    m_midiTypeBox->addItems({QString(), QStringLiteral("General MIDI"), QStringLiteral("FM Synth / SoundBlaster"),
        QStringLiteral("SoundBlaster AWE32")});
    m_midiTypeBox->setCurrentIndex(-1);
    music->addWidget(m_midiTypeBox, 2, 1, 1, 2);
    page->addWidget(separator(this, 6));

    QGridLayout* path = frame("fraPath", 3, QStyle::SP_DirIcon, 3);
    path->addWidget(m_captions[9], 1, 1, 1, 2);
    m_folderEdit = new QLineEdit(this);
    m_folderEdit->setObjectName(QStringLiteral("txtHDPath"));
    path->addWidget(m_folderEdit, 2, 1);
    auto* browse = new QPushButton(QStringLiteral("..."), this);
    browse->setObjectName(QStringLiteral("cmdBrowse"));
    // Keeps the "..." button to about three widths of its own text.
    browse->setMaximumWidth(browse->fontMetrics().horizontalAdvance(browse->text()) * 3);
    connect(browse, &QPushButton::clicked, this, &ControlPanel::onBrowse);
    path->addWidget(browse, 2, 2);
    page->addWidget(separator(this, 7));

    auto* buttons = new QHBoxLayout;
    auto* reset = new QPushButton(this);
    reset->setObjectName(QStringLiteral("cmdReset"));
    connect(reset, &QPushButton::clicked, this, &ControlPanel::onReset);
    auto* ok = new QPushButton(this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &ControlPanel::onOk);
    buttons->addWidget(reset);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    page->addLayout(buttons);
    // Called once by hand, so the empty selection hides all description lines before anything is
    // read.
    showDescription();
}

void ControlPanel::applyTexts()
{
    for (int i = 0; i < DisplayModeCount; ++i)
        m_displayModeBox->setItemText(i, m_lang.uiText(static_cast<int>(Text::DisplayMode1) + i));
    m_midiTypeBox->setItemText(0, m_lang.uiText(Text::DisableMusic));
    m_safeModeBox->setText(m_lang.uiText(Text::SafeMode));
    // findChild must find these buttons, so the object names here and in buildFrames must match.
    findChild<QPushButton*>(QStringLiteral("cmdReset"))->setText(m_lang.uiText(Text::LoadOptimalSettings));
    findChild<QPushButton*>(QStringLiteral("cmdOK"))->setText(m_lang.uiText(Text::Ok));
    m_captions[1]->setText(m_lang.uiText(Text::DisplayMode));
    m_captions[2]->setText(m_lang.uiText(Text::Music));
    m_captions[3]->setText(m_lang.uiText(Text::InstallationPath));
    m_captions[8]->setText(m_lang.uiText(Text::SelectMidiHardware));
    m_captions[9]->setText(m_lang.uiText(Text::SelectGameFolder));
    // The title is the GameConfiguration text with any "..." taken out.
    setWindowTitle(QString(m_lang.uiText(Text::GameConfiguration)).remove(QStringLiteral("...")));
}

void ControlPanel::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only the first showing reads the registry; later showings keep what is on screen.
    if (m_activated)
        return;
    m_activated = true;
    // Read once the panel is on screen: a report then shows its registry variant.
    QMetaObject::invokeMethod(
        this, [this] { activate(); }, Qt::QueuedConnection);
}

void ControlPanel::activate()
{
    ErrorTrap err;
    // Starts from the shown values because read may leave fields alone. For example, a SafeMode
    // value other than 1 keeps the checkbox state, which starts unchecked.
    GameSettings read = shownSettings();
    {
        // The wait cursor ends with this block, before values or any report are shown.
        BusyCursor busy;
        m_registry.read(read, err);
    }
    if (!err.pending()) {
        showValues(read);
        return;
    }
    // On a failed read, the defaults for the known game folder are shown first, because
    // saveRegSettings writes whatever the widgets hold. Then the error is reported, the defaults
    // are written back, and the panel closes as rejected.
    showValues(defaultGameSettings(m_gameFolder));
    m_report(err, QStringLiteral("frmControlPanel Activate"));
    saveRegSettings();
    reject();
}

void ControlPanel::showValues(const GameSettings& settings)
{
    // GameRegistry::read only gives indexes within each combo's range.
    m_displayModeBox->setCurrentIndex(settings.displayMode);
    m_midiTypeBox->setCurrentIndex(settings.midiType);
    m_safeModeBox->setChecked(settings.safeMode);
    m_folderEdit->setText(settings.folder);
}

GameSettings ControlPanel::shownSettings() const
{
    // Field order follows GameSettings: display mode, MIDI type, safe mode, folder.
    return GameSettings{m_displayModeBox->currentIndex(), m_midiTypeBox->currentIndex(), m_safeModeBox->isChecked(),
        m_folderEdit->text()};
}

void ControlPanel::showDescription()
{
    const int mode = m_displayModeBox->currentIndex();
    // Mode -1 (nothing selected) gives no lines, so all are hidden. A mode gives three or four
    // lines, e.g. mode 4 fills all four.
    const QList<Text> lines = mode < 0 ? QList<Text>{} : displayModeDescription(mode);
    for (qsizetype i = 0; i < qsizetype(m_descriptionLines.size()); ++i) {
        QLabel* label = m_captions[static_cast<size_t>(4 + i)];
        // Slots past the mode's lines are emptied and hidden with their separators, e.g. mode 2
        // hides caption 7 and separator 4.
        const bool shown = i < lines.size();
        label->setText(shown ? m_lang.uiText(lines[i]) : QString());
        label->setVisible(shown);
        m_descriptionLines[static_cast<size_t>(i)]->setVisible(shown);
    }
}

void ControlPanel::saveRegSettings()
{
    // Nothing but a failed write can go wrong here, and each is told as it happens.
    BusyCursor busy;
    // Writes the widget values as they stand, whether they came from the read, from reset or from
    // the defaults.
    m_registry.write(shownSettings());
}

void ControlPanel::onOk()
{
    // The write comes before accept, and the dialog closes even if some values failed, since write
    // has already told each failure.
    saveRegSettings();
    accept();
}

void ControlPanel::onReset()
{
    // Only display mode, music and safe mode change; the folder in the field stays.
    showValues(optimalSettings(shownSettings()));
}

void ControlPanel::onBrowse()
{
    const QString picked = m_prompts.browseForFolder(m_lang.uiText(Text::SelectGameFolder));
    // A cancelled browse leaves the field as it was. A picked folder gets a trailing separator.
    if (!picked.isEmpty())
        m_folderEdit->setText(withTrailingSeparator(picked));
}

void openControlPanel(const ControlPanelContext& context, QWidget* owner)
{
    // Without Wine no registry can be reached, so the panel is never built.
    const QString wine = findWine();
    if (wine.isEmpty()) {
        context.prompts.tell(context.lang.uiText(Text::WineMissing), programTitle(), Prompts::Icon::Exclamation);
        return;
    }
    WineRegistry registry(wine, context.winePrefix);
    // registry is a local that lives until exec returns, which covers the whole modal session.
    ControlPanel panel(context.lang, context.prompts, registry, context.gameFolder, context.report, owner);
    panel.exec();
}

} // namespace veriz
