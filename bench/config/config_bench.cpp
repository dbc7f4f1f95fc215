/*
 * Times the program's configuration read and save against literal versions that open and parse the
 * file again for every key. Each benchmark builds a Setup: a generated switch table, with its
 * matching configuration file written into a temporary folder. The read benchmarks run over that
 * file. The save benchmarks first read it once, so the table holds states, and then save to the
 * same file on every iteration. Complexity() on the program's own read and save fits their growth
 * over 300, 1000 and 3000 switches.
 */
#include "app/document_loading.h"
#include "app/program_state.h"
#include "config/cfg_format.h"
#include "config/cfg_reader.h"
#include "config/cfg_writer.h"
#include "config/profile_file.h"
#include "config/settings_store.h"
#include "generated_config.h"
#include "platform/number_rule.h"
#include "platform/program_identity.h"
#include "platform/prompts.h"

#include "silent_prompts.h"
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <functional>

using namespace veriz;
using veriz::bench::SilentPrompts;

namespace {

// A program state over a generated table and its configuration file.
struct Setup {
    explicit Setup(int count)
        : store(dir.filePath(QStringLiteral("settings.ini")))
        , state(store)
    {
        std::vector<SwitchInfo> switches = bench::generatedSwitches(count);
        const QByteArray file = bench::generatedConfigFile(switches);
        state.doc.switches.reset(std::move(switches));
        // With bit names in the file, bit switches are read and written one line per bit, as the
        // generated file has them.
        state.doc.bitNamesInCfg = true;
        state.doc.gameFolder = dir.path() + u'/';
        state.doc.currentFile = state.doc.gameFolder + QStringLiteral("zrvpatch.cfg");
        state.doc.grfListName = QStringLiteral("newgrf.cfg");
        QFile f(state.doc.currentFile);
        f.open(QIODevice::WriteOnly);
        f.write(file);
    }

    // Members are built in declaration order. dir must exist before store takes its path from it,
    // and store before state, which is constructed over it.
    QTemporaryDir dir;
    SettingsStore store;
    ProgramState state;
    SilentPrompts prompts;
};

// True only when saveLiteral must write this switch as one line per bit. A bit switch whose value
// is 0 or below gets a single addPatchSetting instead.
bool bitByBit(const ProgramState& state, int i)
{
    const SwitchInfo& sw = state.doc.switches[i];
    return sw.kind == KindBits && state.doc.bitNamesInCfg && sw.value > 0;
}

// The literal way to read: every lookup parses the file again.
void readLiteral(ProgramState& state)
{
    std::vector<SwitchState> states;
    for (int i = 0; i <= state.doc.switches.lastSwitch(); ++i) {
        const SwitchInfo& sw = state.doc.switches[i];
        qint32 value = -1;
        // A switch missing from the main section is looked for in the additional section.
        QString raw = readIniString(ConfigSection, sw.name, QString(), state.doc.currentFile);
        if (raw.isEmpty())
            raw = readIniString(AdditionalSection, sw.name, QString(), state.doc.currentFile);
        if (sw.kind == KindBits && state.doc.bitNamesInCfg) {
            const QStringList names = bitNamesOf(sw);
            qint32 mask = 0;
            // Bit j is set when the line for the j-th bit name reads "on". For example, "on" for
            // names 0 and 2 gives a mask of 5.
            for (int j = 0; j < names.size(); ++j)
                if (readIniString(ConfigSection, bitLineKey(sw, names.at(j)), QString(), state.doc.currentFile)
                    == QLatin1String("on"))
                    mask |= 1 << j;
            value = mask;
        } else {
            // A missing value or "off" gives -1, which loadStates receives as an unchecked switch.
            value = raw.isEmpty() || raw == QLatin1String("off") ? -1 : clampedSwitchValue(raw);
        }
        states.push_back({value != -1, value, std::nullopt});
    }
    state.doc.switches.loadStates(states);
}

// The literal way to write: every key written reads and rewrites the file.
void saveLiteral(ProgramState& state)
{
    // Each call loads, edits and saves the whole file, so a save costs one full read and one full
    // write per key.
    auto oneWrite = [&](const std::function<void(ProfileFile&)>& edit) {
        ProfileFile cfg;
        cfg.load(state.doc.currentFile);
        edit(cfg);
        cfg.save(state.doc.currentFile);
    };
    oneWrite([&](ProfileFile& cfg) {
        cfg.writeString(InfoSection, QStringLiteral("//zrvxcversion"), programVersionText());
    });
    oneWrite([&](ProfileFile& cfg) {
        cfg.writeString(InfoSection, QStringLiteral("//zrvpversion"), state.doc.patchVersionText);
    });
    oneWrite([&](ProfileFile& cfg) {
        cfg.writeString(InfoSection, QStringLiteral("//winversion"), QStringLiteral("Linux"));
    });
    for (int i = 0; i <= state.doc.switches.lastSwitch(); ++i) {
        const SwitchInfo& sw = state.doc.switches[i];
        if (!bitByBit(state, i)) {
            oneWrite([&](ProfileFile& cfg) { addPatchSetting(state.doc, cfg, i); });
            continue;
        }
        const QStringList names = bitNamesOf(sw);
        for (int j = static_cast<int>(names.size()) - 1; j >= 0; --j)
            oneWrite([&](ProfileFile& cfg) {
                // A bit is written "on" only when its switch is checked and bit j of the value is
                // set.
                const bool on = state.doc.switches.check(i) && (sw.value >> j) & 1;
                cfg.writeString(
                    ConfigSection, bitLineKey(sw, names.at(j)), on ? QStringLiteral("on") : QStringLiteral("off"));
            });
    }
}

void BM_ReadCFG(benchmark::State& bm)
{
    Setup setup(static_cast<int>(bm.range(0)));
    for (auto _ : bm)
        readCFG(setup.state, setup.prompts, readConfiguration(setup.state, setup.prompts));
    // Records the switch count as N, so that Complexity() can fit the times against it.
    bm.SetComplexityN(bm.range(0));
}

void BM_ReadCFG_ParsePerKey(benchmark::State& bm)
{
    Setup setup(static_cast<int>(bm.range(0)));
    for (auto _ : bm)
        readLiteral(setup.state);
    bm.SetComplexityN(bm.range(0));
}

void BM_SaveSettingsFile(benchmark::State& bm)
{
    Setup setup(static_cast<int>(bm.range(0)));
    // Reads once outside the timed loop, so every save writes the states the file gave.
    readCFG(setup.state, setup.prompts, readConfiguration(setup.state, setup.prompts));
    for (auto _ : bm)
        saveSettingsFile(setup.state, setup.prompts);
    bm.SetComplexityN(bm.range(0));
}

void BM_SaveSettingsFile_WritePerKey(benchmark::State& bm)
{
    Setup setup(static_cast<int>(bm.range(0)));
    readCFG(setup.state, setup.prompts, readConfiguration(setup.state, setup.prompts));
    for (auto _ : bm)
        saveLiteral(setup.state);
    bm.SetComplexityN(bm.range(0));
}

} // namespace

BENCHMARK(BM_ReadCFG)->Arg(300)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_SaveSettingsFile)->Arg(300)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_ReadCFG_ParsePerKey)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveSettingsFile_WritePerKey)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
