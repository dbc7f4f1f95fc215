#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace veriz {

class ConfigDocument;
class DefinitionLookup;
class Prompts;
class SettingsStore;
struct LanguageState;

// The bit switch editor `frmBitswitch`: lists the bits of one bit switch,
// read afresh from the definition file, and lets the user pick bits or the
// explicit value 0. Only OK chooses a value: the mask, 0, or -1 when no bit
// is chosen (the switch is then to be off). Shown modally; the caller stores
// the value chosen.
class BitEditor : public QDialog {
    Q_OBJECT
public:
    // Reports bits the definition file numbers wrongly: a checkpoint label and
    // what is wrong.
    using ProblemReport = std::function<void(const QString& label, const QString& description)>;

    BitEditor(const ConfigDocument& doc, const LanguageState& lang, const SettingsStore& store, Prompts& prompts,
        DefinitionLookup& lookup, int index, ProblemReport reportProblems, QWidget* parent = nullptr);

    // The value OK chose; nothing when the editor was closed otherwise.
    std::optional<qint32> chosenValue() const { return m_chosen; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* newLink(const char* name, const QString& text);
    void getSwitchBits();
    void showBits(qint32 value);
    void showBitName();
    void onZeroToggled(bool zero);
    void onReset();
    void onInfo();
    void onOk();

    const ConfigDocument& m_doc;
    const LanguageState& m_lang;
    const SettingsStore& m_store;
    Prompts& m_prompts;
    ProblemReport m_reportProblems;
    std::optional<qint32> m_chosen;
    DefinitionLookup& m_lookup;
    int m_index;
    QString m_switchName; // `SwitchName`
    QStringList m_bitNames; // `BitNames`

    QLabel* m_titleLabel;
    QListWidget* m_bitList;
    QLabel* m_bitNameLabel;
    QCheckBox* m_zeroBox;
    QLabel* m_infoLink;
    QLabel* m_resetLink;
    QPushButton* m_okButton;
};

} // namespace veriz
