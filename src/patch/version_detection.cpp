/*
 * Finds the patch's switch definitions and then its version text, storing both in the shared
 * ConfigDocument. findDefinitions may run the patch to write its definitions file; useDefinitions
 * then settles on that file or a substitute and emits definitionsFound. detectVersion either
 * reuses the version cached in the settings store, hides old switches, or runs the patch through
 * detectFromOutput and readOutput before emitting versionDetected. runPatch carries each run and
 * continues the chain when it ends or cannot start. finish stores the version text and the patch
 * file's size, and cachedSizeMatches later compares that size to decide whether the cache still
 * holds.
 */
#include "version_detection.h"

#include "config/app_settings.h"
#include "config/config_document.h"
#include "config/settings_store.h"
#include "i18n/language.h"
#include "installation.h"
#include "patch_output_task.h"
#include "platform/error_trap.h"
#include "platform/file_routines.h"
#include "platform/number_rule.h"
#include "platform/program_folders.h"
#include "platform/program_identity.h"
#include "platform/prompts.h"

#include <QFile>
#include <QFileInfo>
#include <limits>

namespace veriz {

namespace {

// Patch files above this size can write the definition file.
constexpr qint64 WritesDefinitions = 331400;
// Above this size they can write the switch list; up to it only the help screen tells the version.
constexpr qint64 WritesSwitchList = 200000;
// Shorter output holds no version.
constexpr qint64 ShortestOutput = 30;

// detectFromOutput treats a cached text equal to any of these three as no real version, so the
// patch is run again.
const QString NoPatch = ConfigDocument::noPatchText();
const QString Unknown = QStringLiteral("(unknown ZRVPatch version)");
const QString DetectionOff = QStringLiteral("(version detection off)");

} // namespace

bool PatchVersionDetection::cachedSizeMatches() const
{
    // A missing or malformed stored size fails the strict conversion and counts as no match, so
    // detection runs again.
    const auto cached
        = strictWholeNumber(m_context.store.get(SettingKey::PatchVersionSize), 0, std::numeric_limits<qint64>::max());
    return cached && *cached == m_context.doc.patchExeSize;
}

PatchRun PatchVersionDetection::definitionsRun() const
{
    PatchRun run;
    run.exe = m_context.doc.patchExe;
    run.arguments = {QStringLiteral("-!S-")};
    run.workingFolder = m_context.doc.gameFolder;
    return run;
}

void PatchVersionDetection::runPatch(
    const PatchRun& run, const QString& output, qint64 minimumSize, const std::function<void()>& then)
{
    // When no task is made, `then` runs at once, so every path still reaches its signal.
    PatchOutputTask* task = m_starter.runForOutput(run, output, minimumSize, this);
    if (!task) {
        then();
        return;
    }
    // deleteLater rather than delete, because the task is still emitting finished when this runs.
    connect(task, &PatchOutputTask::finished, this, [task, then] {
        task->deleteLater();
        then();
    });
    task->start();
}

PatchVersionDetection::PatchVersionDetection(
    const DetectionContext& context, const PatchTimings& timings, QObject* parent)
    : QObject(parent)
    , m_context(context)
    , m_starter(context.store, context.prompts, timings)
{
}

void PatchVersionDetection::findDefinitions(const std::function<bool()>& fetchSubstitute)
{
    ConfigDocument& doc = m_context.doc;
    // The wait lets the deletion finish, for up to 3 seconds, before the path is reused.
    if (doc.switchFilePath.endsWith(QLatin1String(".old")))
        deleteFileIfExists(doc.switchFilePath, true);
    // The patch names the file itself, always this way.
    doc.switchFilePath = doc.gameFolder + QStringLiteral("switches.xml");

    if (!patchExePresent(doc.patchExe)) {
        doc.patchVersionText = NoPatch;
        useDefinitions(fetchSubstitute);
        return;
    }
    doc.patchExeSize = fileSizeOf(doc.patchExe);
    // The patch is not run when it is too small to write definitions (for example 331400 bytes or
    // less), or when its file exists and the cached size shows the patch is unchanged.
    if (doc.patchExeSize <= WritesDefinitions || (QFileInfo::exists(doc.switchFilePath) && cachedSizeMatches())) {
        useDefinitions(fetchSubstitute);
        return;
    }
    PatchRun run = definitionsRun();
    // The English-language route: the patch writes its definitions with
    // English texts whatever the user's system language, which it learns
    // from its environment.
    if (m_context.settings.engInfo)
        run.environment = {QStringLiteral("LANG=english"), QStringLiteral("LANGUAGE=english")};
    // 2048 is the minimum output size passed to the starter for this run.
    runPatch(run, doc.switchFilePath, 2048, [this, fetchSubstitute] { useDefinitions(fetchSubstitute); });
}

void PatchVersionDetection::useDefinitions(const std::function<bool()>& fetchSubstitute)
{
    ConfigDocument& doc = m_context.doc;
    // Only the patch's own file sets bitNamesInCfg; the substitute below leaves it false.
    doc.bitNamesInCfg = QFileInfo::exists(doc.switchFilePath);
    if (doc.bitNamesInCfg) {
        Q_EMIT definitionsFound(true);
        return;
    }
    doc.switchFilePath = m_context.folders.temp + QStringLiteral("20rev1.xml");
    if (QFileInfo::exists(doc.switchFilePath)) {
        Q_EMIT definitionsFound(true);
        return;
    }
    m_context.prompts.tell(
        m_context.lang.uiText(Text::CannotCreateDefinitions), programTitle(), Prompts::Icon::Information);
    // The return value is not used; the file check that follows decides.
    if (fetchSubstitute)
        fetchSubstitute();
    if (QFileInfo::exists(doc.switchFilePath)) {
        Q_EMIT definitionsFound(true);
        return;
    }
    m_context.prompts.tell(
        m_context.lang.uiText(Text::CannotDownloadDefinitions), programTitle(), Prompts::Icon::Critical);
    Q_EMIT definitionsFound(false);
}

// With a patch that gives a version ID (or none installed) these two switches
// stay on the pages disabled and are never written.
void PatchVersionDetection::hideOldStyleSwitches()
{
    for (const char* name : {"aiboost", "loadallgraphics"}) {
        const int i = m_context.doc.switches.indexOf(QString::fromLatin1(name));
        if (i >= 0)
            m_context.doc.switches.hide(i);
    }
}

QString PatchVersionDetection::firstLineOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_context.err.raise(ErrPathAccess, file.errorString() + QStringLiteral(": ") + path);
        return {};
    }
    // Only the first line is read; it is cut at its first CR and a final LF is removed. When the
    // file cannot be opened, ErrPathAccess is raised (the trap keeps only its first error) and an
    // empty text is returned.
    QByteArray line = file.readLine();
    const qsizetype end = line.indexOf('\r');
    if (end >= 0)
        line.truncate(end);
    if (line.endsWith('\n'))
        line.chop(1);
    return QString::fromLocal8Bit(line);
}

void PatchVersionDetection::detectFromOutput(bool forced)
{
    ConfigDocument& doc = m_context.doc;
    // The cache is used only when the run is not forced and the patch size is unchanged. A stored
    // ID that is missing or invalid becomes 0.
    if (!forced && cachedSizeMatches()) {
        doc.patchVersionText = m_context.store.get(SettingKey::PatchVersion);
        if (doc.patchVersionText != NoPatch && doc.patchVersionText != Unknown
            && doc.patchVersionText != DetectionOff) {
            doc.patchVersionId = static_cast<qint32>(strictWholeNumber(m_context.store.get(SettingKey::PatchVersionId),
                std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max())
                                                         .value_or(0));
            Q_EMIT versionDetected();
            return;
        }
    }

    const QString output = m_context.folders.temp + QStringLiteral("swtchlst.txt");
    deleteFileIfExists(output);
    // For example, a 250000-byte patch writes its switch list in the temp folder. A 150000-byte
    // patch shows its help screen, redirected to the output file, with the escape key sent.
    const bool switchList = doc.patchExeSize > WritesSwitchList;
    PatchRun run;
    run.exe = doc.patchExe;
    if (switchList) {
        run.arguments = {QStringLiteral("-!S")};
        run.workingFolder = m_context.folders.temp;
    } else {
        run.arguments = {QStringLiteral("-h")};
        run.workingFolder = doc.gameFolder;
        run.outputFile = output;
        run.escapeKey = true;
    }
    // A switch list must reach 2048 bytes; help output needs only ShortestOutput.
    runPatch(run, output, switchList ? 2048 : ShortestOutput, [this, output, switchList] {
        readOutput(output, switchList);
        Q_EMIT versionDetected();
    });
}

void PatchVersionDetection::readOutput(const QString& output, bool switchList)
{
    ConfigDocument& doc = m_context.doc;
    // With no usable output, the version text is left as it was.
    if (!QFileInfo::exists(output) || fileSizeOf(output) < ShortestOutput)
        return;
    const QString line = firstLineOf(output);
    if (switchList) {
        // From a help line such as "Name v2 (details)", the text before the first parenthesis,
        // trimmed, becomes "Name v2".
        if (!line.trimmed().isEmpty())
            doc.patchVersionText = QStringLiteral("ZRVPatch ") + line.trimmed();
    } else if (line.contains(u'(')) {
        doc.patchVersionText = line.left(line.indexOf(u'(')).trimmed();
    }
    // Any version text containing "V1.", in any letter case, draws a warning that a newer patch is
    // needed.
    if (doc.patchVersionText.contains(QLatin1String("ZRVPatch V1."), Qt::CaseInsensitive))
        m_context.prompts.tell(m_context.lang.uiText(Text::NeedsPatchTwoPrefix) + doc.patchVersionText
                + m_context.lang.uiText(Text::OutdatedPatchSuffix),
            m_context.lang.uiText(Text::Warning), Prompts::Icon::Exclamation);
    deleteFileIfExists(output);
}

void PatchVersionDetection::detectVersion(bool forced)
{
    ConfigDocument& doc = m_context.doc;
    // When a patch exists but detection is turned off, the text becomes DetectionOff. When
    // detection is on, it runs only while no version ID came from the definitions and the patch
    // file exists; otherwise the old-style switches are hidden. With no patch, the signal is
    // simply emitted.
    if (doc.patchVersionText != NoPatch && !m_context.settings.versionGet) {
        doc.patchVersionText = DetectionOff;
    } else if (doc.patchVersionText != NoPatch) {
        if (doc.patchVersionId == 0 && patchExePresent(doc.patchExe)) {
            detectFromOutput(forced);
            return;
        }
        hideOldStyleSwitches();
    }
    Q_EMIT versionDetected();
}

void PatchVersionDetection::finish()
{
    ConfigDocument& doc = m_context.doc;
    doc.detecting = false;
    // An empty text becomes Unknown and is not stored. Any other text, DetectionOff and NoPatch
    // included, is saved with the size, and detectFromOutput skips those texts when reading the
    // cache.
    if (doc.patchVersionText.isEmpty()) {
        doc.patchVersionText = Unknown;
    } else {
        m_context.store.save(SettingKey::PatchVersion, doc.patchVersionText);
        m_context.store.save(SettingKey::PatchVersionSize, QString::number(doc.patchExeSize));
    }
}

} // namespace veriz
