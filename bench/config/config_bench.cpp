#include "app/document_loading.h"
#include "app/program_state.h"
#include "config/cfg_format.h"
#include "config/cfg_reader.h"
#include "config/cfg_writer.h"
#include "config/profile_file.h"
#include "config/settings_store.h"
#include "generated_config.h"
#include "platform/prompts.h"
#include "platform/number_rule.h"
#include "platform/program_identity.h"

#include <QFile>
#include <QTemporaryDir>
#include "silent_prompts.h"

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
        state.doc.bitNamesInCfg = true;
        state.doc.gameFolder = dir.path() + u'/';
        state.doc.currentFile = state.doc.gameFolder + QStringLiteral("zrvpatch.cfg");
        state.doc.grfListName = QStringLiteral("newgrf.cfg");
        QFile f(state.doc.currentFile);
        f.open(QIODevice::WriteOnly);
        f.write(file);
    }

    QTemporaryDir dir;
    SettingsStore store;
    ProgramState state;
    SilentPrompts prompts;
};

bool bitByBit(const ProgramState& state, int i)
{
    const SwitchInfo& sw = state.doc.switches[i];
    return sw.Kind == KindBits && state.doc.bitNamesInCfg && sw.Value > 0;
}

// The literal way to read: every lookup parses the file again.
void readLiteral(ProgramState& state)
{
    std::vector<SwitchState> states;
    for (int i = 0; i <= state.doc.switches.LastSwitch(); ++i) {
        const SwitchInfo& sw = state.doc.switches[i];
        qint32 value = -1;
        QString raw = ReadIniString(ConfigSection, sw.Name, QString(), state.doc.currentFile);
        if (raw.isEmpty())
            raw = ReadIniString(AdditionalSection, sw.Name, QString(), state.doc.currentFile);
        if (sw.Kind == KindBits && state.doc.bitNamesInCfg) {
            const QStringList names = BitNamesOf(sw);
            qint32 mask = 0;
            for (int j = 0; j < names.size(); ++j)
                if (ReadIniString(ConfigSection, BitLineKey(sw, names.at(j)), QString(), state.doc.currentFile)
                    == QLatin1String("on"))
                    mask |= 1 << j;
            value = mask;
        } else {
            value = raw.isEmpty() || raw == QLatin1String("off") ? -1 : clampedSwitchValue(raw);
        }
        states.push_back({value != -1, value, std::nullopt});
    }
    state.doc.switches.loadStates(states);
}

// The literal way to write: every key written reads and rewrites the file.
void saveLiteral(ProgramState& state)
{
    auto oneWrite = [&](const std::function<void(ProfileFile&)>& edit) {
        ProfileFile cfg;
        cfg.load(state.doc.currentFile);
        edit(cfg);
        cfg.save(state.doc.currentFile);
    };
    oneWrite([&](ProfileFile& cfg) { cfg.writeString(InfoSection, QStringLiteral("//zrvxcversion"), programVersionText()); });
    oneWrite([&](ProfileFile& cfg) { cfg.writeString(InfoSection, QStringLiteral("//zrvpversion"), state.doc.patchVersionText); });
    oneWrite([&](ProfileFile& cfg) { cfg.writeString(InfoSection, QStringLiteral("//winversion"), QStringLiteral("Linux")); });
    for (int i = 0; i <= state.doc.switches.LastSwitch(); ++i) {
        const SwitchInfo& sw = state.doc.switches[i];
        if (!bitByBit(state, i)) {
            oneWrite([&](ProfileFile& cfg) { AddPatchSetting(state.doc, cfg, i); });
            continue;
        }
        const QStringList names = BitNamesOf(sw);
        for (int j = static_cast<int>(names.size()) - 1; j >= 0; --j)
            oneWrite([&](ProfileFile& cfg) {
                const bool on = state.doc.switches.check(i) && (sw.Value >> j) & 1;
                cfg.writeString(ConfigSection, BitLineKey(sw, names.at(j)), on ? QStringLiteral("on") : QStringLiteral("off"));
            });
    }
}

void BM_ReadCFG(benchmark::State& bm)
{
    Setup setup(static_cast<int>(bm.range(0)));
    for (auto _ : bm)
        ReadCFG(setup.state, setup.prompts, ReadConfiguration(setup.state, setup.prompts));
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
    ReadCFG(setup.state, setup.prompts, ReadConfiguration(setup.state, setup.prompts));
    for (auto _ : bm)
        SaveSettingsFile(setup.state, setup.prompts);
    bm.SetComplexityN(bm.range(0));
}

void BM_SaveSettingsFile_WritePerKey(benchmark::State& bm)
{
    Setup setup(static_cast<int>(bm.range(0)));
    ReadCFG(setup.state, setup.prompts, ReadConfiguration(setup.state, setup.prompts));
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
