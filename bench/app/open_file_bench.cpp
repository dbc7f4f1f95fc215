// Starting the program with a configuration, against a start without a file.
//
// Each run starts the program (this benchmark again, as a child process)
// once without a file, which waits for the welcome page to be painted, and
// twice for each size with a game folder whose patch writes a generated
// definition file of that many switches, which opens the file in the window
// and waits for the switch page to be painted: once as the first open of
// that game (the patch runs and writes its definitions), once as a later
// open with the settings of the earlier ones (the definitions the patch
// wrote are used again, as the program does for a patch it has seen). The
// runs interleave, so a slow
// moment of the machine touches every case alike. Printed: the median time of
// each case, its ratio to the start without a file, and the heap and resident
// memory it had then beyond that start's, per switch; and what each switch
// adds from the smallest size to the largest.
//
//   bench_open_file [runs]     (default 15; QT_QPA_PLATFORM defaults to offscreen)

#include "app/main_window.h"
#include "app/program_state.h"
#include "catalogue/generated_definitions.h"
#include "config/cfg_format.h"
#include "config/settings_store.h"
#include "i18n/language.h"
#include "i18n/text_table.h"
#include "patch/conflict_chooser.h"
#include "silent_prompts.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

using namespace veriz;

namespace {

const std::vector<int> sizes = {300, 1000, 3000};

// The installation window never has to ask: the game is there.
class NoChooser : public ConflictChooser {
public:
    void showGameNotFound(const ConflictTexts&) override { }
    std::optional<PatchBuild> chooseBuild(const ConflictTexts&, PatchBuild preselected) override { return preselected; }
};

long long heapInUse()
{
#ifdef __GLIBC__
    return static_cast<long long>(mallinfo2().uordblks);
#else
    return 0;
#endif
}

// The process's resident memory in bytes (0 where the system does not say).
long long residentMemory()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}

// Notes when a widget of the given name, or one inside it, is painted.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(const char* name)
        : m_name(QString::fromLatin1(name))
    {
    }
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !painted) {
            for (QObject* o = watched; o; o = o->parent())
                if (o->objectName() == m_name) {
                    painted = true;
                    break;
                }
        }
        return false;
    }

private:
    QString m_name;
};

// A configuration in section form: every other switch off, the rest on with
// a value in range. The program tells its own files by their "ships" key.
QByteArray configFor(const QStringList& names)
{
    QByteArray out = "[" + QByteArray(ConfigSection.data(), ConfigSection.size()) + "]\r\nships=on\r\n";
    for (int i = 0; i < names.size(); ++i) {
        QByteArray value = "off";
        if (i % 2 == 1) {
            switch (i % 8) {
            case 4:
            case 5: value = "50"; break;
            case 6: value = "5"; break;
            case 7: value = "file.cfg"; break;
            default: value = "on"; break;
            }
        }
        out += names.at(i).toLatin1() + '=' + value + "\r\n";
    }
    return out;
}

void writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

// A game folder with the stand-in patch, whose definitions have `switches` switches.
struct GameFolder {
    explicit GameFolder(int switches)
    {
        const QString game = dir.path() + u'/';
        const bench::GeneratedDefinitions defs = bench::generateDefinitions(switches);
        definitions = game + QStringLiteral("generated.xml");
        writeFile(definitions, defs.xml);
        writeFile(game + QStringLiteral("dida.exe"), QByteArray());
        QByteArray patch;
        QFile standin(QStringLiteral(VERIZ_STANDIN_PATCH));
        if (!standin.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "the stand-in patch is missing: %s\n", VERIZ_STANDIN_PATCH);
            std::exit(1);
        }
        patch = standin.readAll();
        // This size tells the program which build of the patch it is.
        patch.resize(331401, '\0');
        const QString exe = game + QStringLiteral("zrvpatch.exe");
        writeFile(exe, patch);
        QFile::setPermissions(exe, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        config = game + QStringLiteral("zrvpatch.cfg");
        writeFile(config, configFor(defs.names));
    }
    QTemporaryDir dir;
    QString definitions;
    QString config;
};

// One start of the program in this process: the window without a file, or
// opening `file`; returns once the page the start ends on is painted. Prints
// the heap in use and the resident memory then, and leaves at once. The
// settings and the working folder are those in `homeFolder`, or new ones
// when it is empty.
int startOnce(int argc, char** argv, const QString& file, const QString& homeFolder)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir newHome;
    const QString home = homeFolder.isEmpty() ? newHome.path() : homeFolder;
    QDir().mkpath(home);
    SettingsStore store(home + QStringLiteral("/settings.ini"));
    auto state = std::make_unique<ProgramState>(store);
    loadLanguageTexts(state->lang, TextTable::builtIn());
    state->folders.temp = home + QStringLiteral("/");
    // Opening a file measures opening it, without the daily update check.
    state->settings.autoLiveUpdate = 0;
    state->folders.program = state->folders.temp;
    state->folders.system = state->folders.temp;
    bench::SilentPrompts prompts;
    NoChooser chooser;
    bool loaded = file.isEmpty();
    QObject::connect(&state->doc, &ConfigDocument::loadFinished, [&loaded] { loaded = true; });
    PaintWatch watch(file.isEmpty() ? "fraWelcome" : "picSwitches");
    app.installEventFilter(&watch);

    MainWindow window(*state, prompts, &chooser);
    if (!file.isEmpty())
        window.setStartFile(file);
    window.show();
    const QDeadlineTimer deadline(60000);
    while (!(loaded && watch.painted) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!loaded || !watch.painted) {
        std::fprintf(stderr, "the window did not finish within a minute\n");
        return 1;
    }
    std::printf("%lld %lld\n", heapInUse(), residentMemory());
    std::fflush(stdout);
    // What the start learnt about the patch, for the next start.
    store.sync();
    std::quick_exit(0);
}

struct Measure {
    double ms = 0;
    double heap = 0;
    double resident = 0;
};

// Starts this program for one start and times it until the start says its
// page is painted.
Measure measureStart(const QString& self, const QString& file, const QString& definitions, const QString& home)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!definitions.isEmpty())
        environment.insert(QStringLiteral("STANDIN_DEFINITIONS"), definitions);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    child.start(self,
        {QStringLiteral("--start"), file.isEmpty() ? QStringLiteral("-") : file,
            home.isEmpty() ? QStringLiteral("-") : home});
    Measure m;
    if (!child.waitForReadyRead(60000) || !child.canReadLine()) {
        child.waitForFinished(60000);
        std::fprintf(stderr, "a start failed\n");
        std::exit(1);
    }
    m.ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    const QList<QByteArray> figures = child.readLine().trimmed().split(' ');
    m.heap = figures.value(0).toDouble();
    m.resident = figures.value(1).toDouble();
    child.waitForFinished(60000);
    return m;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && qstrcmp(argv[1], "--start") == 0) {
        int childArgc = 1;
        const auto given = [](const char* arg) {
            const QString text = QString::fromLocal8Bit(arg);
            return text == QLatin1String("-") ? QString() : text;
        };
        return startOnce(childArgc, argv, given(argv[2]), given(argv[3]));
    }
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const QString self = QCoreApplication::applicationFilePath();
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());

    std::map<int, std::unique_ptr<GameFolder>> games;
    for (const int n : sizes)
        games[n] = std::make_unique<GameFolder>(n);

    // The later opens of a game keep their settings and working folder here.
    const auto homeOf = [&games](int n) { return games[n]->dir.filePath(QStringLiteral("home")); };
    // Case 0 is the start without a file; n is the first open of a game of n
    // switches, -n a later open of it. A first round warms the disk cache
    // (and gives the later opens their earlier one) and is not counted.
    std::map<int, std::vector<Measure>> measured;
    for (int run = 0; run <= runs; ++run) {
        const Measure base = measureStart(self, QString(), QString(), QString());
        if (run > 0)
            measured[0].push_back(base);
        for (const int n : sizes) {
            const Measure first = measureStart(self, games[n]->config, games[n]->definitions, QString());
            const Measure later = measureStart(self, games[n]->config, games[n]->definitions, homeOf(n));
            if (run > 0) {
                measured[n].push_back(first);
                measured[-n].push_back(later);
            }
        }
    }

    const auto medianOf = [&measured](int n, double Measure::*field) {
        std::vector<double> v;
        for (const Measure& m : measured[n])
            v.push_back(m.*field);
        return median(v);
    };
    const double baseMs = medianOf(0, &Measure::ms);
    std::printf("%d starts of each, interleaved; medians\n", runs);
    std::printf("%-28s %9s %7s %12s %12s\n", "case", "ms", "ratio", "heap/switch", "RSS/switch");
    std::printf("%-28s %9.1f %7.2f %12s %12s\n", "start without a file", baseMs, 1.0, "-", "-");
    const int low = sizes.front();
    const int high = sizes.back();
    for (const int sign : {1, -1}) {
        const QString what = sign > 0 ? QStringLiteral("first open") : QStringLiteral("later open");
        for (const int n : sizes) {
            const int c = sign * n;
            const double heap = (medianOf(c, &Measure::heap) - medianOf(0, &Measure::heap)) / n;
            const double resident = (medianOf(c, &Measure::resident) - medianOf(0, &Measure::resident)) / n;
            const double ms = medianOf(c, &Measure::ms);
            std::printf("%-28s %9.1f %7.2f %10.0f B %10.0f B\n",
                qPrintable(QStringLiteral("%1, %2 switches").arg(what).arg(n)), ms, ms / baseMs, heap, resident);
        }
        // Linear growth: what each switch beyond the smallest size adds.
        const auto slope = [&](double Measure::*field) {
            return (medianOf(sign * high, field) - medianOf(sign * low, field)) / (high - low);
        };
        std::printf("%-28s %9.3f %7s %10.0f B %10.0f B\n", "  each further switch", slope(&Measure::ms), "",
            slope(&Measure::heap), slope(&Measure::resident));
    }
    return 0;
}
