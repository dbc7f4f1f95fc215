/*
 * Turns a ConfigDocument's switch table into section-form lines of a ProfileFile and writes the
 * file in one go. writeConfigurationFile loads the existing file, or starts from an empty profile
 * when the document came from plain form. fillProfile then writes three info lines and every
 * switch in index order: a bit switch with bits set goes through writeBitLines, any other through
 * addPatchSetting. Switch 0 comes first because, when written through addPatchSetting, it resets
 * the whole "zrvxconfig" section, so lines written before it would be lost.
 */
#include "cfg_writer.h"

#include "cfg_format.h"
#include "config_document.h"
#include "platform/program_identity.h"
#include "platform/system_name.h"
#include "profile_file.h"

#include <QFile>
#include <QFileInfo>

namespace veriz {

namespace {

// The value text of switch i; null when its key is to be removed.
std::optional<QString> settingText(const ConfigDocument& doc, int i)
{
    // An unchecked switch is written as "off", except a text switch, whose key is removed instead.
    // When checked, a bit switch with value 5 gives "on" under bitNamesInCfg and "5" otherwise;
    // value 0 always gives "0", which the reader lets win over any bit lines.
    const SwitchInfo& sw = doc.switches[i];
    if (!doc.switches.check(i))
        return sw.kind == KindText ? std::nullopt : std::optional<QString>(QStringLiteral("off"));
    switch (sw.kind) {
    case KindOnOff: return QStringLiteral("on");
    case KindBits:
        if (sw.value == 0)
            return QStringLiteral("0");
        return doc.bitNamesInCfg ? QStringLiteral("on") : QString::number(sw.value);
    case KindText: return sw.text;
    default: return QString::number(sw.value);
    }
}

// Only a bit switch with a positive value under bitNamesInCfg is written bit by bit, even when
// unchecked (every bit is then "off"); a value of 0 or below takes the single-line path.
bool writtenBitByBit(const ConfigDocument& doc, int i)
{
    const SwitchInfo& sw = doc.switches[i];
    return sw.kind == KindBits && doc.bitNamesInCfg && sw.value > 0;
}

// The bits a bit switch writes lines for: every one but the reserved.
QStringList writtenBitNames(const SwitchInfo& sw)
{
    // Reserved names are blanked rather than removed, so position j still stands for bit j in
    // writeBitLines.
    QStringList names = bitNamesOf(sw);
    for (QString& name : names)
        if (name.contains(QLatin1String("reserved-bit"), Qt::CaseInsensitive))
            name.clear();
    return names;
}

void fillProfile(const ConfigDocument& doc, ProfileFile& cfg)
{
    cfg.writeString(InfoSection, QStringLiteral("//zrvxcversion"), programVersionText());
    cfg.writeString(InfoSection, QStringLiteral("//zrvpversion"), doc.patchVersionText);
    cfg.writeString(InfoSection, QStringLiteral("//winversion"), windowsVersionName());
    for (int i = 0; i <= doc.switches.lastSwitch(); ++i) {
        if (writtenBitByBit(doc, i))
            writeBitLines(doc, cfg, i);
        else
            addPatchSetting(doc, cfg, i);
    }
}

} // namespace

bool writeConfigurationFile(const ConfigDocument& doc, QString* error, QString* keptOriginal)
{
    ProfileFile cfg;
    // A missing file loads as an empty profile and the save goes on; an existing file that cannot
    // be read stops the save before anything is touched. An imported file is never loaded, so its
    // plain-form lines are replaced whole.
    if (!doc.importedFile && !cfg.load(doc.currentFile)) {
        if (error)
            *error = QStringLiteral("cannot read the file");
        return false;
    }
    fillProfile(doc, cfg);
    const QString backup = doc.currentFile + QStringLiteral(".plain.bak");
    // Later saves keep the first original; a copy that fails stops the save.
    const bool keep = doc.importedFile && QFileInfo(doc.currentFile).isFile() && !QFileInfo::exists(backup);
    if (keep && !QFile::copy(doc.currentFile, backup)) {
        if (error)
            *error = QStringLiteral("cannot keep the original as %1").arg(backup);
        return false;
    }
    // A failed save leaves an already made backup in place without reporting it, and the next
    // save, finding it there, does not copy again.
    if (!cfg.save(doc.currentFile, error))
        return false;
    if (keep && keptOriginal)
        *keptOriginal = backup;
    return true;
}

void addPatchSetting(const ConfigDocument& doc, ProfileFile& cfg, int i)
{
    const SwitchInfo& sw = doc.switches[i];
    if (sw.kind == KindHidden)
        return;
    const std::optional<QString> text = settingText(doc, i);
    // Index 0 replaces every non-blank line of the section with its single line, or with nothing
    // for an unchecked text switch. That reset already clears old bit lines, hence the early
    // return.
    if (i != 0) {
        cfg.writeString(ConfigSection, sw.name, text);
    } else {
        cfg.writeSection(ConfigSection, text ? QStringList{sw.name + u'=' + *text} : QStringList{});
        return;
    }
    // Bit lines left by an earlier save would be read back in place of this line.
    if (sw.kind == KindBits && doc.bitNamesInCfg)
        for (const QString& name : writtenBitNames(sw))
            if (!name.isEmpty())
                cfg.writeString(ConfigSection, bitLineKey(sw, name), std::nullopt);
}

void writeBitLines(const ConfigDocument& doc, ProfileFile& cfg, int i)
{
    const SwitchInfo& sw = doc.switches[i];
    const bool on = doc.switches.check(i);
    const QStringList names = writtenBitNames(sw);
    // New keys are appended in the order they are written, so the highest bit's line comes first
    // in a fresh file; lines already present are updated in place.
    for (int j = static_cast<int>(names.size()) - 1; j >= 0; --j) {
        const QString& name = names.at(j);
        if (name.isEmpty())
            continue;
        // Bits 31 and up are always "off", matching the reader's 31-bit cap. An unchecked switch
        // writes every bit "off", which reads back as mask 0, that is, off.
        const bool bitSet = on && j < 31 && (sw.value >> j) & 1;
        cfg.writeString(ConfigSection, bitLineKey(sw, name), bitSet ? QStringLiteral("on") : QStringLiteral("off"));
    }
    // The switch's own line would be read back in place of the bit lines.
    cfg.writeString(ConfigSection, sw.name, std::nullopt);
}

} // namespace veriz
