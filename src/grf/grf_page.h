#pragma once

#include "config/web_links.h"

#include <QString>
#include <QWidget>
#include <array>

class QAction;
class QGroupBox;
class QLabel;
class QListWidget;
class QToolBar;
class QToolButton;

namespace veriz {

class ConfigDocument;
class GrfInfo;
class GrfListEditor;
struct GrfControls;
struct LanguageState;

// The New Graphics page: the GRF list in load order with its enabled marks,
// the toolbar that edits it (with what the button under the pointer does),
// and the selected file's information. GRF files dropped from a file manager
// are installed.
class GrfPage : public QWidget {
    Q_OBJECT
public:
    GrfPage(ConfigDocument& doc, const LanguageState& lang, GrfListEditor& editor, GrfInfo& info,
        QWidget* parent = nullptr);

    void applyTexts();
    QListWidget* list() const { return m_list; }
    // The toolbar's action for button 1..5.
    QAction* toolbarAction(int button) const { return m_actions.at(static_cast<size_t>(button - 1)); }

Q_SIGNALS:
    void statusTextRequested(const QString& text);
    void linkActivated(veriz::WebLink link);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildToolbar(QWidget* holder);
    void showList();
    void showSelection(int index);
    void showControls(const GrfControls& controls);
    void showInfo();
    // The title and the description of toolbar button 1..5; 0 for the hint
    // about dropping files.
    void showButtonHelp(int button);

    ConfigDocument& m_doc;
    const LanguageState& m_lang;
    GrfListEditor& m_editor;
    GrfInfo& m_info;
    bool m_filling = false;

    QLabel* m_title = nullptr;
    QLabel* m_moreGraphics = nullptr;
    QListWidget* m_list = nullptr;
    QGroupBox* m_controlsFrame = nullptr;
    QToolBar* m_toolbar = nullptr;
    std::array<QAction*, 5> m_actions{};
    std::array<QLabel*, 6> m_labels{}; // lblGRF1..6
    QGroupBox* m_infoFrame = nullptr;
    bool m_warningShown = false;
};

} // namespace veriz
