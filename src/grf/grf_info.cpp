#include "grf_info.h"

#include "config/config_document.h"
#include "grf_info_parse.h"
#include "grf_list_edits.h"
#include "i18n/language.h"
#include "i18n/text_fill.h"
#include "platform/file_routines.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace veriz {

namespace {

// The tool's output is waited for this long in all; a slow tool's output is
// read as far as it has come.
constexpr int OutputWaitMs = 5000;
constexpr int OutputPollMs = 250;
// Output beyond this size holds everything the frame shows.
constexpr qint64 EnoughOutput = 512;
// Shorter output cannot hold a file's information.
constexpr qint64 LeastOutput = 256;
constexpr int DeleteWaitMs = 3000;
constexpr int DeletePollMs = 100;

QString toolFileName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("veriz-grfinfo.exe");
#else
    return QStringLiteral("veriz-grfinfo");
#endif
}

} // namespace

QString findGrfInfoTool(const QString& programFolder, const QString& tempFolder)
{
    const QString candidates[] = {
        programFolder,
        programFolder + QStringLiteral("../libexec/veriz/"),
        tempFolder,
    };
    for (const QString& folder : candidates) {
        const QFileInfo tool(folder + toolFileName());
        if (!folder.isEmpty() && tool.isFile() && tool.isExecutable())
            return tool.absoluteFilePath();
    }
    return QString();
}

GrfInfo::GrfInfo(const ConfigDocument& doc, const LanguageState& lang, const QString& tempFolder, QObject* parent)
    : QObject(parent)
    , m_doc(doc)
    , m_lang(lang)
    , m_tempFolder(tempFolder)
{
    connect(&m_pollTimer, &QTimer::timeout, this, &GrfInfo::poll);
}

GrfInfo::~GrfInfo()
{
    stopRunningTool();
}

void GrfInfo::setToolPath(const QString& path)
{
    m_toolPath = path;
    if (!hasTool()) {
        GrfInfoLabels missing;
        missing.description = m_lang.uiText(Text::GrfInfoToolMissing);
        setLabels(missing);
    }
}

bool GrfInfo::hasTool() const
{
    return !m_toolPath.isEmpty() && QFileInfo(m_toolPath).isFile();
}

void GrfInfo::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (!enabled) {
        stopRunningTool();
        // Switched on again, the option shows the selected file anew.
        m_lastShown.clear();
        setLabels({});
    }
}

QString GrfInfo::infoFilePath(const QString& fileName) const
{
    return m_tempFolder + fileName.toLower() + QStringLiteral(".nfo");
}

void GrfInfo::setLabels(const GrfInfoLabels& labels)
{
    m_labels = labels;
    Q_EMIT labelsChanged();
}

void GrfInfo::showEmptyList()
{
    stopRunningTool();
    // A file of the same name installed next is a new file to show.
    m_lastShown.clear();
    GrfInfoLabels warning;
    warning.name = m_lang.uiText(Text::NoGrfInstalled);
    // Without the tool, the frame keeps saying that it is missing.
    if (!hasTool())
        warning.description = m_lang.uiText(Text::GrfInfoToolMissing);
    setLabels(warning);
}

void GrfInfo::clearNameWithoutId()
{
    if (m_labels.idLine.isEmpty() && !m_labels.name.isEmpty()) {
        m_labels.name.clear();
        Q_EMIT labelsChanged();
    }
}

void GrfInfo::showFile(const QString& entry, bool force)
{
    if (!hasTool() || !m_enabled)
        return;
    const QString name = grfFilePart(entry);
    if (name == m_lastShown && !force)
        return;
    stopRunningTool();
    m_lastShown = name;
    m_infoFile = infoFilePath(name);
    if (force) {
        QFile::remove(m_infoFile);
        if (QFileInfo::exists(m_infoFile)) {
            // Some systems let a file go only once nobody reads it any more.
            m_phase = Phase::Deleting;
            m_deadline.setRemainingTime(DeleteWaitMs);
            m_pollTimer.start(DeletePollMs);
            return;
        }
    }
    startTool();
}

void GrfInfo::startTool()
{
    setLabels({});
    if (QFileInfo::exists(m_infoFile)) {
        readInformation();
        return;
    }
    GrfInfoLabels waiting;
    waiting.description = withFileName(m_lang.uiText(Text::GrfGettingInfo), m_lastShown);
    setLabels(waiting);
    Q_EMIT statusTextRequested(m_lang.uiText(Text::PleaseWait));

    m_tool = new QProcess(this);
    m_tool->setStandardOutputFile(m_infoFile, QIODevice::Truncate);
    m_tool->setStandardInputFile(QProcess::nullDevice());
    m_tool->setStandardErrorFile(QProcess::nullDevice());
    // Whatever happens to the tool, its output file says what it found.
    connect(m_tool, &QProcess::finished, this, &GrfInfo::poll);
    connect(m_tool, &QProcess::errorOccurred, this, &GrfInfo::poll);
    m_tool->start(m_toolPath, {QFileInfo(grfPath()).absoluteFilePath()});
    m_phase = Phase::Running;
    m_deadline.setRemainingTime(OutputWaitMs);
    m_pollTimer.start(OutputPollMs);
}

void GrfInfo::poll()
{
    if (m_phase == Phase::Deleting) {
        if (QFileInfo::exists(m_infoFile) && !m_deadline.hasExpired())
            return;
        m_pollTimer.stop();
        m_phase = Phase::Idle;
        startTool();
        return;
    }
    if (m_phase != Phase::Running)
        return;
    // The tool that has ended has written all it will; waiting longer for
    // more output would only keep the frame empty.
    const bool ended = !m_tool || m_tool->state() == QProcess::NotRunning;
    if (!ended && QFileInfo(m_infoFile).size() <= EnoughOutput && !m_deadline.hasExpired())
        return;
    m_pollTimer.stop();
    m_phase = Phase::Idle;
    if (m_tool) {
        m_tool->disconnect(this);
        // A tool still writing finishes the file for later looks.
        if (ended)
            m_tool->deleteLater();
        else
            connect(m_tool, &QProcess::finished, m_tool, &QObject::deleteLater);
        m_tool = nullptr;
    }
    Q_EMIT statusTextRequested(m_lang.uiText(Text::Done));
    readInformation();
}

void GrfInfo::readInformation()
{
    QFile output(m_infoFile);
    if (!output.open(QIODevice::ReadOnly) || output.size() < LeastOutput) {
        fail();
        return;
    }
    const std::optional<GrfInfoFacts> facts = parseGrfInfoOutput(output.readAll());
    if (!facts) {
        fail();
        return;
    }
    GrfInfoLabels shown;
    shown.idLine = m_lang.uiText(Text::GrfFileId) + u' ' + facts->id + QStringLiteral(" [")
        + m_lang.uiText(Text::GrfVersion) + u' ' + facts->version + u']';
    shown.name = facts->name;
    shown.description = facts->description;
    // The date as the file system has it, without moving it to local time.
    QFile grf(grfPath());
    if (grf.open(QIODevice::ReadOnly))
        shown.date = m_lang.uiText(Text::GrfModified)
            + QFileInfo(grf).lastModified().toUTC().date().toString(QStringLiteral("dd/MM/yyyy"));
    setLabels(shown);
    Q_EMIT finished();
}

void GrfInfo::fail()
{
    GrfInfoLabels failed = m_labels;
    failed.description = withFileName(m_lang.uiText(Text::GrfInfoFailed), m_lastShown);
    setLabels(failed);
    Q_EMIT finished();
}

void GrfInfo::stopRunningTool()
{
    m_pollTimer.stop();
    const bool running = m_phase == Phase::Running;
    m_phase = Phase::Idle;
    if (!m_tool)
        return;
    if (running) {
        // Cut short, its output would pass for the whole information later.
        m_tool->disconnect(this);
        m_tool->kill();
        m_tool->waitForFinished(1000);
        QFile::remove(m_infoFile);
        delete m_tool;
    }
    m_tool = nullptr;
}

QString GrfInfo::grfPath() const
{
    return findNoCase(m_doc.newgrfFolder, m_lastShown);
}

} // namespace veriz
