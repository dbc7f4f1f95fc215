#pragma once

#include <QByteArray>
#include <QStringList>

namespace veriz::bench {

struct GeneratedDefinitions {
    QByteArray xml; // ISO-8859-1, shaped as the patch writes it
    QStringList names; // every switch name, in file order
};

// A definition file of `switches` switches with distinct names: nested
// categories, every kind of switch, bit switches with gaps, the attributes
// the program reads and a few it does not.
GeneratedDefinitions generateDefinitions(int switches);

} // namespace veriz::bench
