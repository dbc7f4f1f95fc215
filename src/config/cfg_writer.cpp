#include "cfg_writer.h"

#include "app/error_report.h"
#include "app/program_state.h"
#include "cfg_format.h"
#include "grf_list_file.h"
#include "grf_list_rename.h"
#include "platform/prompts.h"
#include "profile_file.h"

namespace veriz {

namespace {

// The value text of switch i; null when its key is to be removed.
std::optional<QString> settingText(const ProgramState& state, int i)
{
    const SwitchInfo& sw = state.Switches[i];
    if (!state.Switches.check(i))
        return sw.Kind == KindText ? std::nullopt : std::optional<QString>(QStringLiteral("off"));
    switch (sw.Kind) {
    case KindOnOff:
        return QStringLiteral("on");
    case KindBits:
        if (sw.Value == 0)
            return QStringLiteral("0");
        return state.BitNamesInCfg ? QStringLiteral("on") : QString::number(sw.Value);
    case KindText:
        return sw.Text;
    default:
        return QString::number(sw.Value);
    }
}

bool writtenBitByBit(const ProgramState& state, int i)
{
    const SwitchInfo& sw = state.Switches[i];
    return sw.Kind == KindBits && state.BitNamesInCfg && sw.Value > 0;
}

void fillProfile(const ProgramState& state, ProfileFile& cfg)
{
    cfg.writeString(InfoSection, QStringLiteral("//zrvxcversion"), state.ProgramVersion);
    cfg.writeString(InfoSection, QStringLiteral("//zrvpversion"), state.PatchVersionText);
    cfg.writeString(InfoSection, QStringLiteral("//winversion"), WindowsVersionName());
    for (int i = 0; i <= state.Switches.LastSwitch(); ++i) {
        if (writtenBitByBit(state, i))
            WriteBitLines(state, cfg, i);
        else
            AddPatchSetting(state, cfg, i);
    }
}

QString withFileName(QString text, const QString& path)
{
    return text.replace(QLatin1String("%FN"), path);
}

} // namespace

bool WriteConfigurationFile(const ProgramState& state)
{
    ProfileFile cfg;
    if (!state.ImportedFile && !cfg.load(state.CurrentFile))
        return false;
    fillProfile(state, cfg);
    return cfg.save(state.CurrentFile);
}

void AddPatchSetting(const ProgramState& state, ProfileFile& cfg, int i)
{
    const SwitchInfo& sw = state.Switches[i];
    if (sw.Kind == KindHidden)
        return;
    const std::optional<QString> text = settingText(state, i);
    if (i != 0) {
        cfg.writeString(ConfigSection, sw.Name, text);
        return;
    }
    cfg.writeSection(ConfigSection, text ? QStringList{sw.Name + u'=' + *text} : QStringList{});
}

void WriteBitLines(const ProgramState& state, ProfileFile& cfg, int i)
{
    const SwitchInfo& sw = state.Switches[i];
    const bool on = state.Switches.check(i);
    const QStringList names = BitNamesOf(sw);
    for (int j = static_cast<int>(names.size()) - 1; j >= 0; --j) {
        const QString& name = names.at(j);
        if (name.contains(QLatin1String("reserved-bit"), Qt::CaseInsensitive))
            continue;
        const bool bitSet = on && j < 31 && (sw.Value >> j) & 1;
        cfg.writeString(ConfigSection, BitLineKey(sw, name), bitSet ? QStringLiteral("on") : QStringLiteral("off"));
    }
}

void SaveSettingsFile(ProgramState& state, Prompts& prompts)
{
    while (!WriteConfigurationFile(state)) {
        const Prompts::Answer answer = prompts.message({withFileName(state.UiText(356), state.CurrentFile),
                                                        state.UiText(84), Prompts::Icon::Critical,
                                                        Prompts::Buttons::RetryCancel, 0});
        if (answer != Prompts::Answer::Retry) {
            state.SwitchEditingOn = true;
            ReportError(state, prompts, QStringLiteral("SaveSettings03"));
            return;
        }
    }
    state.ImportedFile = false;
    ReportError(state, prompts, QStringLiteral("SaveSettings01"));

    for (int i = 0; i <= state.Switches.LastSwitch(); ++i) {
        SwitchInfo& sw = state.Switches[i];
        if (sw.Corrected) {
            sw.Corrected = false;
            state.Switches.touch(i);
        }
        if (sw.Kind == KindText && sw.Name == QLatin1String("newgrfcfg"))
            FollowGrfListSwitch(state, prompts, i);
    }
    ReportError(state, prompts, QStringLiteral("SaveSettings02"));

    if (!WriteGrfList(state) && (state.err.number() == ErrBadFileName || state.err.number() == ErrPathAccess)) {
        prompts.tell(withFileName(state.UiText(356), state.GameFolder + state.GrfListName), state.UiText(84),
                     Prompts::Icon::Exclamation);
        state.err.clear();
    }
    state.SettingsModified = false;
    state.SavedSinceLoad = true;

    state.SwitchEditingOn = true;
    ReportError(state, prompts, QStringLiteral("SaveSettings03"));
}

} // namespace veriz
