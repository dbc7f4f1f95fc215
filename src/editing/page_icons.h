#pragma once

#include <QPixmap>

namespace veriz {

// The icon of a switch page's header (0 general, 1 vehicles, 2 landscape,
// 3 difficulty), `size` pixels square at device pixel ratio `dpr`.
QPixmap headerIcon(int which, int size, qreal dpr);

// The magnifying glass beside the find box.
QPixmap findIcon(int size, qreal dpr);

} // namespace veriz
