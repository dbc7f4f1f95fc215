#pragma once

#include <QtGlobal>

namespace veriz {

// The build of the patch that a game folder's configuration belongs to.
enum class PatchBuild : quint8 {
    Undetermined = 0,
    Windows = 1,
    Dos = 2,
};

} // namespace veriz
