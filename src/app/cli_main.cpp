/*
 * Entry point of veriz-cli. It sets up a Qt core application with a name and version, handles the
 * help and version flags, and sends the first argument to one of seven command functions. Each
 * command gets the remaining arguments plus the stdout and stderr streams, and its return value
 * becomes the exit status. With no arguments, or an unknown command, the help goes to stderr and
 * the program exits 2.
 */
#include "app/cli_detect.h"
#include "app/cli_files.h"
#include "app/cli_updates.h"
#include "app/program_state.h"
#include "platform/program_identity.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>
#include <functional>

using namespace veriz;

namespace {

// The help text goes to stdout for -h/--help and to stderr for a missing or unknown command. Its
// command list should match the commands table below.
const char* const helpText = "Usage: veriz-cli COMMAND [ARGUMENTS]\n"
                             "VEVU Dedovezozora without windows: checks and edits ZRVPatch files from a shell.\n"
                             "\n"
                             "Commands:\n"
                             "  switches DEFS.xml\n"
                             "      One tab-separated line per switch of a definition file, in table order:\n"
                             "      index, name, kind, minimum, maximum, format, category, known, caption, text.\n"
                             "  show CFG --defs DEFS.xml\n"
                             "      One line per switch after loading CFG: name, on or off, value, text\n"
                             "      (and \"corrected\" when the value had to be brought into its range).\n"
                             "  import PLAIN.cfg --defs DEFS.xml --out OUT.cfg\n"
                             "      Writes OUT.cfg in section form, as loading and saving PLAIN.cfg would.\n"
                             "  set CFG --defs DEFS.xml name=on name=off name=VALUE ...\n"
                             "      Changes switches and saves CFG (the GRF list is left as it is).\n"
                             "  detect GAMEDIR [--force]\n"
                             "      Finds the patch build and release in a game folder.\n"
                             "  check-updates GAMEDIR [--site URL] [--nightly-site URL]\n"
                             "      Asks the patch project's sites which releases there are; one tab-separated\n"
                             "      line per release: kind, version, date, new or seen, the archive to fetch.\n"
                             "  install GAMEDIR stable|beta|nightly [--site URL] [--nightly-site URL]\n"
                             "      Downloads that release and unpacks it into GAMEDIR.\n"
                             "\n"
                             "DEFS.xml is taken as the patch's own definition file (switches.xml).\n"
                             "Exit status: 0 success, 1 a file could not be read or written, 2 wrong usage.\n"
                             "\n"
                             "Options:\n"
                             "  -h, --help     Displays this help.\n"
                             "  -v, --version  Displays version information.\n";

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("veriz-cli"));
    QCoreApplication::setApplicationVersion(programVersionText());

    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty()) {
        err << helpText;
        return 2;
    }
    // Help and version flags count only as the first argument. After a command name they are
    // passed on to that command.
    const QString command = args.takeFirst();
    if (command == QLatin1String("--help") || command == QLatin1String("-h")) {
        out << helpText;
        return 0;
    }
    if (command == QLatin1String("--version") || command == QLatin1String("-v")) {
        out << "veriz-cli " << programVersionText() << '\n';
        return 0;
    }
    using Command = std::function<int(const QStringList&, QTextStream&, QTextStream&)>;
    // The first exact, case-sensitive name match runs. A name missing here can't be reached even
    // if the help lists it.
    const std::pair<const char*, Command> commands[] = {
        {"switches", runSwitchesCommand},
        {"show", runShowCommand},
        {"import", runImportCommand},
        {"set", runSetCommand},
        {"detect", runDetectCommand},
        {"check-updates", runCheckUpdatesCommand},
        {"install", runInstallCommand},
    };
    for (const auto& [name, run] : commands)
        if (command == QLatin1String(name))
            return run(args, out, err);
    // The rejected name is echoed before the help, on stderr.
    err << "veriz-cli: unknown command '" << command << "'\n\n" << helpText;
    return 2;
}
