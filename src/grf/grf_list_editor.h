#pragma once

#include "grf_list_edits.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

namespace veriz {

class ConfigDocument;
class ErrorTrap;
class GrfInfo;
struct LanguageState;
class Prompts;

// What the GRF list's commands work with besides the list itself.
struct GrfEditorContext {
    ConfigDocument& doc;
    const LanguageState& lang;
    Prompts& prompts;
    ErrorTrap& err;
    GrfInfo& info;
    std::function<bool()> downloadRunning;
    // Reports the error waiting in `err` under `label`.
    std::function<void(const QString& label)> reportError;
    // A line for the live update's message list.
    std::function<void(const QString& text)> liveUpdateEvent;
};

// The commands of the GRF page: reorder, enable, parameters, install and
// remove GRF files, and the selected entry whose information is shown. The
// page shows the list and what `controlsChanged` says, and hands the user's
// actions to these.
class GrfListEditor : public QObject {
    Q_OBJECT
public:
    // The toolbar's buttons, in their order.
    enum class Button {
        MoveUp = 1,
        MoveDown,
        Parameters,
        AddFile,
        RemoveFile
    };

    explicit GrfListEditor(GrfEditorContext context, QObject* parent = nullptr);

    int selected() const { return m_selected; }
    // The user chose entry `index`; the page then shows it.
    void select(int index);
    // While a command rearranges the list, the list's own signals are its
    // echoes and not the user's.
    bool isRearranging() const { return m_rearranging; }
    // The pages are there once a file is loaded; until then nothing is shown.
    void setPageShown(bool shown);

    void toolbarClicked(Button button);
    // The user ticked or unticked an entry.
    void setEntryActive(int index, bool active);
    // Removes entry `index` and its file (and its information file), after
    // asking when `ask` is set. Refused while a download runs.
    void deleteGrf(int index, bool ask);
    // Copies a GRF file from anywhere into the newgrf folder and lists it.
    void installGrfFile(const QString& sourcePath);
    // Lists a GRF file already in the newgrf folder (the update installation
    // unpacks them there).
    void addGrfFile(const QString& name);
    // Installs the dropped files whose names end in ".grf".
    void installDropped(const QStringList& paths);
    // Brings the toolbar and the information frame up to date.
    void updateControls();

Q_SIGNALS:
    void selectionChanged(int index);
    void controlsChanged(const veriz::GrfControls& controls);

private:
    void setSelected(int index);
    void onListChanged();
    void appendEntry(const QString& name);
    QString askParameters(const QString& entry);

    GrfEditorContext m_c;
    int m_selected = -1;
    bool m_rearranging = false;
    bool m_pageShown = false;
};

} // namespace veriz
