#pragma once

#include <QString>

namespace veriz {

// What long operations of core code need from the main window: bracketing
// their work, the status line, and the parts of the window that follow the
// loaded file. The window implements it; the command line and tests use
// NullMainView.
class MainView {
public:
    virtual ~MainView() = default;

    // Disables the file commands and the switches while work runs and enables
    // them after.
    virtual void enableControls(bool enable) = 0;
    virtual void setStatusBar(const QString& text) = 0;
    // The patch version shown on the window changed.
    virtual void updateVersionDisplay() = 0;
    // A file was read: the pages replace the welcome frame (the first time).
    virtual void showLoadedFile() = 0;
    // The build of the patch now managed is known (the game's own settings
    // are only offered for the Windows build).
    virtual void patchKindChanged() = 0;
    // The recent-file list changed.
    virtual void recentFilesChanged() = 0;
};

// A view that shows nothing.
class NullMainView : public MainView {
public:
    void enableControls(bool) override { }
    void setStatusBar(const QString&) override { }
    void updateVersionDisplay() override { }
    void showLoadedFile() override { }
    void patchKindChanged() override { }
    void recentFilesChanged() override { }
};

} // namespace veriz
