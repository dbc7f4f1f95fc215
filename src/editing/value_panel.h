#pragma once

#include <QFrame>

class QCheckBox;
class QLabel;
class QLineEdit;
class QSlider;
class QSpinBox;
class QToolButton;

namespace veriz {

class ConfigDocument;
class Prompts;
struct LanguageState;
struct SwitchInfo;

// The value panel `picValue`: shown for a number or text switch where it
// covers no check box, it carries a copy of the switch's box (`chkSwitch`), a
// slider with the value in words (two sliders for "moresteam") or a text box,
// and writes what the user sets into the switch table.
class ValuePanel : public QFrame {
    Q_OBJECT
public:
    ValuePanel(ConfigDocument& doc, const LanguageState& lang, Prompts& prompts, QWidget* parent);

    // The switch the panel was last built for; -1 when none of this table.
    int editedSwitch() const { return m_index; }

    // Builds the panel for switch `index` and shows it with its top left at
    // `place` (in the parent's coordinates), kept on the parent; the box's
    // caption (its display name) is copied, the switch name when none is given.
    void editSwitch(int index, const QPoint& place, const QString& caption = QString());
    // The height of the panel at its tallest (the two sliders of "moresteam").
    int tallestHeight() const;
    // Puts the record's value into the sliders or the text box.
    void setSwitchValue();
    // Enables the controls by the switch's on/off state and shows the value text.
    void showSwitchStatus();
    // Puts the keyboard focus on the panel's slider or text box.
    void focusEditor();
    // Hides the panel; it keeps the switch it was built for.
    void hidePanel();

Q_SIGNALS:
    // Right click on `chkSwitch`: the switch's pop-up menu, as on its check box.
    void menuRequested(int index, const QPoint& globalPos);
    // Escape closed the panel: the focus goes back to the switch's box.
    void closedByKeyboard(int index);
    // The panel was showing and is hidden now.
    void hidden();
    // The pointer came onto the panel.
    void pointerEntered();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // While set (the copy box's tag "1"), changes of the controls come from
    // the panel itself and are not the user's edits.
    class SetUp;

    const SwitchInfo& record() const;
    bool hasRecord() const; // the panel has been built for a switch of the current table
    QSlider* newSlider(int index);
    QLabel* newLabel(int index);
    void setSecondSlider(bool present);
    void setSliderRange(QSlider* slider, int low, int high);
    void fitInParent();

    void storePosition(int slider, int position);
    void onScroll(int slider, int position);
    void onChange(int slider, int position);
    void onCheckClicked(bool on);
    void onSpinChanged(int value);
    void onCheckChanged(int index, bool on);
    void onTextEdited(const QString& text);
    void onTextFocused();
    void onInfoClicked();

    ConfigDocument& m_doc;
    const LanguageState& m_lang;
    Prompts& m_prompts;
    int m_index = -1;
    bool m_settingUp = false;
    QPoint m_anchor; // the panel's top left, before it is kept on the parent
    QCheckBox* m_switchBox;
    QToolButton* m_infoButton;
    QSlider* m_valueSliders[2] = {}; // the second only for "moresteam"
    QLabel* m_valueLabels[2] = {};
    QLineEdit* m_valueText;
    QSpinBox* m_valueSpin;
    QLabel* m_rangeLabel;
};

} // namespace veriz
