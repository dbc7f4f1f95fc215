#pragma once

#include "catalogue/switch_table.h"
#include "config/grf_list_model.h"
#include "config/patch_build.h"

#include <QObject>
#include <QString>

namespace veriz {

// The configuration file open in the program and what belongs to it: where
// it lives, the patch installed beside it, the switch table read from the
// patch's definitions and the file, the GRF list, and whether the user
// changed anything since it was read or saved. Owned by main; tests make
// their own.
class ConfigDocument : public QObject {
    Q_OBJECT
public:
    explicit ConfigDocument(QObject* parent = nullptr);

    // Whether the user changed switches or the GRF list since the file was
    // read or saved. Every change of the switch table counts.
    bool isModified() const { return m_modified; }
    void setModified(bool modified);

    // The version text when no patch is known.
    static QString noPatchText() { return QStringLiteral("none"); }
    // The patch's version as the window and error reports show it.
    QString patchVersionShown() const;

    // Folders end with the folder separator.
    QString currentFile;
    QString gameFolder;
    QString newgrfFolder;
    QString switchFilePath; // the switch definitions in use

    PatchBuild patchBuild = PatchBuild::Undetermined;
    QString patchExe;
    qint64 patchExeSize = 0;
    QString patchVersionText = noPatchText(); // as written into saved files
    bool detecting = false; // the version is being detected just now
    qint32 patchVersionId = 0;
    QString grfListName;
    bool bitNamesInCfg = false; // bit switches are written bit by bit

    bool noCategories = false; // the definitions carry no categories
    bool importedFile = false; // read in plain form: a save writes it whole
    bool savedSinceLoad = false; // the status line says "Saved" rather than "Loaded"
    // The configuration or definition file the last read could not read
    // whole (a save would then replace the file with less than it held);
    // empty when everything was read.
    QString readIncompletely;

    SwitchTable switches;
    GrfListModel grfList;

Q_SIGNALS:
    void modifiedChanged(bool modified);
    // Reading the file (or detecting the patch's version anew) has ended.
    void loadFinished();

private:
    bool m_modified = false;
};

} // namespace veriz
