#include "cfg_reader.h"

#include "cfg_format.h"
#include "cfg_import.h"
#include "platform/number_rule.h"
#include "profile_file.h"

#include <QFile>

namespace veriz {

namespace {

// Longer values were cut short by the lookup and cannot be trusted.
constexpr int LongestValue = 250;

// The bit mask from the switch's bit lines; empty when the file has no line
// for any of its bits.
std::optional<qint32> maskFromBitLines(const SwitchInfo& sw, const ProfileFile& cfg)
{
    const QStringList names = bitNamesOf(sw);
    bool anyLine = false;
    qint32 mask = 0;
    // Bit 31 would not fit the signed value.
    for (qsizetype j = 0; j < qMin<qsizetype>(names.size(), 31); ++j) {
        const std::optional<QString> v = cfg.value(ConfigSection, bitLineKey(sw, names.at(j)));
        if (!v)
            continue;
        anyLine = true;
        if (*v == QLatin1String("on"))
            mask |= qint32(1) << j;
    }
    return anyLine ? std::optional<qint32>(mask) : std::nullopt;
}

} // namespace

SwitchState readSwitchFromCfg(
    const SwitchInfo& sw, const ProfileFile& cfg, bool secondSection, bool bitNamesInCfg, bool& found)
{
    QString raw = cfg.value(secondSection ? AdditionalSection : ConfigSection, sw.name).value_or(QString());
    if (raw.size() > LongestValue)
        raw.clear();
    found = !raw.isEmpty();
    if (!found)
        raw = QStringLiteral("off");

    // "0" is what a save writes for an empty mask, and it wins over bit
    // lines an earlier save may have left behind.
    if (sw.kind == KindBits && bitNamesInCfg && raw != QLatin1String("0")) {
        if (const std::optional<qint32> mask = maskFromBitLines(sw, cfg))
            return {*mask > 0, *mask, std::nullopt};
    }

    if (raw == QLatin1String("off"))
        return {false, -1, std::nullopt};
    SwitchState state{true, clampedSwitchValue(raw), std::nullopt};
    if (sw.kind == KindText)
        state.text = raw;
    return state;
}

std::vector<SwitchState> readSwitchStates(const SwitchTable& table, const ProfileFile& cfg, bool bitNamesInCfg)
{
    std::vector<SwitchState> states;
    states.reserve(static_cast<size_t>(table.size()));
    for (const SwitchInfo& sw : table.records()) {
        bool found = false;
        SwitchState state = readSwitchFromCfg(sw, cfg, false, bitNamesInCfg, found);
        if (!found)
            state = readSwitchFromCfg(sw, cfg, true, bitNamesInCfg, found);
        states.push_back(std::move(state));
    }
    return states;
}

QString grfListNameOf(const SwitchTable& table)
{
    for (int i = 0; i <= table.lastSwitch(); ++i) {
        const SwitchInfo& sw = table[i];
        if (sw.kind == KindText && sw.name == QLatin1String("newgrfcfg") && table.check(i) && !sw.text.isEmpty()
            && sw.text != QLatin1String("off"))
            return sw.text;
    }
    return {};
}

bool isConfiguratorFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && isSectionForm(file.readAll());
}

} // namespace veriz
