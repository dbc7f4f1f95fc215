/*
 * Carries out the GRF page's commands on the document's GRF list and keeps the selected index that
 * the page and the information frame follow. A command that rewrites the list sets m_rearranging
 * first. The list's changed signal then reaches onListChanged without resetting the selection to
 * the first entry. deleteGrf, installGrfFile and addGrfFile save the previous value and restore
 * it, so when toolbarClicked calls them it stays set until toolbarClicked ends. Selection goes out
 * through selectionChanged; updateControls computes the toolbar state with grfControlsFor and
 * tells the information object what to show, but only while the page is shown.
 */
#include "grf_list_editor.h"

#include "config/config_document.h"
#include "grf_info.h"
#include "i18n/language.h"
#include "i18n/text_fill.h"
#include "platform/error_trap.h"
#include "platform/file_routines.h"
#include "platform/program_identity.h"
#include "platform/prompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace veriz {

GrfListEditor::GrfListEditor(GrfEditorContext context, QObject* parent)
    : QObject(parent)
    , m_c(std::move(context))
{
    // The list's changed signal comes both when the list is read anew and when a command here
    // edits it; onListChanged tells the two apart by m_rearranging.
    connect(&m_c.doc.grfList, &GrfListModel::changed, this, &GrfListEditor::onListChanged);
}

void GrfListEditor::onListChanged()
{
    // Signals raised during a command are that command's echoes, and the command chooses its own
    // selection afterwards.
    if (m_rearranging)
        return;
    // The list was read anew: its first entry is chosen and shown.
    setSelected(m_c.doc.grfList.count() > 0 ? 0 : -1);
    updateControls();
}

void GrfListEditor::setSelected(int index)
{
    m_selected = index;
    Q_EMIT selectionChanged(index);
}

void GrfListEditor::select(int index)
{
    // Accepts -1 (nothing chosen) up to count-1; choosing the current entry again emits nothing
    // and does not show its information anew.
    if (index == m_selected || index < -1 || index >= m_c.doc.grfList.count())
        return;
    setSelected(index);
    updateControls();
}

void GrfListEditor::setPageShown(bool shown)
{
    m_pageShown = shown;
    updateControls();
}

void GrfListEditor::updateControls()
{
    // Nothing is emitted while the page is hidden; setPageShown(true) catches up.
    if (!m_pageShown)
        return;
    const GrfListModel& list = m_c.doc.grfList;
    const GrfControls controls = grfControlsFor(list.count(), m_selected);
    Q_EMIT controlsChanged(controls);
    // grfControlsFor sets noGrfWarning only for a count of 0, so an empty list shows its warning
    // instead of any file's information.
    if (controls.noGrfWarning) {
        m_c.info.showEmptyList();
        return;
    }
    if (m_selected < 0)
        return;
    m_c.info.clearNameWithoutId();
    // The entry's full text goes to showFile, parameters after the file name included.
    m_c.info.showFile(list.entries()[static_cast<size_t>(m_selected)].text, false);
}

void GrfListEditor::toolbarClicked(Button button)
{
    GrfListModel& list = m_c.doc.grfList;
    const int s = m_selected;
    // Parameters and RemoveFile need a real entry; moveGrfUp and moveGrfDown check their bounds
    // themselves.
    const bool haveEntry = s >= 0 && s < list.count();
    // Kept set through the whole switch so that list edits made by any button never send
    // onListChanged's reset to entry 0.
    m_rearranging = true;
    switch (button) {
    // At the top the index comes back unchanged, e.g. 0 stays 0; from 3 the entry swaps with 2 and
    // 2 is chosen.
    case Button::MoveUp: setSelected(moveGrfUp(list, s)); break;
    case Button::MoveDown: setSelected(moveGrfDown(list, s)); break;
    case Button::Parameters:
        if (haveEntry)
            setGrfParameters(list, s, askParameters(list.entries()[static_cast<size_t>(s)].text));
        break;
    case Button::AddFile: {
        Prompts::FileDialog dialog;
        dialog.title = m_c.lang.uiText(Text::GrfAddFile);
        dialog.filter = QStringLiteral("GRF graphic files (*.grf)|*.grf");
        dialog.initialFolder = m_c.doc.gameFolder;
        const QString path = m_c.prompts.openFileName(dialog);
        if (!path.isEmpty())
            installGrfFile(path);
        break;
    }
    case Button::RemoveFile:
        if (haveEntry)
            deleteGrf(s, true);
        break;
    }
    // Every toolbar action counts as a change, a cancelled one too.
    list.markEdited();
    m_rearranging = false;
    updateControls();
}

QString GrfListEditor::askParameters(const QString& entry)
{
    return m_c.prompts.inputBox(m_c.lang.uiText(Text::GrfParametersPrompt), programTitle(), entry);
}

void GrfListEditor::setEntryActive(int index, bool active)
{
    GrfListModel& list = m_c.doc.grfList;
    // Ticks set while a command refills the list are ignored, as are ticks that match the entry's
    // state, so markEdited runs only for a real change.
    if (m_rearranging || index < 0 || index >= list.count()
        || list.entries()[static_cast<size_t>(index)].active == active)
        return;
    list.setActive(index, active);
    // Whether the patch loads a file is part of what a save writes.
    list.markEdited();
}

void GrfListEditor::deleteGrf(int index, bool ask)
{
    GrfListModel& list = m_c.doc.grfList;
    if (index < 0 || index >= list.count())
        return;
    // downloadRunning may be empty; then no download check is made.
    if (m_c.downloadRunning && m_c.downloadRunning()) {
        m_c.prompts.tell(m_c.lang.uiText(Text::BlockedByDownload), programTitle(), Prompts::Icon::Exclamation);
        return;
    }
    if (ask) {
        const Prompts::Message question{m_c.lang.uiText(Text::GrfRemoveQuestion), programTitle(),
            Prompts::Icon::Question, Prompts::Buttons::YesNo, 0};
        if (m_c.prompts.message(question) != Prompts::Answer::Yes)
            return;
    }
    // The file name is the text before the first blank, e.g. "ABC.GRF 1 2" gives "ABC.GRF";
    // findNoCase looks it up in the newgrf folder whatever its letter case.
    const QString name = grfFilePart(list.entries()[static_cast<size_t>(index)].text);
    deleteFileIfExists(findNoCase(m_c.doc.newgrfFolder, name));
    deleteFileIfExists(m_c.info.infoFilePath(name));
    // Saves the caller's flag: called from toolbarClicked it is already true and must stay so
    // until that returns.
    const bool rearranging = m_rearranging;
    m_rearranging = true;
    list.removeAt(index);
    // The entry that took the removed one's place is chosen next.
    setSelected(qMin(index, list.count() - 1));
    m_rearranging = rearranging;
    updateControls();
    list.markEdited();
}

void GrfListEditor::installGrfFile(const QString& sourcePath)
{
    GrfListModel& list = m_c.doc.grfList;
    // Entries are compared in upper case, so "foo.grf" is looked for as "FOO.GRF".
    const QString name = QFileInfo(sourcePath).fileName().toUpper();
    const int existing = findGrfEntry(list, name);
    if (existing >= 0) {
        const Prompts::Message question{withFileName(m_c.lang.uiText(Text::GrfAlreadyListed), name), programTitle(),
            Prompts::Icon::Question, Prompts::Buttons::OkCancel, 0};
        if (m_c.prompts.message(question) != Prompts::Answer::Ok)
            return;
    }
    const QString& folder = m_c.doc.newgrfFolder;
    // Creates the newgrf folder with any missing parents when it is not there; a failure is raised
    // on err and reported further down under the file's name.
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))
        m_c.err.raise(ErrPathAccess, QStringLiteral("cannot create the folder %1").arg(folder));

    const bool rearranging = m_rearranging;
    m_rearranging = true;
    // A file listed already is replaced whatever its letter case on disk;
    // a new one is stored under its lower-cased name.
    QString why;
    if (copyFileOver(sourcePath, findNoCase(folder, name.toLower()), &why)) {
        // The information file kept for this name is deleted when the copy succeeds.
        deleteFileIfExists(m_c.info.infoFilePath(name));
        // A file listed already keeps its place and is only chosen; a new one is appended enabled.
        if (existing >= 0)
            setSelected(existing);
        else
            appendEntry(name);
        m_c.prompts.tell(m_c.lang.uiText(Text::GrfInstalled) + QStringLiteral("\n\n") + name, programTitle(),
            Prompts::Icon::Information);
    } else {
        m_c.prompts.tell(m_c.lang.uiText(Text::GrfInstallFailed), programTitle(), Prompts::Icon::Critical);
    }
    // reportError may be empty; an error left on err by this command is reported under the
    // command's name and the file name.
    if (m_c.err.pending() && m_c.reportError)
        m_c.reportError(QStringLiteral("InstallGrfFile ") + name);
    m_rearranging = rearranging;
    // For an entry listed already, showFile is called once more with true, after the flag is
    // restored.
    if (existing >= 0)
        m_c.info.showFile(name, true);
    updateControls();
}

void GrfListEditor::addGrfFile(const QString& name)
{
    GrfListModel& list = m_c.doc.grfList;
    const int existing = findGrfEntry(list, name);
    const bool rearranging = m_rearranging;
    m_rearranging = true;
    // Unlike installGrfFile, no question is asked and nothing is copied; only a new entry counts
    // as an edit.
    if (existing >= 0) {
        setSelected(existing);
    } else {
        appendEntry(name);
        list.markEdited();
    }
    // liveUpdateEvent may be empty; when set it gets the installed message for every call, listed
    // already or not.
    if (m_c.liveUpdateEvent)
        m_c.liveUpdateEvent(m_c.lang.uiText(Text::GrfInstalled));
    if (m_c.err.pending() && m_c.reportError)
        m_c.reportError(QStringLiteral("AddGrfFile ") + name);
    m_rearranging = rearranging;
    if (existing >= 0)
        m_c.info.showFile(name, true);
    updateControls();
}

void GrfListEditor::appendEntry(const QString& name)
{
    GrfListModel& list = m_c.doc.grfList;
    list.append({name, true});
    // The first file of an empty list is the one to show.
    if (m_selected < 0)
        setSelected(list.count() - 1);
}

void GrfListEditor::installDropped(const QStringList& paths)
{
    // The last four characters are compared in lower case, so "A.GRF" and "b.Grf" are installed
    // while other dropped files are passed over without a word.
    for (const QString& path : paths)
        if (path.right(4).toLower() == QLatin1String(".grf"))
            installGrfFile(path);
}

} // namespace veriz
