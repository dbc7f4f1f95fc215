/*
 * Starts the program. It answers --help and --version, sets up the application, settings, program
 * state and prompts, checks components and that no other instance runs, and shows the main window
 * with an optional file from the command line. Folders and settings are loaded before the language
 * is chosen, so the messages that follow use that language. The instance lock is taken before
 * missing components are offered.
 */
#include "app/gui_prompts.h"
#include "app/main_window.h"
#include "app/program_state.h"
#include "app/startup.h"
#include "config/settings_store.h"
#include "i18n/language.h"
#include "i18n/qt_translations.h"
#include "platform/program_identity.h"
#include "system/components_window.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLockFile>
#include <QProcess>

#include <cstdlib>

using namespace veriz;

namespace {

struct CommandLine {
    QCommandLineOption help;
    QCommandLineOption version;
};

// Both passes describe the same options, so the help text and the real parse agree; only the first
// pass uses the returned options.
CommandLine describeCommandLine(QCommandLineParser& parser)
{
    parser.setApplicationDescription(QStringLiteral("VEVU Dedovezozora: configures, updates and launches ZRVPatch."));
    CommandLine options{parser.addHelpOption(), parser.addVersionOption()};
    parser.addPositionalArgument(
        QStringLiteral("file"), QStringLiteral("ZRVPatch configuration file to open."), QStringLiteral("[FILE.cfg]"));
    return options;
}

// --help and --version are answered before any window system is needed, so
// they work from a plain terminal.
void answerCommandLineWithoutWindows(int argc, char** argv)
{
    // This QCoreApplication ends when the function returns. showHelp and showVersion end the
    // process, so a return means neither was asked. parse, unlike process, leaves errors for the
    // second pass.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("veriz"));
    QCoreApplication::setApplicationVersion(programVersionText());
    QCommandLineParser parser;
    const CommandLine options = describeCommandLine(parser);
    parser.parse(QCoreApplication::arguments());
    if (parser.isSet(options.help))
        parser.showHelp(0);
    if (parser.isSet(options.version))
        parser.showVersion();
}

} // namespace

int main(int argc, char** argv)
{
    answerCommandLineWithoutWindows(argc, argv);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("veriz"));
    QApplication::setApplicationVersion(programVersionText());
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/app/veriz.png")));
    // Lets the desktop match the window to the installed veriz.desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("veriz"));

    QCommandLineParser parser;
    describeCommandLine(parser);
    // process reports unknown options and ends the program on them.
    parser.process(app);

    SettingsStore store;
    ProgramState state(store);
    // The lock file is created in the temp folder but only taken after the web-page warning.
    QLockFile instanceLock(defaultTempFolder() + QStringLiteral("veriz.lock"));
    // The restart callback stores the settings and frees the lock so the new copy can take it. It
    // then starts the program again with no arguments and ends at once through _Exit, without
    // destructors or the event loop.
    GuiPrompts prompts(state, nullptr, [&] {
        store.sync();
        instanceLock.unlock();
        QProcess::startDetached(QApplication::applicationFilePath(), {});
        std::_Exit(0);
    });

    setUpFolders(state, QApplication::applicationDirPath(), defaultTempFolder());
    state.settings = loadSettings(store, prompts);
    const bool firstRun = chooseLanguage(state, TextTable::builtIn(), systemEnglishLanguageName());
    installQtTranslations(state.lang);

    const ComponentFacts components = findComponents(state.folders, store, state.settings);
    if (!components.canOpenWebPages) {
        const Prompts::Message warning{state.uiText(Text::NoWebPageOpener), state.uiText(Text::Warning),
            Prompts::Icon::Exclamation, Prompts::Buttons::OkCancel, 0};
        // Ok on this warning ends the program; Cancel goes on without a way to open web pages.
        if (prompts.message(warning) == Prompts::Answer::Ok)
            return 0;
    }
    // tryLock(0) does not wait. A second instance is told and exits with status 1.
    if (!instanceLock.tryLock(0)) {
        prompts.tell(state.uiText(Text::AlreadyRunning), programTitle(), Prompts::Icon::Exclamation);
        return 1;
    }
    if (const std::vector<MissingComponent> missing = missingComponents(components); !missing.empty()) {
        ComponentsWindow window(missing, state.folders.program, state.lang, store, prompts);
        // Closing the components window without accepting ends the program.
        if (window.exec() != QDialog::Accepted)
            return 0;
    }

    MainWindow window(state, prompts);
    // Later prompts are owned by the main window; the prompts shown before this had no owner.
    prompts.setOwner(&window);
    deleteStartupLeftovers(state);
    if (!parser.positionalArguments().isEmpty())
        window.setStartFile(parser.positionalArguments().constFirst());
    window.setFirstRun(firstRun);
    window.show();
    return app.exec();
}
