#pragma once

#include <QDeadlineTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QProcess;

namespace veriz {

class ConfigDocument;
struct LanguageState;

// What the GRF page's information frame shows for the selected file.
struct GrfInfoLabels {
    QString idLine; // the GRF ID and version
    QString name;
    QString description; // or what is going on, or why nothing is shown
    QString date; // the file's modified date
};

// Shows the GRF ID, version, name, description and date of a GRF file. The
// information tool is run on the file with its output written to
// "<name>.nfo" in the working folder, which then serves every later look at
// the same file until it is deleted. The tool's output is waited for while
// the window goes on working.
class GrfInfo : public QObject {
    Q_OBJECT
public:
    GrfInfo(const ConfigDocument& doc, const LanguageState& lang, const QString& tempFolder, QObject* parent = nullptr);
    ~GrfInfo() override;

    // The tool's path; empty (or a file that is not there) means no tool, and
    // the frame says so.
    void setToolPath(const QString& path);
    const QString& toolPath() const { return m_toolPath; }
    bool hasTool() const;
    // The option to retrieve information at all; off empties the frame.
    void setEnabled(bool enabled);

    const GrfInfoLabels& labels() const { return m_labels; }
    const QString& lastShown() const { return m_lastShown; }
    // "<working folder><file name in lower case>.nfo"
    QString infoFilePath(const QString& fileName) const;
    bool isBusy() const { return m_phase != Phase::Idle; }

    // Shows the file of list entry `entry` (parameters after a blank are
    // ignored). Nothing happens when the same file is shown already, unless
    // `force` says that it was just replaced: then its information is got
    // anew.
    void showFile(const QString& entry, bool force);
    // The list is empty: the frame warns that no GRF set is installed.
    void showEmptyList();
    // Without an ID line a name is left from something else: it goes.
    void clearNameWithoutId();

Q_SIGNALS:
    void labelsChanged();
    void statusTextRequested(const QString& text);
    // A look at a file has ended; the labels say what was found.
    void finished();

private:
    enum class Phase {
        Idle,
        Deleting, // the old information file of a replaced GRF file is going
        Running, // the tool writes the information file
    };
    void setLabels(const GrfInfoLabels& labels);
    void stopRunningTool();
    void startTool();
    void poll();
    void readInformation();
    void fail();
    QString grfPath() const;

    const ConfigDocument& m_doc;
    const LanguageState& m_lang;
    QString m_tempFolder;
    QString m_toolPath;
    bool m_enabled = true;
    GrfInfoLabels m_labels;
    QString m_lastShown;
    QString m_infoFile;
    Phase m_phase = Phase::Idle;
    QDeadlineTimer m_deadline;
    QTimer m_pollTimer;
    QPointer<QProcess> m_tool;
};

// Where the information tool is: beside the program, in the installation's
// helper folder, or in the working folder; empty when none of them has it.
QString findGrfInfoTool(const QString& programFolder, const QString& tempFolder);

} // namespace veriz
