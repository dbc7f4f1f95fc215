/*
 * Runs the switches, show, import and set commands. Each command builds a CliSession holding
 * built-in texts, an empty document and printing prompts, then fills the document's switch table
 * from the definition file. Every command except switches then loads a configuration file over
 * that table. set applies its changes through applyChange, and import and set write the file
 * through save. outcome turns a definition read that printed faults into exit status 1, even when
 * the command's output was complete.
 */
#include "cli_files.h"

#include "catalogue/xml_reader.h"
#include "cli_prompts.h"
#include "config/cfg_import.h"
#include "config/cfg_reader.h"
#include "config/cfg_writer.h"
#include "config/config_document.h"
#include "config/profile_file.h"
#include "document_loading.h"
#include "error_report.h"
#include "i18n/language.h"
#include "platform/file_routines.h"
#include "platform/number_rule.h"
#include "platform/program_identity.h"
#include "platform/prompts.h"
#include "platform/system_name.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <limits>

namespace veriz {

namespace {

// Exit statuses shared by every command here, matching the usage text's 0, 1 and 2.
constexpr int Done = 0;
constexpr int FileProblem = 1;
constexpr int WrongUsage = 2;

// What one command works with: the file's document, English texts, and the
// messages a load would show, printed. Nothing of what the program keeps (its
// settings, its working folder) is read or changed.
struct CliSession {
    explicit CliSession(QTextStream& err)
        : prompts(err)
    {
        loadLanguageTexts(lang, TextTable::builtIn());
    }

    LanguageState lang;
    ConfigDocument doc;
    CliPrompts prompts;
};

// The value of option `name` (removed from `args` with it); empty when absent.
QString takeOption(QStringList& args, const QString& name)
{
    // Only the first occurrence is taken. An option given last with no value stays in args, so the
    // caller's count check reports a usage error. E.g. ["a.cfg","--defs","d.xml"] gives "d.xml"
    // and leaves ["a.cfg"].
    const qsizetype at = args.indexOf(name);
    if (at < 0 || at + 1 >= args.size())
        return {};
    const QString value = args.at(at + 1);
    args.remove(at, 2);
    return value;
}

int usage(QTextStream& err, const QString& text)
{
    err << "usage: veriz-cli " << text << Qt::endl;
    return WrongUsage;
}

int cannotRead(QTextStream& err, const QString& path)
{
    err << "veriz-cli: cannot read " << path << Qt::endl;
    return FileProblem;
}

QString number(double v)
{
    // Whole values print with no decimals and others with four: 3.0 gives "3", 2.5 gives "2.5000".
    return QString::number(v, 'f', v == static_cast<double>(static_cast<qint64>(v)) ? 0 : 4);
}

// Reads the patch's own definition file, as when the game folder's
// definitions are in use. Faults are printed; the switches read are kept.
bool loadDefinitions(CliSession& s, const QString& defs, QTextStream& err)
{
    // Anything that is not a regular file, including a folder, gets the cannot-read message.
    if (!QFileInfo(defs).isFile()) {
        cannotRead(err, defs);
        return false;
    }
    s.doc.switchFilePath = QFileInfo(defs).absoluteFilePath();
    // Definitions are treated as the patch's own, and loadConfiguration passes this flag on to
    // readSwitchStates.
    s.doc.bitNamesInCfg = true;
    s.doc.switches.clear();
    DefinitionRead read = readDefinitions(s.doc.switchFilePath, s.lang, false);
    // An unparsable file gets a plain message. A parsed file with faults gets a full error report,
    // built from the first fault only.
    if (!read.parsed) {
        s.prompts.tell(
            QStringLiteral("Failed to parse XML file. Please reopen the CFG file or reinstall VEVU Dedovezozora."),
            programTitle(), Prompts::Icon::Critical);
    } else if (!read.faults.empty()) {
        const QString errorText = buildErrorText(
            QStringLiteral("modReadXML GetXMLData"), read.faults.front().number, read.faults.front().text);
        Prompts::ErrorReport report;
        report.reportText
            = buildReportText(reportFactsOf(s.doc), errorText, windowsVersionName(), QDate::currentDate());
        report.programVersion = programVersionText();
        s.prompts.showErrorReport(report);
    }
    // Either case marks the file as read incompletely, which makes outcome return 1 and stops set
    // from saving.
    if (!read.parsed || !read.faults.empty())
        s.doc.readIncompletely = s.doc.switchFilePath;
    s.doc.noCategories = read.noCategories;
    // Records are kept even after a failed parse or faults; the load is rejected only when the
    // table ends up empty.
    s.doc.switches.reset(std::move(read.records));
    if (s.doc.switches.isEmpty()) {
        err << "veriz-cli: no switch definitions in " << defs << Qt::endl;
        return false;
    }
    return true;
}

// A command that printed an error report about the definitions ends
// non-zero, whatever else it printed.
int outcome(const CliSession& s)
{
    return s.doc.readIncompletely.isEmpty() ? Done : FileProblem;
}

// Clamps values into their ranges, warning once as the program does.
void checkRanges(CliSession& s)
{
    // Any number of corrections produces a single warning that lists them together.
    const std::vector<RangeCorrection> corrections = s.doc.switches.clampToRanges();
    if (!corrections.empty())
        s.prompts.tell(rangeWarningText(s.doc.switches, corrections, s.lang), s.lang.uiText(Text::Warning),
            Prompts::Icon::Exclamation);
}

// Loads a configuration file as the program does: a plain-form file is
// imported first, then every switch is read and range-checked.
// Gives Done, or the exit status of the problem it printed.
int loadConfiguration(CliSession& s, const QString& cfg, QTextStream& err)
{
    if (!QFileInfo(cfg).isFile())
        return cannotRead(err, cfg);
    ConfigDocument& doc = s.doc;
    doc.currentFile = QFileInfo(cfg).absoluteFilePath();
    // The game folder is taken from the configuration file's own location.
    doc.gameFolder = folderOf(doc.currentFile);
    QFile file(doc.currentFile);
    if (!file.open(QIODevice::ReadOnly))
        return cannotRead(err, cfg);
    const QByteArray bytes = file.readAll();
    // Failing the check gives exit status 2 rather than 1, because the file was read but is not a
    // configuration file.
    if (!looksLikeConfiguration(bytes)) {
        err << "veriz-cli: " << QString(s.lang.uiText(Text::NotAConfigurationFile)).replace(QLatin1String("%FN"), cfg)
            << Qt::endl;
        return WrongUsage;
    }
    // A file not in section form is translated into section form in memory and then parsed like
    // any other. importedFile stays set for save.
    doc.importedFile = !isSectionForm(bytes);
    const ProfileFile profile = ProfileFile::fromBytes(doc.importedFile ? importedText(bytes) : bytes);
    // States are read against the definitions already in the table, so loadDefinitions must run
    // before this.
    doc.switches.loadStates(readSwitchStates(doc.switches, profile, doc.bitNamesInCfg));
    checkRanges(s);
    return Done;
}

bool save(CliSession& s, QTextStream& err)
{
    QString keptOriginal;
    QString why;
    // The writer fills why and keptOriginal. A kept original is only reported and does not count
    // as a failure.
    if (!writeConfigurationFile(s.doc, &why, &keptOriginal)) {
        err << "veriz-cli: cannot write " << s.doc.currentFile
            << (why.isEmpty() ? QString() : QStringLiteral(": ") + why) << Qt::endl;
        return false;
    }
    if (!keptOriginal.isEmpty())
        err << "veriz-cli: "
            << QString(s.lang.uiText(Text::OriginalFileKept)).replace(QLatin1String("%FN"), keptOriginal) << Qt::endl;
    return true;
}

// What `show` prints of a switch's text: a number switch's display template
// with its value filled in (nothing while it is off); any other text as it is.
QString shownText(const SwitchInfo& sw, bool on)
{
    // Example: the text "Speed #" with value 5 shows "Speed 5" when on and nothing when off. A
    // text without # is shown unchanged even while off.
    if (sw.kind != KindNumber || !sw.text.contains(u'#'))
        return sw.text;
    if (!on)
        return {};
    return QString(sw.text).replace(u'#', QString::number(sw.value));
}

// Applies one "name=on|off|VALUE" change; an error text when it cannot. A
// value outside the switch's range is moved into it, and `err` says so.
QString applyChange(SwitchTable& table, const QString& change, QTextStream& err)
{
    const qsizetype eq = change.indexOf(u'=');
    // eq <= 0 rejects both a missing '=' (-1) and an empty name (0).
    if (eq <= 0)
        return QStringLiteral("expected name=on, name=off or name=VALUE: ") + change;
    const QString name = change.left(eq);
    const QString value = change.mid(eq + 1);
    const int i = table.indexOfNoCase(name);
    if (i < 0)
        return QStringLiteral("no switch named ") + name;
    const SwitchInfo& sw = table[i];
    if (sw.kind == KindHidden)
        return QStringLiteral("the switch ") + name + QStringLiteral(" is not written by this patch version");
    if (value == QLatin1String("off")) {
        // Off clears the check and stores -1 as the value.
        table.setCheck(i, false);
        table.setValue(i, -1);
        return {};
    }
    table.setCheck(i, true);
    if (value == QLatin1String("on")) {
        // A number or bits switch with a negative value, as off leaves it, starts at its minimum,
        // or at 0 when the minimum is negative.
        if ((sw.kind == KindNumber || sw.kind == KindBits) && sw.value < 0)
            table.setValue(i, static_cast<qint32>(qMax(0.0, sw.minValue)));
        return {};
    }
    // An on/off switch only reaches here with a value other than on or off, so it is an error. A
    // text switch takes the rest as given, even when it is empty.
    if (sw.kind == KindOnOff)
        return QStringLiteral("the switch ") + name + QStringLiteral(" takes only on or off");
    if (sw.kind == KindText) {
        table.setText(i, value);
        return {};
    }
    // The value must be a whole number within qint32. When the switch has a range to respect and
    // clamping changes the value, err shows the given value, the range and the value that was set.
    const std::optional<qint64> parsed
        = strictWholeNumber(value, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    if (!parsed)
        return QStringLiteral("the switch %1 takes a whole number, not \"%2\"").arg(sw.name, value);
    const qint32 given = static_cast<qint32>(*parsed);
    const qint32 set = hasRangeToRespect(sw) ? clampedToRange(sw, given) : given;
    if (set != given)
        err << "veriz-cli: " << sw.name << '=' << given << " is outside its range " << number(sw.minValue) << ".."
            << number(sw.maxValue) << "; set to " << set << Qt::endl;
    table.setValue(i, set);
    return {};
}

} // namespace

int runSwitchesCommand(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    // Exactly one argument, the definition file. No configuration is read, so only definition
    // faults affect the status.
    if (arguments.size() != 1)
        return usage(err, QStringLiteral("switches DEFS.xml"));
    CliSession s(err);
    if (!loadDefinitions(s, arguments.at(0), err))
        return FileProblem;
    const auto& table = s.doc.switches;
    // lastSwitch is an inclusive index, hence the <=.
    for (int i = 0; i <= table.lastSwitch(); ++i) {
        const SwitchInfo& sw = table[i];
        out << i << '\t' << sw.name << '\t' << sw.kind << '\t' << number(sw.minValue) << '\t' << number(sw.maxValue)
            << '\t' << sw.format << '\t' << sw.category << '\t' << (sw.known ? 1 : 0) << '\t' << sw.caption << '\t'
            << sw.text << '\n';
    }
    return outcome(s);
}

int runShowCommand(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QStringList args = arguments;
    const QString defs = takeOption(args, QStringLiteral("--defs"));
    if (defs.isEmpty() || args.size() != 1)
        return usage(err, QStringLiteral("show CFG --defs DEFS.xml"));
    CliSession s(err);
    if (!loadDefinitions(s, defs, err))
        return FileProblem;
    // A configuration problem returns its own status before anything is printed to out.
    if (const int problem = loadConfiguration(s, args.at(0), err); problem != Done)
        return problem;
    const auto& table = s.doc.switches;
    for (int i = 0; i <= table.lastSwitch(); ++i) {
        const SwitchInfo& sw = table[i];
        out << sw.name << '\t' << (table.check(i) ? "on" : "off") << '\t' << sw.value << '\t'
            << shownText(sw, table.check(i));
        if (sw.corrected)
            out << "\tcorrected";
        out << '\n';
    }
    return outcome(s);
}

int runImportCommand(const QStringList& arguments, QTextStream&, QTextStream& err)
{
    QStringList args = arguments;
    const QString defs = takeOption(args, QStringLiteral("--defs"));
    const QString target = takeOption(args, QStringLiteral("--out"));
    if (defs.isEmpty() || target.isEmpty() || args.size() != 1)
        return usage(err, QStringLiteral("import PLAIN.cfg --defs DEFS.xml --out OUT.cfg"));
    CliSession s(err);
    if (!loadDefinitions(s, defs, err))
        return FileProblem;
    if (const int problem = loadConfiguration(s, args.at(0), err); problem != Done)
        return problem;
    // Only the target path changes, so the plain input file itself is never written.
    s.doc.currentFile = QFileInfo(target).absoluteFilePath();
    // Forcing importedFile means the target is written in section form whatever the input was.
    s.doc.importedFile = true; // the target is written whole
    return save(s, err) ? Done : FileProblem;
}

int runSetCommand(const QStringList& arguments, QTextStream&, QTextStream& err)
{
    QStringList args = arguments;
    const QString defs = takeOption(args, QStringLiteral("--defs"));
    // At least a configuration file and one change are needed.
    if (defs.isEmpty() || args.size() < 2)
        return usage(err, QStringLiteral("set CFG --defs DEFS.xml name=on|off|VALUE ..."));
    const QString cfg = args.takeFirst();
    CliSession s(err);
    if (!loadDefinitions(s, defs, err))
        return FileProblem;
    if (const int problem = loadConfiguration(s, cfg, err); problem != Done)
        return problem;
    // Changes apply in order, so a later change to the same switch wins. The first bad change
    // exits 2 before anything is written.
    for (const QString& change : args) {
        if (const QString problem = applyChange(s.doc.switches, change, err); !problem.isEmpty()) {
            err << "veriz-cli: " << problem << Qt::endl;
            return WrongUsage;
        }
    }
    // A second range check covers the values as they stand after the changes.
    checkRanges(s);
    // Written now, the file would lose what could not be read.
    if (!s.doc.readIncompletely.isEmpty()) {
        err << "veriz-cli: " << s.doc.readIncompletely << " could not be read completely; " << cfg
            << " is left as it is" << Qt::endl;
        return FileProblem;
    }
    return save(s, err) ? Done : FileProblem;
}

} // namespace veriz
