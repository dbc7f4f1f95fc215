#include "grf_list_rename.h"

#include "config_document.h"
#include "platform/file_routines.h"

#include <QFile>
#include <QFileInfo>

namespace veriz {

GrfListRename followGrfListSwitch(ConfigDocument& doc, int i)
{
    const SwitchInfo& sw = doc.switches[i];
    // The same rule the reader applies: only a checked switch with a real
    // name chooses the list; anything else means the build's default list.
    const bool custom = doc.switches.check(i) && !sw.text.isEmpty() && sw.text != QLatin1String("off");
    const QString wanted = custom               ? sw.text
        : doc.patchBuild == PatchBuild::Windows ? QStringLiteral("newgrfw.cfg")
                                                : QStringLiteral("newgrf.cfg");
    const QString current = findNoCase(doc.gameFolder, doc.grfListName);
    if (doc.grfListName == wanted || !QFileInfo(current).isFile())
        return GrfListRename::Unchanged;
    if (!QFile::rename(current, doc.gameFolder + wanted))
        return GrfListRename::Failed;
    doc.grfListName = wanted;
    return GrfListRename::Renamed;
}

} // namespace veriz
