#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace veriz {

struct AppSettings;
class ErrorTrap;
struct LanguageState;
class Prompts;
class SettingsStore;
class TextTable;

// What the options dialog edits and works with.
struct OptionsContext {
    AppSettings& settings;
    LanguageState& lang;
    const TextTable& table;
    SettingsStore& store;
    ErrorTrap& err;
    Prompts& prompts;
    QString tempFolder; // the working folder
    QString translatorFolder; // where the translator files are written
    QString systemLanguageName; // the user's language in English, for Reset
};

// What the dialog's changes mean for the main window.
struct OptionsHooks {
    // Puts the current language into the main window.
    std::function<void()> translateMainWindow;
    // Whether the main window shows the GRF page now.
    std::function<bool()> grfPageShown;
    // Brings the GRF page's controls and information up to date.
    std::function<void()> refreshGrfPage;
    // Empties the GRF page's information labels.
    std::function<void()> clearGrfInfo;
    // Reports the error waiting in the context's trap under `label`.
    std::function<void(const QString& label)> reportError;
};

// The program's own options: general behaviour, the interface language with
// the translator files, the Internet connection and the automatic update
// checks. Check boxes and option buttons take effect in memory at once; OK
// stores every option.
class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    OptionsDialog(OptionsContext context, OptionsHooks hooks, QWidget* parent = nullptr);

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildGeneralPage();
    QWidget* buildLiveUpdatePage();
    void load();
    void translateMe();
    void loadFormSettings();
    // Selects the language list's item `position` as a click on it would.
    void selectLanguageItem(int position);
    void onLanguageChosen();
    void onConnectionChosen(int index);
    // The proxy's address, port and authentication.
    void enableProxyControls(bool enable);
    void onAuthenticationToggled(bool on);
    void onAddLanguage();
    void onCompleteTranslation();
    // Writes a translator file with `write`, tells the user with message
    // `messageId` and opens the file in their editor.
    void writeTranslatorFile(
        const std::function<QString(const QString& folder)>& write, int messageId, const QString& errorLabel);
    void onReset();
    void onOk();

    OptionsContext m_c;
    OptionsHooks m_hooks;

    QTabWidget* m_tabs = nullptr;
    QGroupBox* m_generalFrame = nullptr;
    QGroupBox* m_languageFrame = nullptr;
    QGroupBox* m_connectionFrame = nullptr;
    QGroupBox* m_updatesFrame = nullptr;
    QCheckBox* m_engInfo = nullptr;
    QCheckBox* m_autoLoad = nullptr;
    QCheckBox* m_versionGet = nullptr;
    QCheckBox* m_grfInfo = nullptr;
    QComboBox* m_language = nullptr;
    QLabel* m_translator = nullptr;
    QToolButton* m_addLanguage = nullptr;
    QLabel* m_complete = nullptr;
    std::array<QRadioButton*, 3> m_connection{};
    QLabel* m_addressLabel = nullptr;
    QLineEdit* m_address = nullptr;
    QLabel* m_portLabel = nullptr;
    QLineEdit* m_port = nullptr;
    QCheckBox* m_auth = nullptr;
    QLabel* m_userLabel = nullptr;
    QLineEdit* m_user = nullptr;
    QLabel* m_passLabel = nullptr;
    QLineEdit* m_pass = nullptr;
    QCheckBox* m_updatePatch = nullptr;
    QCheckBox* m_updateVeriz = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_reset = nullptr;
};

} // namespace veriz
