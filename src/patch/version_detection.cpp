#include "version_detection.h"

#include "app/error_report.h"
#include "app/main_view.h"
#include "app/program_state.h"
#include "catalogue/xml_reader.h"
#include "config/settings_store.h"
#include "installation.h"
#include "platform/file_routines.h"
#include "platform/prompts.h"
#include "platform/number_rule.h"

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

const QString Detecting = QStringLiteral("quering...");
const QString NoPatch = QStringLiteral("none");
const QString Unknown = QStringLiteral("(unknown ZRVPatch version)");
const QString DetectionOff = QStringLiteral("(version detection off)");

const QString CachedVersionKey = QStringLiteral("PatchVersion");
const QString CachedSizeKey = QStringLiteral("PatchVersionSize");
const QString CachedIdKey = QStringLiteral("ZRVPVERSIONID");

class Detection {
public:
    Detection(ProgramState& state, Prompts& prompts, bool forced, const std::function<bool()>& fetchSubstitute,
              const PatchTimings& timings)
        : m_state(state)
        , m_prompts(prompts)
        , m_forced(forced)
        , m_fetchSubstitute(fetchSubstitute)
        , m_starter(state.store, prompts, timings)
    {
    }

    void run();

private:
    bool cachedSizeMatches() const;
    PatchRun definitionsRun() const;
    void generateDefinitions();
    void WriteVersionBatch();
    bool findDefinitions();
    void hideOldStyleSwitches();
    void detectFromOutput();
    QString firstLineOf(const QString& path);

    ProgramState& m_state;
    Prompts& m_prompts;
    bool m_forced;
    const std::function<bool()>& m_fetchSubstitute;
    PatchStarter m_starter;
};

bool Detection::cachedSizeMatches() const
{
    const auto cached = strictWholeNumber(m_state.store.get(CachedSizeKey), 0, std::numeric_limits<qint64>::max());
    return cached && *cached == m_state.PatchExeSize;
}

PatchRun Detection::definitionsRun() const
{
    PatchRun run;
    run.exe = m_state.PatchExe;
    run.arguments = {QStringLiteral("-!S-")};
    run.workingFolder = m_state.GameFolder;
    return run;
}

// The English-language route: the patch writes its definitions with English
// texts whatever the user's system language, which it learns from its
// environment.
void Detection::WriteVersionBatch()
{
    PatchRun run = definitionsRun();
    run.environment = {QStringLiteral("LANG=english"), QStringLiteral("LANGUAGE=english")};
    m_starter.runForOutput(run, m_state.SwitchFilePath, 2048);
}

void Detection::generateDefinitions()
{
    if (m_state.settings.ENGINFO)
        WriteVersionBatch();
    else
        m_starter.runForOutput(definitionsRun(), m_state.SwitchFilePath, 2048);
}

// Sets `SwitchFilePath` to the definitions to read: the patch's own, or the
// substitute file. False when there are none.
bool Detection::findDefinitions()
{
    if (m_state.SwitchFilePath.endsWith(QLatin1String(".old")))
        DeleteFileIfExists(m_state.SwitchFilePath, true);
    // The patch names the file itself, always this way.
    m_state.SwitchFilePath = m_state.GameFolder + QStringLiteral("switches.xml");

    if (PatchExePresent(m_state)) {
        m_state.PatchExeSize = FileSizeOf(m_state.PatchExe);
        if (m_state.PatchExeSize > WritesDefinitions
            && (!QFileInfo::exists(m_state.SwitchFilePath) || !cachedSizeMatches()))
            generateDefinitions();
    } else {
        m_state.PatchVersionText = NoPatch;
    }

    m_state.BitNamesInCfg = QFileInfo::exists(m_state.SwitchFilePath);
    if (m_state.BitNamesInCfg)
        return true;
    m_state.SwitchFilePath = m_state.TempFolder + QStringLiteral("20rev1.xml");
    if (QFileInfo::exists(m_state.SwitchFilePath))
        return true;
    m_prompts.tell(m_state.UiText(83), ProgramState::programTitle(), Prompts::Icon::Information);
    if (m_fetchSubstitute)
        m_fetchSubstitute();
    if (QFileInfo::exists(m_state.SwitchFilePath))
        return true;
    m_prompts.tell(m_state.UiText(487), ProgramState::programTitle(), Prompts::Icon::Critical);
    return false;
}

// With a patch that gives a version ID (or none installed) these two switches
// stay on the pages disabled and are never written.
void Detection::hideOldStyleSwitches()
{
    for (const char* name : {"aiboost", "loadallgraphics"}) {
        const int i = m_state.Switches.indexOf(QString::fromLatin1(name));
        if (i < 0)
            continue;
        m_state.Switches[i].Kind = KindHidden;
        m_state.Switches.touch(i);
    }
}

QString Detection::firstLineOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_state.err.raise(ErrPathAccess, file.errorString() + QStringLiteral(": ") + path);
        return {};
    }
    QByteArray line = file.readLine();
    const qsizetype end = line.indexOf('\r');
    if (end >= 0)
        line.truncate(end);
    if (line.endsWith('\n'))
        line.chop(1);
    return QString::fromLocal8Bit(line);
}

void Detection::detectFromOutput()
{
    if (!m_forced && cachedSizeMatches()) {
        m_state.PatchVersionText = m_state.store.get(CachedVersionKey, NoPatch);
        if (m_state.PatchVersionText != NoPatch && m_state.PatchVersionText != Unknown
            && m_state.PatchVersionText != DetectionOff) {
            m_state.PatchVersionId = static_cast<qint32>(
                strictWholeNumber(m_state.store.get(CachedIdKey, QStringLiteral("0")),
                                  std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max())
                    .value_or(0));
            return;
        }
    }

    const QString output = m_state.TempFolder + QStringLiteral("swtchlst.txt");
    DeleteFileIfExists(output);
    const bool switchList = m_state.PatchExeSize > WritesSwitchList;
    PatchRun run;
    run.exe = m_state.PatchExe;
    if (switchList) {
        run.arguments = {QStringLiteral("-!S")};
        run.workingFolder = m_state.TempFolder;
        m_starter.runForOutput(run, output, 2048);
    } else {
        run.arguments = {QStringLiteral("-h")};
        run.workingFolder = m_state.GameFolder;
        run.outputFile = output;
        run.escapeKey = true;
        m_starter.runForOutput(run, output, ShortestOutput);
    }

    if (!QFileInfo::exists(output) || FileSizeOf(output) < ShortestOutput)
        return;
    const QString line = firstLineOf(output);
    if (switchList) {
        if (!line.trimmed().isEmpty())
            m_state.PatchVersionText = QStringLiteral("ZRVPatch ") + line.trimmed();
    } else if (line.contains(u'(')) {
        m_state.PatchVersionText = line.left(line.indexOf(u'(')).trimmed();
    }
    if (m_state.PatchVersionText.contains(QLatin1String("ZRVPatch V1."), Qt::CaseInsensitive))
        m_prompts.tell(m_state.UiText(141) + m_state.PatchVersionText + m_state.UiText(144), m_state.UiText(84),
                       Prompts::Icon::Exclamation);
    DeleteFileIfExists(output);
}

void Detection::run()
{
    if (!findDefinitions()) {
        m_state.Switches.clear();
        return;
    }
    GetXMLData(m_state, m_prompts);

    if (m_state.PatchVersionText == NoPatch)
        return;
    if (!m_state.settings.VersionGet) {
        m_state.PatchVersionText = DetectionOff;
        return;
    }
    if (m_state.PatchVersionId != 0 || !PatchExePresent(m_state)) {
        hideOldStyleSwitches();
        return;
    }
    detectFromOutput();
}

} // namespace

void GetPatchVersion(ProgramState& state, Prompts& prompts, MainView& view, bool forced,
                     const std::function<bool()>& fetchSubstitute, const PatchTimings& timings)
{
    state.SwitchEditingOn = false;
    state.PatchVersionText = Detecting;
    view.UpdateVersionDisplay();
    view.EnableControls(false);

    Detection(state, prompts, forced, fetchSubstitute, timings).run();

    if (state.PatchVersionText.isEmpty() || state.PatchVersionText == Detecting) {
        state.PatchVersionText = Unknown;
    } else {
        state.store.save(CachedVersionKey, state.PatchVersionText);
        state.store.save(CachedSizeKey, QString::number(state.PatchExeSize));
    }
    view.UpdateVersionDisplay();
    view.EnableControls(true);
    ReportError(state, prompts, QStringLiteral("GetPatchVersion - ") + state.PatchVersionText);
}

} // namespace veriz
