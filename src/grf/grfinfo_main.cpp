/*
 * Prints what a GRF file says about itself. The arguments are checked first: help, version, or
 * exactly one file name. Then readGrfFile reads the file, and grfInfoText formats the report for
 * standard output while errors go to standard error. The exit status keeps to the help text: 0, 1
 * for a file that cannot be read or has no Action 8, 2 for wrong usage.
 */
#include "grf/grf_file_reader.h"
#include "grf/grfinfo_output.h"
#include "platform/program_identity.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

using namespace veriz;

namespace {

const char* const helpText
    = "Usage: veriz-grfinfo FILE.grf\n"
      "Prints what a GRF graphics file says about itself, for VEVU Dedovezozora to show: a few facts\n"
      "about the file, then from its Action 8 the GRF ID, version, name and description, and last\n"
      "its sprite count. Reads only the start of the file, up to Action 8.\n"
      "\n"
      "Exit status: 0 success; 1 the file could not be read, is no GRF file, is damaged or has no\n"
      "Action 8 (then only the facts and the sprite count are printed); 2 wrong usage.\n"
      "\n"
      "Options:\n"
      "  -h, --help     Displays this help.\n"
      "  -v, --version  Displays version information.\n";

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("veriz-grfinfo"));
    QCoreApplication::setApplicationVersion(programVersionText());

    QTextStream out(stdout);
    QTextStream err(stderr);
    // mid(1) drops the program's own path.
    const QStringList args = QCoreApplication::arguments().mid(1);
    const QString first = args.value(0);
    if (args.size() == 1 && (first == QLatin1String("--help") || first == QLatin1String("-h"))) {
        out << helpText;
        return 0;
    }
    if (args.size() == 1 && (first == QLatin1String("--version") || first == QLatin1String("-v"))) {
        out << "veriz-grfinfo " << programVersionText() << '\n';
        return 0;
    }
    // A single argument that starts with a dash but is no known option counts as wrong usage, so a
    // file name beginning with a dash cannot be given this way.
    if (args.size() != 1 || first.startsWith(u'-')) {
        err << helpText;
        return 2;
    }

    const GrfReadResult read = readGrfFile(first);
    if (!read.ok()) {
        err << "veriz-grfinfo: " << first << ": " << read.error << '\n';
        return 1;
    }
    const QFileInfo file(first);
    // The report is printed even without Action 8, then with only the facts and the sprite count,
    // and the status is still 1.
    out << grfInfoText(file.absoluteFilePath(), file.size(), read.info);
    if (!read.info.hasAction8) {
        err << "veriz-grfinfo: " << first << ": no Action 8, so no GRF ID, name or description\n";
        return 1;
    }
    return 0;
}
