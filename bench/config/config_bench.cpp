#include "app/program_state.h"
#include "config/cfg_format.h"
#include "config/cfg_reader.h"
#include "config/cfg_writer.h"
#include "config/profile_file.h"
#include "config/settings_store.h"
#include "generated_config.h"
#include "platform/prompts.h"
#include "platform/number_rule.h"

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
        state.Switches.reset(std::move(switches));
        state.BitNamesInCfg = true;
        state.GameFolder = dir.path() + u'/';
        state.CurrentFile = state.GameFolder + QStringLiteral("zrvpatch.cfg");
        state.GrfListName = QStringLiteral("newgrf.cfg");
        QFile f(state.CurrentFile);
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
    const SwitchInfo& sw = state.Switches[i];
    return sw.Kind == KindBits && state.BitNamesInCfg && sw.Value > 0;
}

// The literal way to read: every lookup parses the file again.
void readLiteral(ProgramState& state)
{
    for (int i = 0; i <= state.Switches.LastSwitch(); ++i) {
        SwitchInfo& sw = state.Switches[i];
        QString raw = ReadIniString(ConfigSection, sw.Name, QString(), state.CurrentFile);
        if (raw.isEmpty())
            raw = ReadIniString(AdditionalSection, sw.Name, QString(), state.CurrentFile);
        if (sw.Kind == KindBits && state.BitNamesInCfg) {
            const QStringList names = BitNamesOf(sw);
            qint32 mask = 0;
            for (int j = 0; j < names.size(); ++j)
                if (ReadIniString(ConfigSection, BitLineKey(sw, names.at(j)), QString(), state.CurrentFile)
                    == QLatin1String("on"))
                    mask |= 1 << j;
            sw.Value = mask;
        } else {
            sw.Value = raw.isEmpty() || raw == QLatin1String("off") ? -1 : clampedSwitchValue(raw);
        }
        state.Switches.setCheck(i, sw.Value != -1);
    }
}

// The literal way to write: every key written reads and rewrites the file.
void saveLiteral(ProgramState& state)
{
    auto oneWrite = [&](const std::function<void(ProfileFile&)>& edit) {
        ProfileFile cfg;
        cfg.load(state.CurrentFile);
        edit(cfg);
        cfg.save(state.CurrentFile);
    };
    oneWrite([&](ProfileFile& cfg) { cfg.writeString(InfoSection, QStringLiteral("//zrvxcversion"), state.ProgramVersion); });
    oneWrite([&](ProfileFile& cfg) { cfg.writeString(InfoSection, QStringLiteral("//zrvpversion"), state.PatchVersionText); });
    oneWrite([&](ProfileFile& cfg) { cfg.writeString(InfoSection, QStringLiteral("//winversion"), QStringLiteral("Linux")); });
    for (int i = 0; i <= state.Switches.LastSwitch(); ++i) {
        const SwitchInfo& sw = state.Switches[i];
        if (!bitByBit(state, i)) {
            oneWrite([&](ProfileFile& cfg) { AddPatchSetting(state, cfg, i); });
            continue;
        }
        const QStringList names = BitNamesOf(sw);
        for (int j = static_cast<int>(names.size()) - 1; j >= 0; --j)
            oneWrite([&](ProfileFile& cfg) {
                const bool on = state.Switches.check(i) && (sw.Value >> j) & 1;
                cfg.writeString(ConfigSection, BitLineKey(sw, names.at(j)), on ? QStringLiteral("on") : QStringLiteral("off"));
            });
    }
}

void BM_ReadCFG(benchmark::State& bm)
{
    Setup setup(static_cast<int>(bm.range(0)));
    for (auto _ : bm)
        ReadCFG(setup.state, setup.prompts);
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
    ReadCFG(setup.state, setup.prompts);
    for (auto _ : bm)
        SaveSettingsFile(setup.state, setup.prompts);
    bm.SetComplexityN(bm.range(0));
}

void BM_SaveSettingsFile_WritePerKey(benchmark::State& bm)
{
    Setup setup(static_cast<int>(bm.range(0)));
    ReadCFG(setup.state, setup.prompts);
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
