#pragma once

#include "conflict_chooser.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;

namespace veriz {

class Prompts;

// The installation window `frmConflict`: tells the user that the folder
// holds no game, or asks which build of the patch is managed.
class ConflictWindow : public QDialog, public ConflictChooser {
    Q_OBJECT
public:
    explicit ConflictWindow(Prompts& prompts, QWidget* parent = nullptr);

    void showGameNotFound(const ConflictTexts& texts) override;
    std::optional<PatchBuild> chooseBuild(const ConflictTexts& texts, PatchBuild preselected) override;

private:
    void applyTexts(const ConflictTexts& texts);
    void setChoiceVisible(bool visible);
    void onBuildClicked();

    Prompts& m_prompts;
    QUrl m_downloadLink;
    QLabel* m_versionPicture;
    QLabel* m_iconLabel;
    QRadioButton* m_dosOption;
    QRadioButton* m_windowsOption;
    QPushButton* m_getGameButton;
    QPushButton* m_okButton;
    std::array<QLabel*, 3> m_mainLabel{};
};

} // namespace veriz
