#pragma once

#include "components_check.h"

#include <QDialog>
#include <vector>

class QLabel;
class QListWidget;

namespace veriz {

struct LanguageState;
class Prompts;
class SettingsStore;

// Lists the components the program misses at start, says what each one is
// for, and lets the user go on without them (accepted) or end (rejected).
class ComponentsWindow : public QDialog {
    Q_OBJECT
public:
    ComponentsWindow(const std::vector<MissingComponent>& missing, const QString& programFolder,
        const LanguageState& lang, const SettingsStore& store, Prompts& prompts, QWidget* parent = nullptr);

private:
    void showDescription(int row);

    std::vector<MissingComponent> m_missing;
    QListWidget* m_files = nullptr;
    QLabel* m_description = nullptr;
};

} // namespace veriz
