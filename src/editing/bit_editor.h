#pragma once

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace veriz {

class DefinitionLookup;
class Prompts;
struct ProgramState;

// The bit switch editor `frmBitswitch`: lists the bits of one bit switch,
// read afresh from the definition file, and lets the user pick bits or the
// explicit value 0. Only OK writes the switch's `Value`: the mask, 0, or -1
// when no bit is chosen (the switch is then to be off). Shown modally.
class BitEditor : public QDialog {
    Q_OBJECT
public:
    BitEditor(ProgramState& state, Prompts& prompts, DefinitionLookup& lookup, int index, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* newLink(const char* name, const QString& text);
    void GetSwitchBits();
    void ShowBits(qint32 value);
    void showBitName();
    void onZeroToggled(bool zero);
    void onReset();
    void onInfo();
    void onOk();

    ProgramState& m_state;
    Prompts& m_prompts;
    DefinitionLookup& m_lookup;
    int m_index;
    QString m_switchName; // `SwitchName`
    QStringList m_bitNames; // `BitNames`

    QLabel* m_lblTitle;
    QListWidget* m_lstBits;
    QLabel* m_lblBitName;
    QCheckBox* m_chkZero;
    QLabel* m_lblInfo;
    QLabel* m_lblReset;
    QPushButton* m_cmdOK;
};

} // namespace veriz
