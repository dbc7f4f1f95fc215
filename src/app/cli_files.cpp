#include "cli_files.h"

#include "catalogue/xml_reader.h"
#include "cli_prompts.h"
#include "config/cfg_import.h"
#include "config/cfg_reader.h"
#include "config/cfg_writer.h"
#include "config/settings_store.h"
#include "editing/switch_ranges.h"
#include "i18n/language.h"
#include "platform/file_routines.h"
#include "platform/number_rule.h"
#include "program_state.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <memory>

namespace veriz {

namespace {

constexpr int Done = 0;
constexpr int FileProblem = 1;
constexpr int WrongUsage = 2;

// A program state of its own for one command: settings and working files in
// a temporary folder, so a command never changes what the program keeps.
struct CliSession {
    explicit CliSession(QTextStream& err)
        : store(temp.filePath(QStringLiteral("settings.ini")))
        , state(store)
        , prompts(err)
    {
        LoadLanguageTexts(state.lang, TextTable::builtIn());
        state.TempFolder = withTrailingSeparator(temp.path());
        state.ProgramFolder = state.TempFolder;
    }

    QTemporaryDir temp;
    SettingsStore store;
    ProgramState state;
    CliPrompts prompts;
};

// The value of option `name` (removed from `args` with it); empty when absent.
QString takeOption(QStringList& args, const QString& name)
{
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
    return QString::number(v, 'f', v == static_cast<double>(static_cast<qint64>(v)) ? 0 : 4);
}

// Reads the patch's own definition file, as when the game folder's
// definitions are in use.
bool loadDefinitions(CliSession& s, const QString& defs, QTextStream& err)
{
    if (!QFileInfo(defs).isFile()) {
        cannotRead(err, defs);
        return false;
    }
    s.state.SwitchFilePath = QFileInfo(defs).absoluteFilePath();
    s.state.BitNamesInCfg = true;
    GetXMLData(s.state, s.prompts);
    if (s.state.Switches.isEmpty()) {
        err << "veriz-cli: no switch definitions in " << defs << Qt::endl;
        return false;
    }
    return true;
}

// Loads a configuration file as the program does: a plain-form file is
// imported first, then every switch is read and range-checked.
bool loadConfiguration(CliSession& s, const QString& cfg, QTextStream& err)
{
    if (!QFileInfo(cfg).isFile()) {
        cannotRead(err, cfg);
        return false;
    }
    ProgramState& st = s.state;
    st.CurrentFile = QFileInfo(cfg).absoluteFilePath();
    st.GameFolder = FolderOf(st.CurrentFile);
    st.ImportedFile = !IsConfiguratorFile(st.CurrentFile);
    if (st.ImportedFile)
        ImportCFG(st, s.prompts);
    ReadCFG(st, s.prompts);
    if (!st.ImportSource.isEmpty()) {
        st.CurrentFile = st.ImportSource;
        st.ImportSource.clear();
    }
    return true;
}

bool save(CliSession& s, QTextStream& err)
{
    if (WriteConfigurationFile(s.state))
        return true;
    err << "veriz-cli: cannot write " << s.state.CurrentFile << Qt::endl;
    return false;
}

// Applies one "name=on|off|VALUE" change; an error text when it cannot.
QString applyChange(ProgramState& st, const QString& change)
{
    const qsizetype eq = change.indexOf(u'=');
    if (eq <= 0)
        return QStringLiteral("expected name=on, name=off or name=VALUE: ") + change;
    const QString name = change.left(eq);
    const QString value = change.mid(eq + 1);
    const int i = st.Switches.indexOfNoCase(name);
    if (i < 0)
        return QStringLiteral("no switch named ") + name;
    SwitchInfo& sw = st.Switches[i];
    if (sw.Kind == KindHidden)
        return QStringLiteral("the switch ") + name + QStringLiteral(" is not written by this patch version");
    if (value == QLatin1String("off")) {
        st.Switches.setCheck(i, false);
        sw.Value = -1;
        return {};
    }
    st.Switches.setCheck(i, true);
    if (value == QLatin1String("on")) {
        if ((sw.Kind == KindNumber || sw.Kind == KindBits) && sw.Value < 0)
            sw.Value = static_cast<qint32>(qMax(0.0, sw.MinValue));
        return {};
    }
    if (sw.Kind == KindOnOff)
        return QStringLiteral("the switch ") + name + QStringLiteral(" takes only on or off");
    if (sw.Kind == KindText)
        sw.Text = value;
    else
        sw.Value = clampedSwitchValue(value);
    return {};
}

} // namespace

int RunSwitchesCommand(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    if (arguments.size() != 1)
        return usage(err, QStringLiteral("switches DEFS.xml"));
    CliSession s(err);
    if (!loadDefinitions(s, arguments.at(0), err))
        return FileProblem;
    const auto& table = s.state.Switches;
    for (int i = 0; i <= table.LastSwitch(); ++i) {
        const SwitchInfo& sw = table[i];
        out << i << '\t' << sw.Name << '\t' << sw.Kind << '\t' << number(sw.MinValue) << '\t' << number(sw.MaxValue)
            << '\t' << sw.Format << '\t' << sw.Category << '\t' << (sw.Known ? 1 : 0) << '\t' << sw.Caption << '\t'
            << sw.Text << '\n';
    }
    return Done;
}

int RunShowCommand(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QStringList args = arguments;
    const QString defs = takeOption(args, QStringLiteral("--defs"));
    if (defs.isEmpty() || args.size() != 1)
        return usage(err, QStringLiteral("show CFG --defs DEFS.xml"));
    CliSession s(err);
    if (!loadDefinitions(s, defs, err) || !loadConfiguration(s, args.at(0), err))
        return FileProblem;
    const auto& table = s.state.Switches;
    for (int i = 0; i <= table.LastSwitch(); ++i) {
        const SwitchInfo& sw = table[i];
        out << sw.Name << '\t' << (table.check(i) ? "on" : "off") << '\t' << sw.Value << '\t' << sw.Text;
        if (sw.Corrected)
            out << "\tcorrected";
        out << '\n';
    }
    return Done;
}

int RunImportCommand(const QStringList& arguments, QTextStream&, QTextStream& err)
{
    QStringList args = arguments;
    const QString defs = takeOption(args, QStringLiteral("--defs"));
    const QString target = takeOption(args, QStringLiteral("--out"));
    if (defs.isEmpty() || target.isEmpty() || args.size() != 1)
        return usage(err, QStringLiteral("import PLAIN.cfg --defs DEFS.xml --out OUT.cfg"));
    CliSession s(err);
    if (!loadDefinitions(s, defs, err) || !loadConfiguration(s, args.at(0), err))
        return FileProblem;
    s.state.CurrentFile = QFileInfo(target).absoluteFilePath();
    s.state.ImportedFile = true; // the target is written whole
    return save(s, err) ? Done : FileProblem;
}

int RunSetCommand(const QStringList& arguments, QTextStream&, QTextStream& err)
{
    QStringList args = arguments;
    const QString defs = takeOption(args, QStringLiteral("--defs"));
    if (defs.isEmpty() || args.size() < 2)
        return usage(err, QStringLiteral("set CFG --defs DEFS.xml name=on|off|VALUE ..."));
    const QString cfg = args.takeFirst();
    CliSession s(err);
    if (!loadDefinitions(s, defs, err) || !loadConfiguration(s, cfg, err))
        return FileProblem;
    for (const QString& change : args) {
        if (const QString problem = applyChange(s.state, change); !problem.isEmpty()) {
            err << "veriz-cli: " << problem << Qt::endl;
            return WrongUsage;
        }
    }
    CheckSwitchesRanges(s.state, s.prompts);
    return save(s, err) ? Done : FileProblem;
}

} // namespace veriz
