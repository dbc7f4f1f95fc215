// Reading the definition file and looking defaults up in it, on generated
// files of 300 and 3,000 switches. Run from a Release build.

#include "app/document_loading.h"
#include "app/program_state.h"
#include "catalogue/definition_document.h"
#include "catalogue/definition_lookup.h"
#include "catalogue/xml_reader.h"
#include "config/settings_store.h"
#include "generated_definitions.h"
#include "platform/prompts.h"

#include "silent_prompts.h"
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <map>
#include <vector>

namespace veriz::bench {
namespace {

struct Files {
    QTemporaryDir dir;
    std::map<int, GeneratedDefinitions> generated;

    QString path(int switches)
    {
        const QString p = dir.filePath(QStringLiteral("switches%1.xml").arg(switches));
        if (!generated.count(switches)) {
            generated[switches] = generateDefinitions(switches);
            QFile f(p);
            if (f.open(QIODevice::WriteOnly))
                f.write(generated[switches].xml);
        }
        return p;
    }
    const QStringList& names(int switches)
    {
        path(switches);
        return generated[switches].names;
    }
};

Files& files()
{
    static Files f;
    return f;
}

struct Reader {
    QTemporaryDir dir;
    SettingsStore store{dir.filePath(QStringLiteral("settings.ini"))};
    ProgramState state{store};
    SilentPrompts prompts;
};

void BM_GetXMLData(benchmark::State& s)
{
    Reader r;
    r.state.doc.switchFilePath = files().path(static_cast<int>(s.range(0)));
    for (auto _ : s) {
        getXMLData(r.state, r.prompts);
        benchmark::DoNotOptimize(r.state.doc.switches.size());
    }
    if (r.state.doc.switches.size() != s.range(0))
        s.SkipWithError("wrong number of switches read");
}

void BM_BarePugixmlParse(benchmark::State& s)
{
    const QByteArray path = QFile::encodeName(files().path(static_cast<int>(s.range(0))));
    for (auto _ : s) {
        pugi::xml_document doc;
        benchmark::DoNotOptimize(doc.load_file(path.constData()));
    }
}

// Restoring every switch's default: its state and its value, two look-ups.
void restoreAll(DefinitionLookup& lookup, const ProgramState& state, const QStringList& names)
{
    const QString& definitions = state.doc.switchFilePath;
    for (const QString& name : names) {
        benchmark::DoNotOptimize(getDefaultState(lookup, definitions, name));
        benchmark::DoNotOptimize(getDefaultValue(lookup, definitions, name));
    }
}

// A first restore: the look-up starts empty and parses the file once.
void BM_RestoreDefaultsCached(benchmark::State& s)
{
    Reader r;
    r.state.doc.switchFilePath = files().path(static_cast<int>(s.range(0)));
    const QStringList& names = files().names(static_cast<int>(s.range(0)));
    for (auto _ : s) {
        DefinitionLookup lookup;
        restoreAll(lookup, r.state, names);
    }
}

// A later restore: the file has not changed since the last one.
void BM_RestoreDefaultsWarm(benchmark::State& s)
{
    Reader r;
    r.state.doc.switchFilePath = files().path(static_cast<int>(s.range(0)));
    const QStringList& names = files().names(static_cast<int>(s.range(0)));
    DefinitionLookup lookup;
    restoreAll(lookup, r.state, names);
    for (auto _ : s)
        restoreAll(lookup, r.state, names);
}

// One look-up as done without a cache: load and parse the whole file, then
// find the first element with the name.
QString lookUpOnce(const QString& path, const QString& name, const char* attribute)
{
    pugi::xml_document doc;
    const auto bytes = readDefinitionBytes(path);
    if (!bytes || !parseDefinition(*bytes, doc))
        return {};
    const QByteArray wanted = name.toUtf8();
    pugi::xml_node found;
    forEachElement(doc, [&](const pugi::xml_node& n) {
        if (!found && qstricmp(n.attribute("name").value(), wanted.constData()) == 0)
            found = n;
    });
    return xmlText(found.attribute(attribute).value());
}

void BM_RestoreDefaultsParsePerLookUp(benchmark::State& s)
{
    const QString path = files().path(static_cast<int>(s.range(0)));
    const QStringList& names = files().names(static_cast<int>(s.range(0)));
    for (auto _ : s) {
        for (const QString& name : names) {
            benchmark::DoNotOptimize(lookUpOnce(path, name, "defstate") == QLatin1String("on"));
            benchmark::DoNotOptimize(lookUpOnce(path, name, "default"));
        }
    }
}

double fastest(const std::vector<double>& runs)
{
    return *std::min_element(runs.begin(), runs.end());
}

// The read is compared with a bare parse of the same file. Their ratio is
// taken from the fastest of several runs of each ("_min"): on a shared
// machine the load of the moment swings the means, the longer run's more.
void comparedRuns(benchmark::internal::Benchmark* b)
{
    b->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond)->Repetitions(8);
    b->ComputeStatistics("min", fastest)->ReportAggregatesOnly(true);
}
BENCHMARK(BM_GetXMLData)->Apply(comparedRuns);
BENCHMARK(BM_BarePugixmlParse)->Apply(comparedRuns);
BENCHMARK(BM_RestoreDefaultsCached)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RestoreDefaultsWarm)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RestoreDefaultsParsePerLookUp)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace veriz::bench

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
