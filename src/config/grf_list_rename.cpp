#include "grf_list_rename.h"

#include "app/program_state.h"
#include "platform/file_routines.h"
#include "platform/prompts.h"

#include <QFile>
#include <QFileInfo>

namespace veriz {

void FollowGrfListSwitch(ProgramState& state, Prompts& prompts, int i)
{
    const SwitchInfo& sw = state.Switches[i];
    // The same rule the reader applies: only a checked switch with a real
    // name chooses the list; anything else means the build's default list.
    const bool custom = state.Switches.check(i) && !sw.Text.isEmpty() && sw.Text != QLatin1String("off");
    const QString wanted = custom ? sw.Text
        : state.PatchKind == 1    ? QStringLiteral("newgrfw.cfg")
                                  : QStringLiteral("newgrf.cfg");
    const QString current = FindNoCase(state.GameFolder, state.GrfListName);
    if (state.GrfListName == wanted || !QFileInfo(current).isFile())
        return;
    if (QFile::rename(current, state.GameFolder + wanted)) {
        state.GrfListName = wanted;
        QString text = state.UiText(440);
        text.replace(QLatin1String("%FN"), state.GameFolder + state.GrfListName);
        prompts.tell(text, ProgramState::programTitle(), Prompts::Icon::Information);
    } else {
        prompts.tell(state.UiText(441), ProgramState::programTitle(), Prompts::Icon::Exclamation);
    }
}

} // namespace veriz
