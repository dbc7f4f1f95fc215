#pragma once

#include "config/app_settings.h"
#include "config/config_document.h"
#include "i18n/language.h"
#include "platform/error_trap.h"
#include "platform/program_folders.h"

namespace veriz {

class SettingsStore;

// What the program's operations and windows work with: the settings store
// and the options read from it, the interface language, the open
// configuration file, the program's folders and the errors waiting for a
// report. Owned by main and handed to the operations of this folder; the
// areas below take only the parts they need.
struct ProgramState {
    explicit ProgramState(SettingsStore& settingsStore)
        : store(settingsStore)
    {
    }
    ProgramState(const ProgramState&) = delete;
    ProgramState& operator=(const ProgramState&) = delete;

    SettingsStore& store;
    AppSettings settings;
    LanguageState lang;
    ConfigDocument doc;
    ProgramFolders folders;
    ErrorTrap err;

    bool downloadRunning = false; // a download is under way
    bool errorReportShowing = false; // one report window at a time
    bool controlPanelShowing = false; // errors then concern the game's registry

    const QString& uiText(Text text) const { return lang.uiText(text); }
};

} // namespace veriz
