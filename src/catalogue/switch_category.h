#pragma once

#include <QString>
#include <QtGlobal>

namespace veriz {

// Settings pages a switch can be listed on.
enum SwitchPage : quint8 {
    PageNone = 0, // outside every category of a file that has categories
    PageGeneral = 1,
    PageVehicles = 2,
    PageInfrastructure = 3, // infrastructure, terrain and towns
    PageDifficulty = 4,
    PageOther = 5,
};

// The page of a category name from the definition file, any letter case;
// names the program does not know go to the "other" page.
quint8 categoryPage(const QString& categoryName);

} // namespace veriz
