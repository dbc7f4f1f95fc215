#pragma once

#include "editing/page_layout.h"
#include "i18n/text_ids.h"

#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <array>
#include <vector>

class QCheckBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace veriz {

class ConfigDocument;
class DefinitionLookup;
class SwitchBox;
struct AppSettings;
struct LanguageState;

// The switch page shared by the first five tabs: a check box per switch
// of the table, the boxes of one category at a time laid out in columns
// that scroll (a box is made when its column first comes into view), and
// the find box. The boxes show the switch table's
// on/off state and write the user's clicks into it.
class SwitchPages : public QWidget {
    Q_OBJECT
public:
    SwitchPages(ConfigDocument& doc, const LanguageState& lang, const AppSettings& settings, QWidget* parent = nullptr);

    static constexpr int NoSwitch = -1;
    // The switch under the pointer, NoSwitch when none.
    int currentSwitch() const { return m_currentSwitch; }
    // The pointer left the switches.
    void forgetCurrentSwitch() { m_currentSwitch = NoSwitch; }
    // Gives the keyboard focus to the box of switch i.
    void focusBox(int i);
    // Where the defaults that descriptions name are looked up.
    void setDefinitionLookup(DefinitionLookup* lookup) { m_lookup = lookup; }
    // A switch's description as shown in the status line and its tool tip.
    QString descriptionOf(int i) const;

    // The value panel shows for switch i: moving onto that switch keeps it,
    // and the pointer may cross other switches on its way to it.
    void setEditedSwitch(int i)
    {
        m_editedSwitch = i;
        m_panelShown = true;
    }
    void valuePanelHidden() { m_panelShown = false; }
    // The pointer reached the value panel: what it crossed on the way is forgotten.
    void cancelPendingHover() { m_hoverIntent.stop(); }
    // Where the value panel of switch i goes (its top left, in this widget's
    // coordinates): below the last row of the page, at the switch's column.
    QPoint valuePanelPlace(int i) const;
    // Keeps this much room below the rows for the value panel.
    void setValuePanelRoom(int height);

    // Rebuilds the boxes from the switch table; `clearOnly` only removes them.
    void createSwitchesMain(bool clearOnly);
    // Lays out page 1..5 (0 lays out the switches on no page; above 5 does nothing).
    void showCategory(int page);
    // Puts the current language's texts into the page: its title, the find
    // hint and the boxes' captions.
    void applyTexts();
    // Empties the find box and forgets the match.
    void resetFind();
    // After the switch names option (`SWNAMES`) changed: every box shows
    // its switch name (without the "..." of bit switches), or the display names.
    void applySwitchNamesOption();
    // After the remark option (`REMARK`) changed: every box takes its text colour anew.
    void recolour();

    int currentPage() const { return m_page; }
    // Where the boxes of the page shown go; the box width follows the page's width.
    const PageGeometry& geometry() const { return m_geometry; }
    // The box of switch i, or nullptr when the boxes are not built.
    QCheckBox* check(int i) const;

Q_SIGNALS:
    // A bit switch was ticked by the user: the bit editor is to choose its value.
    void bitSwitchTicked(int index);
    // Show the value panel for this number or text switch.
    void editRequested(int index);
    // The same from the keyboard: the panel takes the focus.
    void editByKeyboardRequested(int index);
    void hideValueRequested();
    void statusTextRequested(const QString& text);
    void popupRequested(int index, const QPoint& globalPos);
    // The find match is on the page of this tab (0-based); selecting the tab
    // is expected to call ShowCategory.
    void tabRequested(int tab);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildHeader();
    QWidget* buildFindBar();
    void removeBoxes();
    // The box of switch i, made when first asked for.
    SwitchBox* builtBox(int i);
    std::vector<SwitchBox*> builtBoxes() const;
    // The caption the box of switch i shows: its display name (a bit
    // switch's ending in "...") or, with the switch names option, its name.
    QString captionOf(int i) const;
    void refreshCaptions();
    // The box of switch i shows its record: underlined, enabled, its colour.
    void showRecord(int i);
    // Widens the boxes to share the page's width when there is room.
    void fitColumns();
    int fittedWidth() const;
    void layOutShownBoxes();
    // Where the n-th box of the page sits, its columns paged as they are.
    QPoint shownPosition(size_t n) const;
    // Makes the boxes of the columns in view that have none yet.
    void showBoxesInView();
    // Pages until the n-th box of the page is in a whole column in view.
    void scrollIntoView(size_t n);
    void showNoCat(bool show);

    void onCheckClicked(int i, bool on);
    void onCheckChanged(int i, bool on);
    void onRecordChanged(int i);
    void onStatesLoaded();
    void onTableRebuilt();
    void cutOffPartColumns();
    void onNext();
    void onPrevious();
    void moveBoxes(int dx);

    void hoverBox(int i);
    void hoverBackground();
    // What the pointer resting on switch i (NoSwitch: the bare page) asks of the value panel.
    void applyHover(int i);
    void showTitle();
    // While the value panel shows, the pointer must rest on a box (or the
    // bare page) for a moment before the panel follows it.
    void deferHover(int i);

    void find(bool enter, bool backward);
    void showMatchText(int k, Text text = Text::FoundMatch);
    // Enter or F2 edits the switch's value, the menu key opens its pop-up
    // menu, the arrows move to the next box. True when the key is used.
    bool onBoxKey(int i, const QKeyEvent& key);
    void showMatch(int k);
    void forgetMatch();
    void setFindTextColour(const QColor& colour);
    void applyTone(int i);
    void setMatchBackground(int i, bool match);

    ConfigDocument& m_doc;
    const LanguageState& m_lang;
    const AppSettings& m_settings;
    PageGeometry m_geometry; // its box width follows the page's width
    int m_minimumBoxWidth = 0; // the narrowest a column may get
    std::array<QPixmap, 4> m_icons;

    QWidget* m_viewport = nullptr;
    QLabel* m_titleText = nullptr;
    QLabel* m_titleShadow = nullptr;
    QLabel* m_titleIcon = nullptr;
    QLabel* m_noCategoriesLabel = nullptr;
    QLabel* m_findIcon = nullptr;
    QLabel* m_findLabel = nullptr;
    QLineEdit* m_findBox = nullptr;
    QPushButton* m_previousButton = nullptr;
    QPushButton* m_nextButton = nullptr;

    std::vector<SwitchBox*> m_boxes; // by switch; nullptr until its column comes into view
    bool m_bareNames = false; // the switch names option shows names without "..."
    std::vector<int> m_shown; // switches with a box on the page, in layout order
    int m_page = 1;
    int m_findIndex = -1; // the last find match, -1 = none
    int m_scrolledColumns = 0; // columns paged past on the page shown
    DefinitionLookup* m_lookup = nullptr;
    int m_currentSwitch = NoSwitch;
    int m_editedSwitch = NoSwitch;
    bool m_panelShown = false;
    QTimer m_hoverIntent;
    int m_pendingHover = NoSwitch;
};

} // namespace veriz
