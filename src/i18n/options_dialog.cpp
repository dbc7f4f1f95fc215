/*
 * Shows and edits the program's options, working on the settings, language state and text table
 * held in the context m_c. The constructor builds two tabs, then load() fills the language list
 * from the language table, selects the current row, translates every label and copies the settings
 * into the controls. Check boxes, radio buttons and the language list write their settings as soon
 * as they change, while the text fields and the update boxes are read and saved only on OK.
 * Choosing a language retranslates both this dialog and, through the hooks, the main window. The
 * two translator actions write a file into the translator folder under a busy pointer, tell the
 * user where it is and open it.
 */
#include "options_dialog.h"

#include "config/app_settings.h"
#include "config/settings_store.h"
#include "language.h"
#include "platform/error_trap.h"
#include "platform/file_routines.h"
#include "platform/program_identity.h"
#include "platform/prompts.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace veriz {

namespace {

// Messages after a translator file is written (not interface texts: every
// language shows them in English).
constexpr int CompletionWrittenId = 653;
// Like CompletionWrittenId, looked up with table.text, which is never translated.
constexpr int NewLanguageWrittenId = 654;
// The proxy port is kept as a signed 16-bit number.
constexpr int HighestPort = 32767;

// Pads the caption with one space on each side.
QString frameCaption(const QString& text)
{
    return u' ' + text + u' ';
}

// The busy pointer while a translator file is written.
class BusyPointer {
public:
    // Processing events right after setting the cursor lets the busy pointer appear before the
    // blocking write starts; the destructor restores it the same way.
    BusyPointer()
    {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        QCoreApplication::processEvents();
    }
    ~BusyPointer()
    {
        QApplication::restoreOverrideCursor();
        QCoreApplication::processEvents();
    }
    // Copying is deleted so that each override cursor set is restored exactly once.
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

} // namespace

OptionsDialog::OptionsDialog(OptionsContext context, OptionsHooks hooks, QWidget* parent)
    : QDialog(parent)
    , m_c(std::move(context))
    , m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("frmOptions"));
    auto* layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabOptions"));
    // translateMe later replaces only tab 0's text, so the second tab keeps this English caption.
    m_tabs->addTab(buildGeneralPage(), QStringLiteral("General"));
    m_tabs->addTab(buildLiveUpdatePage(), QStringLiteral("Live Update"));
    layout->addWidget(m_tabs);

    auto* buttons = new QHBoxLayout;
    m_reset = new QPushButton(QStringLiteral("Reset"), this);
    m_reset->setObjectName(QStringLiteral("cmdReset"));
    // Keeps Reset from acting as the default button when it has focus, so Enter always means OK.
    m_reset->setAutoDefault(false);
    buttons->addWidget(m_reset);
    buttons->addStretch(1);
    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_ok->setDefault(true);
    buttons->addWidget(m_ok);
    layout->addLayout(buttons);
    connect(m_reset, &QPushButton::clicked, this, &OptionsDialog::onReset);
    connect(m_ok, &QPushButton::clicked, this, &OptionsDialog::onOk);

    // Runs last because it reaches every control built above, through translateMe and
    // loadFormSettings.
    load();
}

QWidget* OptionsDialog::buildGeneralPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("picOptions0"));
    auto* layout = new QVBoxLayout(page);

    m_generalFrame = new QGroupBox(page);
    m_generalFrame->setObjectName(QStringLiteral("fraGeneral"));
    auto* general = new QVBoxLayout(m_generalFrame);
    // Each check box writes its AppSettings member through the member pointer whenever it toggles,
    // so the value changes before OK and even if the dialog is then cancelled.
    auto addOption = [&](const char* name, bool AppSettings::*flag) {
        auto* box = new QCheckBox(m_generalFrame);
        box->setObjectName(QString::fromLatin1(name));
        general->addWidget(box);
        connect(box, &QCheckBox::toggled, this, [this, flag](bool on) { m_c.settings.*flag = on; });
        return box;
    };
    m_engInfo = addOption("chkEngInfo", &AppSettings::engInfo);
    m_autoLoad = addOption("chkAutoload", &AppSettings::autoLoadLast);
    m_versionGet = addOption("chkVersionget", &AppSettings::versionGet);
    m_grfInfo = addOption("chkGrfinfo", &AppSettings::grfInfo);
    layout->addWidget(m_generalFrame);

    m_languageFrame = new QGroupBox(page);
    m_languageFrame->setObjectName(QStringLiteral("fraLanguage"));
    auto* language = new QVBoxLayout(m_languageFrame);
    auto* choice = new QHBoxLayout;
    m_language = new QComboBox(m_languageFrame);
    m_language->setObjectName(QStringLiteral("cboLanguage"));
    choice->addWidget(m_language, 1);
    m_addLanguage = new QToolButton(m_languageFrame);
    m_addLanguage->setObjectName(QStringLiteral("imgAddLanguage"));
    m_addLanguage->setText(QStringLiteral("Add Translation..."));
    m_addLanguage->setToolTip(m_addLanguage->text());
    m_addLanguage->setIcon(
        QIcon::fromTheme(QStringLiteral("document-new"), style()->standardIcon(QStyle::SP_FileIcon)));
    m_addLanguage->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_addLanguage->setAutoRaise(true);
    m_addLanguage->setCursor(Qt::PointingHandCursor);
    // The filter lets a press of any mouse button start the action; the same is done for the
    // completion link.
    m_addLanguage->installEventFilter(this);
    choice->addWidget(m_addLanguage);
    language->addLayout(choice);
    m_translator = new QLabel(m_languageFrame);
    m_translator->setObjectName(QStringLiteral("lblTranslator"));
    m_translator->setWordWrap(true);
    language->addWidget(m_translator);
    m_complete = new QLabel(m_languageFrame);
    m_complete->setObjectName(QStringLiteral("lblComplete"));
    m_complete->setText(QStringLiteral("<a href=\"complete\">Complete this translation...</a>"));
    m_complete->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    m_complete->setCursor(Qt::PointingHandCursor);
    m_complete->installEventFilter(this);
    language->addWidget(m_complete);
    layout->addWidget(m_languageFrame);
    layout->addStretch(1);

    // The keyboard reaches both translator actions; a press of any mouse
    // button acts at once (see eventFilter).
    connect(m_addLanguage, &QToolButton::clicked, this, &OptionsDialog::onAddLanguage);
    connect(m_complete, &QLabel::linkActivated, this, &OptionsDialog::onCompleteTranslation);
    return page;
}

QWidget* OptionsDialog::buildLiveUpdatePage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("picOptions1"));
    auto* layout = new QVBoxLayout(page);

    m_connectionFrame = new QGroupBox(page);
    m_connectionFrame->setObjectName(QStringLiteral("fraConnection"));
    auto* connection = new QVBoxLayout(m_connectionFrame);
    auto* group = new QButtonGroup(m_connectionFrame);
    // The button group id of each radio button is its index in m_connection, which becomes
    // settings.connectionType.
    for (size_t i = 0; i < m_connection.size(); ++i) {
        auto* option = new QRadioButton(m_connectionFrame);
        option->setObjectName(QStringLiteral("optConnection%1").arg(i));
        group->addButton(option, static_cast<int>(i));
        connection->addWidget(option);
        m_connection[i] = option;
    }
    // idToggled fires for the button losing its check as well as for the one gaining it; only the
    // latter is acted on.
    connect(group, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on)
            onConnectionChosen(id);
    });

    auto* proxy = new QGridLayout;
    // Indents the proxy fields by two indicator widths relative to the radio buttons above them.
    proxy->setContentsMargins(style()->pixelMetric(QStyle::PM_IndicatorWidth) * 2, 0, 0, 0);
    auto addField
        = [&](int row, int column, const char* labelName, const char* boxName, QLabel*& label, QLineEdit*& box) {
              label = new QLabel(m_connectionFrame);
              label->setObjectName(QString::fromLatin1(labelName));
              box = new QLineEdit(m_connectionFrame);
              box->setObjectName(QString::fromLatin1(boxName));
              label->setBuddy(box);
              proxy->addWidget(label, row, column);
              proxy->addWidget(box, row, column + 1);
          };
    addField(0, 0, "lblAddress", "txtAddress", m_addressLabel, m_address);
    addField(0, 2, "lblPort", "txtPort", m_portLabel, m_port);
    // Digits only, typed or pasted; a number too large is refused on OK.
    m_port->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_port));
    // Wide enough for about eight digits.
    m_port->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0")) * 8);
    proxy->setColumnStretch(1, 1);
    m_auth = new QCheckBox(m_connectionFrame);
    m_auth->setObjectName(QStringLiteral("chkAuth"));
    proxy->addWidget(m_auth, 1, 0, 1, 4);
    addField(2, 0, "lblUser", "txtUser", m_userLabel, m_user);
    addField(3, 0, "lblPass", "txtPass", m_passLabel, m_pass);
    m_pass->setEchoMode(QLineEdit::Password);
    connection->addLayout(proxy);
    connect(m_auth, &QCheckBox::toggled, this, &OptionsDialog::onAuthenticationToggled);
    layout->addWidget(m_connectionFrame);

    m_updatesFrame = new QGroupBox(frameCaption(QStringLiteral("Updates")), page);
    m_updatesFrame->setObjectName(QStringLiteral("fraUpdates"));
    auto* updates = new QVBoxLayout(m_updatesFrame);
    m_updatePatch = new QCheckBox(m_updatesFrame);
    m_updatePatch->setObjectName(QStringLiteral("chkUpdatePatch"));
    updates->addWidget(m_updatePatch);
    m_updateVeriz = new QCheckBox(m_updatesFrame);
    m_updateVeriz->setObjectName(QStringLiteral("chkUpdateVERIZ"));
    updates->addWidget(m_updateVeriz);
    layout->addWidget(m_updatesFrame);
    layout->addStretch(1);
    return page;
}

void OptionsDialog::load()
{
    LanguageState& lang = m_c.lang;
    // languageName is reset to the full NAME of the current row, replacing a stored value that
    // chooseStoredLanguage matched only as a part.
    lang.languageName = lang.languageTable.at(static_cast<size_t>(lang.languageIndex))[2];
    QStringList items;
    for (const auto& row : lang.languageTable)
        items << row[3];
    {
        const QSignalBlocker quiet(m_language);
        m_language->clear();
        m_language->addItems(items);
    }
    // This selection is made before the combo box's signal is connected, and selectLanguageItem
    // calls onLanguageChosen itself.
    selectLanguageItem(findLanguageInList(lang, lang.languageIndex, items));
    connect(m_language, &QComboBox::currentIndexChanged, this, &OptionsDialog::onLanguageChosen);
    translateMe();
    loadFormSettings();
}

// Blocking the signal and then calling the handler directly makes it run exactly once, even when
// the position is already current and setCurrentIndex would emit nothing.
void OptionsDialog::selectLanguageItem(int position)
{
    {
        const QSignalBlocker quiet(m_language);
        m_language->setCurrentIndex(position);
    }
    onLanguageChosen();
}

void OptionsDialog::translateMe()
{
    const LanguageState& lang = m_c.lang;
    // Refills the text table for the current language; the completion link is shown only while
    // some text of that language is missing.
    const bool complete = loadLanguageTexts(m_c.lang, m_c.table);
    m_complete->setVisible(!complete);
    m_complete->setToolTip(QStringLiteral("Help complete the ")
        + lang.languageTable.at(static_cast<size_t>(lang.languageIndex))[3] + QStringLiteral(" translation!"));

    m_engInfo->setText(lang.uiText(Text::PatchInfoInEnglish));
    m_autoLoad->setText(lang.uiText(Text::AutoLoadLastFile));
    m_versionGet->setText(lang.uiText(Text::EnableVersionDetection));
    m_grfInfo->setText(lang.uiText(Text::EnableGrfInfo));
    m_auth->setText(lang.uiText(Text::ProxyAuthentication));
    m_updatePatch->setText(lang.uiText(Text::UpdatePatchOption));
    m_updateVeriz->setText(lang.uiText(Text::UpdateProgramOption));
    m_ok->setText(lang.uiText(Text::Ok));
    m_generalFrame->setTitle(frameCaption(lang.uiText(Text::GeneralTab)));
    m_languageFrame->setTitle(frameCaption(lang.uiText(Text::LanguageFrame)));
    m_connectionFrame->setTitle(frameCaption(lang.uiText(Text::ConnectionFrame)));
    m_addressLabel->setText(lang.uiText(Text::ProxyAddressLabel));
    m_portLabel->setText(lang.uiText(Text::ProxyPortLabel));
    m_userLabel->setText(lang.uiText(Text::ProxyUserLabel));
    m_passLabel->setText(lang.uiText(Text::ProxyPasswordLabel));
    m_translator->setText(lang.uiText(Text::TranslatorCredit));
    setWindowTitle(lang.uiText(Text::OptionsTitle));
    m_tabs->setTabText(0, lang.uiText(Text::GeneralTab));
    // The radio button texts come from consecutive text ids starting at ConnectionAutoDetect.
    for (size_t i = 0; i < m_connection.size(); ++i)
        m_connection[i]->setText(lang.uiText(static_cast<int>(Text::ConnectionAutoDetect) + static_cast<int>(i)));
}

void OptionsDialog::loadFormSettings()
{
    // Setting a control runs its handler as a click would, so the enabling
    // rules of the connection controls hold for the loaded values too.
    const AppSettings& s = m_c.settings;
    // setChecked emits toggled only when the state changes, so a value already shown runs no
    // handler.
    m_autoLoad->setChecked(s.autoLoadLast);
    m_versionGet->setChecked(s.versionGet);
    m_grfInfo->setChecked(s.grfInfo);
    m_engInfo->setChecked(s.engInfo);
    // An out-of-range connection type checks no radio button and disables the proxy controls.
    if (static_cast<size_t>(s.connectionType) < m_connection.size())
        m_connection[s.connectionType]->setChecked(true);
    else
        enableProxyControls(false);
    // For a non-proxy connection the line above already unchecked m_auth, whose handler set
    // useProxyAuth to 0, so authentication loads as off. The explicit handler call below sets the
    // user fields even when the check state did not change.
    m_auth->setChecked(s.useProxyAuth != 0);
    onAuthenticationToggled(m_auth->isChecked());
    m_address->setText(s.proxyAddress);
    m_port->setText(QString::number(s.proxyPort));
    m_user->setText(s.proxyUser);
    m_pass->setText(s.proxyPassword);
    const quint8 autoLu = s.autoLiveUpdate;
    // Bit 1 is patch updates and bit 2 program updates; 3 checks both, 2 only the program, and 0
    // or anything above 3 checks neither.
    const bool known = autoLu >= 1 && autoLu <= 3;
    m_updatePatch->setChecked(known && (autoLu & 1) != 0);
    m_updateVeriz->setChecked(known && (autoLu & 2) != 0);
}

void OptionsDialog::onLanguageChosen()
{
    // Rows are matched by display name, so with duplicate names the first row wins; a text
    // matching no row changes nothing.
    const QString chosen = m_language->currentText();
    LanguageState& lang = m_c.lang;
    for (int row = 0; row < LanguageState::LanguageCount; ++row) {
        if (lang.languageTable.at(static_cast<size_t>(row))[3] != chosen)
            continue;
        lang.languageName = lang.languageTable.at(static_cast<size_t>(row))[2];
        lang.languageIndex = row;
        translateMe();
        m_hooks.translateMainWindow();
        return;
    }
}

void OptionsDialog::onConnectionChosen(int index)
{
    m_c.settings.connectionType = static_cast<quint8>(index);
    // Only the third choice, index 2, uses the proxy; any other unchecks authentication, which
    // clears the user and password fields.
    const bool proxy = index == 2;
    if (!proxy)
        m_auth->setChecked(false);
    enableProxyControls(proxy);
}

void OptionsDialog::enableProxyControls(bool enable)
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_addressLabel, m_portLabel, m_address, m_port, m_auth})
        w->setEnabled(enable);
}

void OptionsDialog::onAuthenticationToggled(bool on)
{
    m_c.settings.useProxyAuth = on ? 1 : 0;
    for (QWidget* w : std::initializer_list<QWidget*>{m_userLabel, m_passLabel, m_user, m_pass})
        w->setEnabled(on);
    // Only the fields are cleared; proxyUser and proxyPassword keep their values until OK reads
    // the empty fields.
    if (!on) {
        m_user->clear();
        m_pass->clear();
    }
}

bool OptionsDialog::eventFilter(QObject* watched, QEvent* event)
{
    // A press of any mouse button starts a translator action; the press is
    // taken here, so the release does not start it a second time.
    if (event->type() == QEvent::MouseButtonPress) {
        // Returning true consumes the press, so the release that follows does not trigger the
        // clicked or linkActivated connection a second time.
        if (watched == m_addLanguage) {
            onAddLanguage();
            return true;
        }
        if (watched == m_complete) {
            onCompleteTranslation();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void OptionsDialog::onAddLanguage()
{
    // Written meanwhile, the file would be written twice.
    m_addLanguage->setEnabled(false);
    writeTranslatorFile(
        [this](const QString& folder) {
            return writeNewLanguageFile(
                m_c.lang, m_c.table, folder, programVersionMajor(), programVersionMinor(), programVersionRevision());
        },
        NewLanguageWrittenId, QStringLiteral("imgAddLanguage"));
    m_addLanguage->setEnabled(true);
    // The completion link is enabled again here as well.
    m_complete->setEnabled(true);
}

void OptionsDialog::onCompleteTranslation()
{
    m_complete->setEnabled(false);
    writeTranslatorFile(
        [this](const QString& folder) {
            return writeCompletionFile(
                m_c.lang, m_c.table, folder, programVersionMajor(), programVersionMinor(), programVersionRevision());
        },
        CompletionWrittenId, QStringLiteral("lblComplete"));
    m_complete->setEnabled(true);
}

// The busy pointer's scope ends before any message is shown, so prompts appear with the normal
// cursor. A folder that mkpath cannot create shows up as an empty path from the writer.
void OptionsDialog::writeTranslatorFile(
    const std::function<QString(const QString& folder)>& write, int messageId, const QString& errorLabel)
{
    QString path;
    {
        const BusyPointer busy;
        QDir().mkpath(m_c.translatorFolder);
        path = write(m_c.translatorFolder);
    }
    if (path.isEmpty()) {
        // The error is raised first and reportError then reports it under the label of the control
        // that started the action.
        m_c.err.raise(ErrPathAccess, QStringLiteral("Cannot write a translator file in ") + m_c.translatorFolder);
        m_hooks.reportError(errorLabel);
        return;
    }
    // The file is the translator's to send, so the message says where it is.
    m_c.prompts.tell(m_c.table.text(messageId) + QStringLiteral("\n\n") + QDir::toNativeSeparators(path),
        programTitle(), Prompts::Icon::Information);
    // Opens the written file with the application the system associates with it.
    m_c.prompts.openUrl(QUrl::fromLocalFile(path));
}

void OptionsDialog::onReset()
{
    AppSettings& s = m_c.settings;
    s.autoLoadLast = true;
    s.versionGet = true;
    s.grfInfo = true;
    // Read before detectSystemLanguage changes the language, so the previous language decides this
    // default.
    s.engInfo = m_c.lang.languageName == QLatin1String("RUSSIAN");
    s.autoLiveUpdate = 3;
    s.connectionType = 0;
    // If no row matches the system language, the index stays as it was, and selectLanguageItem
    // below resets languageName from that row's NAME, replacing the name "ENGLISH" set here.
    detectSystemLanguage(m_c.lang, QStringLiteral("ENGLISH"), m_c.systemLanguageName);
    QStringList items;
    for (int i = 0; i < m_language->count(); ++i)
        items << m_language->itemText(i);
    selectLanguageItem(findLanguageInList(m_c.lang, m_c.lang.languageIndex, items));
    translateMe();
    m_hooks.translateMainWindow();
    // Pushes the reset values into the controls; connection type 0 unchecks authentication, which
    // sets useProxyAuth to 0, while the proxy address and port keep their values.
    loadFormSettings();
}

void OptionsDialog::onOk()
{
    AppSettings& s = m_c.settings;
    // Patch updates add 1 and program updates add 2, so both checked gives 3 and neither gives 0.
    s.autoLiveUpdate = static_cast<quint8>((m_updatePatch->isChecked() ? 1 : 0) + (m_updateVeriz->isChecked() ? 2 : 0));
    s.proxyAddress = m_address->text();
    bool number = false;
    // The validator admits only digits, so toInt fails only for an empty field or a number too
    // long for an int, which counts as overflow.
    const int port = m_port->text().toInt(&number);
    // On either error proxyPort keeps its earlier value, and the dialog still saves and closes.
    if (m_port->text().isEmpty())
        m_c.err.raise(ErrTypeMismatch, QStringLiteral("Type mismatch"));
    else if (!number || port > HighestPort)
        m_c.err.raise(ErrOverflow, QStringLiteral("Overflow"));
    else
        s.proxyPort = static_cast<quint16>(port);
    s.proxyUser = m_user->text();
    s.proxyPassword = m_pass->text();
    s.language = m_c.lang.languageName;
    saveEditedOptions(m_c.store, s);
    // Turning GRF information off clears what is shown; turning English information off deletes
    // getver.bat from the temporary folder.
    if (!s.grfInfo)
        m_hooks.clearGrfInfo();
    if (!s.engInfo)
        deleteFileIfExists(m_c.tempFolder + QStringLiteral("getver.bat"));
    // Reports any error raised above, such as a bad port, under the OK button's label.
    m_hooks.reportError(QStringLiteral("frmOptions cmdOK"));
    accept();
}

void OptionsDialog::done(int result)
{
    // Runs for OK, Close and Escape alike; the GRF page is refreshed only while it is shown and
    // GRF information is on.
    if (m_c.settings.grfInfo && m_hooks.grfPageShown())
        m_hooks.refreshGrfPage();
    QDialog::done(result);
}

} // namespace veriz
