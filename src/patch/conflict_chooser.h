#pragma once

#include "config/patch_build.h"

#include <QString>
#include <QUrl>
#include <QtGlobal>
#include <array>
#include <optional>

namespace veriz {

// What the installation window shows, all from the text table.
struct ConflictTexts {
    QString caption;
    std::array<QString, 3> lblMain;
    QString optDos;
    QString optWin;
    QString cmdGetzrv;
    QString cmdOK;
    QUrl downloadLink; // where to get the game
};

// The window that tells the user the game is missing and asks which build
// of the patch is managed. Core code asks through this interface so that it
// can be tested without windows.
class ConflictChooser {
public:
    virtual ~ConflictChooser() = default;

    // Game-not-found mode: no choice, a button that opens the download link.
    virtual void showGameNotFound(const ConflictTexts& texts) = 0;
    // Choose-build mode: the build confirmed, or nothing when the window was
    // closed without a choice.
    virtual std::optional<PatchBuild> chooseBuild(const ConflictTexts& texts, PatchBuild preselected) = 0;
};

} // namespace veriz
