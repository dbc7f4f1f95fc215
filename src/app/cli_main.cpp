#include "app/program_state.h"

#include <QCommandLineParser>
#include <QCoreApplication>

using namespace veriz;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("veriz-cli"));
    QCoreApplication::setApplicationVersion(ProgramState::versionText());

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("VEVU Dedovezozora without windows: checks and edits ZRVPatch files from a shell."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.process(app);
    return 0;
}
