/*
 * Maps a category name from a definition file to a settings page through a fixed lower-case table.
 */
#include "switch_category.h"

#include <QHash>

namespace veriz {

quint8 categoryPage(const QString& categoryName)
{
    // Both spellings of "infrastructure" occur in definition files.
    static const QHash<QString, quint8> pages = {
        {QStringLiteral("interface"), PageGeneral},
        {QStringLiteral("basic"), PageGeneral},
        {QStringLiteral("vehicles"), PageVehicles},
        {QStringLiteral("infrastructure"), PageInfrastructure},
        {QStringLiteral("infraestructure"), PageInfrastructure},
        {QStringLiteral("terrain"), PageInfrastructure},
        {QStringLiteral("houses/towns"), PageInfrastructure},
        {QStringLiteral("housestowns"), PageInfrastructure},
        {QStringLiteral("difficulty"), PageDifficulty},
    };
    // The name is lower-cased before lookup, so "Vehicles" finds PageVehicles; an unknown or empty
    // name gets PageOther.
    return pages.value(categoryName.toLower(), PageOther);
}

} // namespace veriz
