// Writes the three GRF files of the demo game folder into FOLDER: small
// valid files with an Action 8 each, so VERIZ has a set's ID, name and
// description to show. A file that is there and not empty is left as it is,
// so whatever a user put in its place stays.
//
// Usage: veriz-demo-grf FOLDER

#include "support/grf_builder.h"

#include <QFileInfo>
#include <QString>
#include <cstdio>
#include <vector>

using namespace veriz::test;

namespace {

struct DemoGrf {
    const char* fileName;
    GrfContents contents;
};

std::vector<DemoGrf> demoGrfs()
{
    GrfContents trams;
    trams.grfId = QByteArrayLiteral("VZT\x01");
    trams.version = 7;
    trams.name = grfUtf8(QStringLiteral("Demo Trams"));
    trams.description = grfUtf8(QStringLiteral("Electric trams for the towns of the demo game.\r"
                                               "Three tram types, from 1950 on.\r"
                                               "Made for trying VERIZ out."));
    trams.before = {GrfRecord::pseudoSprite(QByteArrayLiteral("\x14\x00")), GrfRecord::spriteReference(1)};
    trams.after = {GrfRecord::spriteReference(2), GrfRecord::spriteReference(3)};

    GrfContents stations;
    stations.grfId = QByteArrayLiteral("VZS\x02");
    stations.version = 6;
    stations.name = grfUtf8(QStringLiteral("Demo-Bahnhöfe (stations)"));
    // U+E088 is a colour code: VERIZ shows the text without it.
    stations.description = grfUtf8(QStringLiteral("Stations of brick and glass, \uE088four platforms\uE08E wide.\r"
                                                  "Größere Bahnhöfe für große Städte.\r"
                                                  "Made for trying VERIZ out."));
    stations.after = {GrfRecord::pseudoSprite(QByteArrayLiteral("\x00\x04\x01\x02"))};

    GrfContents houses;
    houses.container = 1;
    houses.grfId = QByteArrayLiteral("VZH\x03");
    houses.version = 5;
    houses.name = QByteArrayLiteral("Maisons de d\xE9mo (houses)");
    // 0x8E is a colour code of the old encoding.
    houses.description = QByteArrayLiteral("Houses for the demo towns, in the old single-byte encoding.\r"
                                           "\x8E"
                                           "Caf\xE9s, h\xF4tels and shops.\r"
                                           "Made for trying VERIZ out.");
    GrfSprite packed;
    packed.info = 0x03;
    houses.before = {GrfRecord::sprite(GrfSprite{}), GrfRecord::sprite(packed)};
    houses.after = {GrfRecord::sprite(packed)};

    return {{"trams.grf", trams}, {"stations.grf", stations}, {"houses.grf", houses}};
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs(
            "Usage: veriz-demo-grf FOLDER\n"
            "Writes trams.grf, stations.grf and houses.grf into FOLDER, each only when it is missing or empty.\n",
            stderr);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    for (const DemoGrf& grf : demoGrfs()) {
        const QString path = folder + u'/' + QLatin1String(grf.fileName);
        if (QFileInfo(path).size() > 0)
            continue;
        if (!writeGrf(path, grf.contents)) {
            std::fprintf(stderr, "veriz-demo-grf: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
