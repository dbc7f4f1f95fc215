/*
 * Loads and saves the open configuration. getPatchVersion drives a PatchVersionDetection object:
 * its definitionsFound signal leads to getXMLData reading the switch definitions, and its
 * versionDetected signal ends the run. readConfiguration and readCFG then set the switch table's
 * states and clamp them, and saveSettingsFile writes everything back. Errors collect in the
 * state's trap and are shown at named checkpoints through reportError, which clears them, so each
 * checkpoint shows only what happened since the one before.
 */
#include "document_loading.h"

#include "catalogue/xml_reader.h"
#include "config/cfg_import.h"
#include "config/cfg_reader.h"
#include "config/cfg_writer.h"
#include "config/grf_list_file.h"
#include "config/grf_list_rename.h"
#include "config/profile_file.h"
#include "config/settings_store.h"
#include "error_report.h"
#include "i18n/text_fill.h"
#include "main_view.h"
#include "patch/version_detection.h"
#include "platform/file_routines.h"
#include "platform/program_identity.h"
#include "platform/prompts.h"
#include "program_state.h"

#include <QFile>
#include <QFileInfo>

namespace veriz {

namespace {

void failedToParse(ProgramState& state, Prompts& prompts)
{
    // Only the substitute file in the working folder is deleted; a definition file at any other
    // path is left in place.
    prompts.tell(QStringLiteral("Failed to parse XML file. Please reopen the CFG file or reinstall VEVU Dedovezozora."),
        programTitle(), Prompts::Icon::Critical);
    // A broken substitute file is fetched again next time.
    if (state.doc.switchFilePath == state.folders.temp + QStringLiteral("20rev1.xml"))
        deleteFileIfExists(state.doc.switchFilePath);
}

// The section-form translation of the open file, which is in plain form.
ProfileFile importedConfiguration(ProgramState& state, Prompts& prompts)
{
    // A file that cannot be opened raises ErrFileNotFound when it is missing and ErrPathAccess
    // otherwise. It also marks the document as read incompletely, so a later save asks first, and
    // an empty byte array is translated.
    QByteArray plain;
    QFile source(state.doc.currentFile);
    if (source.open(QIODevice::ReadOnly)) {
        plain = source.readAll();
    } else {
        state.err.raise(source.exists() ? ErrPathAccess : ErrFileNotFound, source.errorString());
        state.doc.readIncompletely = state.doc.currentFile;
    }
    reportError(state, prompts, QStringLiteral("modMain ImportCFG"));
    return ProfileFile::fromBytes(importedText(plain));
}

// Outcomes other than Renamed and Failed stay silent.
void tellGrfListRename(ProgramState& state, Prompts& prompts, GrfListRename outcome)
{
    const ConfigDocument& doc = state.doc;
    if (outcome == GrfListRename::Renamed)
        prompts.tell(withFileName(state.uiText(Text::GrfListRenamed), doc.gameFolder + doc.grfListName), programTitle(),
            Prompts::Icon::Information);
    else if (outcome == GrfListRename::Failed)
        prompts.tell(state.uiText(Text::GrfListRenameFailed), programTitle(), Prompts::Icon::Exclamation);
}

} // namespace

void getXMLData(ProgramState& state, Prompts& prompts)
{
    ConfigDocument& doc = state.doc;
    // Cleared first, so a parse failure leaves the release number at 0.
    doc.patchVersionId = 0;
    // The table is replaced whatever the outcome; dropping the old one first
    // means a long file's old and new switches are never held at once.
    doc.switches.clear();
    // The version is asked of the definitions only while the patch text is not the no-patch
    // marker.
    const bool wantVersion = doc.patchVersionText != ConfigDocument::noPatchText();
    DefinitionRead read = readDefinitions(doc.switchFilePath, state.lang, wantVersion);
    // Points at the definition file when parsing failed or found faults, and is cleared otherwise;
    // saveSettingsFile asks before saving while it is set.
    doc.readIncompletely = read.parsed && read.faults.empty() ? QString() : doc.switchFilePath;
    if (!read.parsed) {
        failedToParse(state, prompts);
        return;
    }
    if (read.version)
        doc.patchVersionText = QStringLiteral("ZRVPatch ") + *read.version;
    doc.patchVersionId = read.id;
    doc.noCategories = read.noCategories;
    state.store.save(SettingKey::PatchVersionId, QString::number(read.id));
    doc.switches.reset(std::move(read.records));
    // Reported apart from an error the caller may have waiting.
    if (!read.faults.empty()) {
        // Only the first fault's number and text go into the report.
        ErrorTrap faults;
        faults.raise(read.faults.front().number, read.faults.front().text);
        reportError(state, prompts, faults, QStringLiteral("modReadXML GetXMLData"));
    }
}

void getPatchVersion(ProgramState& state, Prompts& prompts, MainView& view, bool forced,
    const std::function<bool()>& fetchSubstitute, const std::function<void()>& done, const PatchTimings& timings)
{
    ConfigDocument& doc = state.doc;
    // Detecting is flagged and the version text cleared before any work, so the display shows the
    // detection in progress.
    doc.detecting = true;
    doc.patchVersionText.clear();
    view.updateVersionDisplay();
    view.enableControls(false);

    // The detection object lives on the heap past this call. Each connection uses it as context
    // and goes with it at deleteLater. The lambdas hold state, prompts and view by reference, so
    // these must live until versionDetected.
    auto* detection = new PatchVersionDetection(
        {doc, state.store, state.settings, state.lang, state.folders, prompts, state.err}, timings);
    QObject::connect(detection, &PatchVersionDetection::definitionsFound, detection,
        [&state, &prompts, detection, forced](bool found) {
            // When no definitions are found, the table is emptied and versionDetected is emitted
            // directly, so the same ending, and done, still runs.
            if (found) {
                getXMLData(state, prompts);
                detection->detectVersion(forced);
            } else {
                state.doc.switches.clear();
                Q_EMIT detection->versionDetected();
            }
        });
    QObject::connect(
        detection, &PatchVersionDetection::versionDetected, detection, [&state, &prompts, &view, detection, done] {
            // deleteLater is used rather than delete because this runs inside one of the object's
            // own signals.
            detection->finish();
            detection->deleteLater();
            view.updateVersionDisplay();
            reportError(state, prompts, QStringLiteral("GetPatchVersion - ") + state.doc.patchVersionText);
            if (done)
                done();
        });
    detection->findDefinitions(fetchSubstitute);
}

ProfileFile readConfiguration(ProgramState& state, Prompts& prompts)
{
    if (state.doc.importedFile)
        return importedConfiguration(state, prompts);
    ProfileFile cfg;
    // Any load failure is raised as ErrPathAccess, and an empty configuration is returned.
    if (!cfg.load(state.doc.currentFile)) {
        state.err.raise(ErrPathAccess, QStringLiteral("Cannot read ") + state.doc.currentFile);
        state.doc.readIncompletely = state.doc.currentFile;
    }
    return cfg;
}

void readCFG(ProgramState& state, Prompts& prompts, const ProfileFile& cfg)
{
    ConfigDocument& doc = state.doc;
    doc.switches.loadStates(readSwitchStates(doc.switches, cfg, doc.bitNamesInCfg));
    // An empty name in the switch keeps the GRF list name already set.
    if (const QString listName = grfListNameOf(doc.switches); !listName.isEmpty())
        doc.grfListName = listName;
    checkSwitchesRanges(state, prompts);
}

QString rangeWarningText(
    const SwitchTable& table, const std::vector<RangeCorrection>& corrections, const LanguageState& lang)
{
    // Each correction adds its own line. For example, switch "x" clamped from 300 adds "\nx: 300 →
    // 255", with 255 read back from the table after clamping.
    QString text = lang.uiText(Text::SwitchesCorrected) + QStringLiteral("\n");
    for (const RangeCorrection& c : corrections)
        text += QStringLiteral("\n%1: %2 \u2192 %3").arg(table[c.index].name).arg(c.before).arg(table[c.index].value);
    return text;
}

void checkSwitchesRanges(ProgramState& state, Prompts& prompts)
{
    // All corrections are gathered first, so the user gets one warning for any number of them.
    const std::vector<RangeCorrection> corrections = state.doc.switches.clampToRanges();
    if (!corrections.empty())
        prompts.tell(rangeWarningText(state.doc.switches, corrections, state.lang), state.uiText(Text::Warning),
            Prompts::Icon::Exclamation);
}

QString saveSettingsFile(ProgramState& state, Prompts& prompts)
{
    ConfigDocument& doc = state.doc;
    // Asks only when the last read was incomplete and the file is still there. Default button 1 is
    // No, so CliPrompts declines and nothing is saved.
    if (!doc.readIncompletely.isEmpty() && QFileInfo::exists(doc.currentFile)) {
        const QString text
            = QString(state.uiText(Text::SaveAfterIncompleteRead)).replace(QLatin1String("%FN"), doc.readIncompletely);
        if (prompts.message({text, state.uiText(Text::Warning), Prompts::Icon::Exclamation, Prompts::Buttons::YesNo, 1})
            != Prompts::Answer::Yes)
            return {};
    }
    QString keptOriginal;
    // Loops while the write fails and the user picks Retry. With CliPrompts, Retry never comes
    // back, so one failure ends the save.
    while (!writeConfigurationFile(doc, nullptr, &keptOriginal)) {
        const Prompts::Answer answer
            = prompts.message({withFileName(state.uiText(Text::CannotSaveReadOnly), doc.currentFile),
                state.uiText(Text::Warning), Prompts::Icon::Critical, Prompts::Buttons::RetryCancel, 0});
        if (answer != Prompts::Answer::Retry) {
            reportError(state, prompts, QStringLiteral("SaveSettings03"));
            return {};
        }
    }
    // The file is now in section form, so the next read must not translate it again.
    doc.importedFile = false;
    // What the file holds now is what the user saw and chose to keep.
    doc.readIncompletely.clear();
    reportError(state, prompts, QStringLiteral("SaveSettings01"));

    doc.switches.clearCorrected();
    // lastSwitch is an inclusive index, hence the <=.
    for (int i = 0; i <= doc.switches.lastSwitch(); ++i) {
        const SwitchInfo& sw = doc.switches[i];
        if (sw.kind == KindText && sw.name == QLatin1String("newgrfcfg"))
            tellGrfListRename(state, prompts, followGrfListSwitch(doc, i));
    }
    reportError(state, prompts, QStringLiteral("SaveSettings02"));

    // Only bad-name and access errors are told as read-only and cleared; any other error stays
    // pending for the checkpoint below.
    if (!writeGrfList(doc, state.err)
        && (state.err.number() == ErrBadFileName || state.err.number() == ErrPathAccess)) {
        prompts.tell(withFileName(state.uiText(Text::CannotSaveReadOnly), doc.gameFolder + doc.grfListName),
            state.uiText(Text::Warning), Prompts::Icon::Exclamation);
        state.err.clear();
    }
    doc.setModified(false);
    doc.savedSinceLoad = true;
    reportError(state, prompts, QStringLiteral("SaveSettings03"));
    // Empty unless this write kept the user's plain-form original.
    return keptOriginal;
}

} // namespace veriz
