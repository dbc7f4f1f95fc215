#include "cfg_reader.h"

#include "app/program_state.h"
#include "cfg_format.h"
#include "editing/switch_ranges.h"
#include "platform/number_rule.h"
#include "profile_file.h"

#include <QFileInfo>

namespace veriz {

namespace {

// Longer values were cut short by the lookup and cannot be trusted.
constexpr int LongestValue = 250;

// The bit mask from the switch's bit lines; empty when the file has no line
// for any of its bits.
std::optional<qint32> maskFromBitLines(const SwitchInfo& sw, const ProfileFile& cfg)
{
    const QStringList names = BitNamesOf(sw);
    bool anyLine = false;
    qint32 mask = 0;
    // Bit 31 would not fit the signed value.
    for (int j = 0; j < qMin<int>(names.size(), 31); ++j) {
        const std::optional<QString> v = cfg.value(ConfigSection, BitLineKey(sw, names.at(j)));
        if (!v)
            continue;
        anyLine = true;
        if (*v == QLatin1String("on"))
            mask |= qint32(1) << j;
    }
    return anyLine ? std::optional<qint32>(mask) : std::nullopt;
}

} // namespace

int ReadSwitchFromCfg(ProgramState& state, const ProfileFile& cfg, int i, bool secondSection, bool& found)
{
    SwitchInfo& sw = state.Switches[i];
    QString raw = cfg.value(secondSection ? AdditionalSection : ConfigSection, sw.Name).value_or(QString());
    if (raw.size() > LongestValue)
        raw.clear();
    found = !raw.isEmpty();
    if (!found)
        raw = QStringLiteral("off");

    // "0" is what a save writes for an empty mask, and it wins over bit
    // lines an earlier save may have left behind.
    if (sw.Kind == KindBits && state.BitNamesInCfg && raw != QLatin1String("0")) {
        if (const std::optional<qint32> mask = maskFromBitLines(sw, cfg)) {
            sw.Value = *mask;
            return sw.Value > 0 ? 1 : 0;
        }
    }

    if (raw == QLatin1String("off")) {
        sw.Value = -1;
        return 0;
    }
    sw.Value = clampedSwitchValue(raw);
    if (sw.Kind == KindText)
        sw.Text = raw;
    return 1;
}

void ReadCFG(ProgramState& state, Prompts& prompts)
{
    ProfileFile cfg;
    if (!cfg.load(state.CurrentFile))
        state.err.raise(ErrPathAccess, QStringLiteral("Cannot read ") + state.CurrentFile);

    state.SwitchEditingOn = false;
    SwitchTable& switches = state.Switches;
    for (int i = 0; i <= switches.LastSwitch(); ++i) {
        bool found = false;
        int on = ReadSwitchFromCfg(state, cfg, i, false, found);
        if (!found)
            on = ReadSwitchFromCfg(state, cfg, i, true, found);
        switches.setCheck(i, on == 1);
        const SwitchInfo& sw = switches[i];
        if (sw.Kind == KindText && sw.Name == QLatin1String("newgrfcfg") && !sw.Text.isEmpty()
            && sw.Text != QLatin1String("off"))
            state.GrfListName = sw.Text;
        switches.touch(i);
    }
    CheckSwitchesRanges(state, prompts);
    state.SwitchEditingOn = true;
}

bool IsConfiguratorFile(const QString& path)
{
    return QFileInfo::exists(path)
        && !ReadIniString(ConfigSection, QStringLiteral("ships"), QString(), path).isEmpty();
}

} // namespace veriz
