// The GRF list file: any bytes read as the list, written back and read again.

#include "config/config_document.h"
#include "config/grf_list_file.h"
#include "fuzz_files.h"
#include "platform/error_trap.h"

#include <cstddef>
#include <cstdint>

using namespace veriz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The game's newgrf folder, a temp folder and three empty GRF files, one of them with an
    // upper-case name, are made only on the first call, since a function-local static is
    // initialized once per process.
    static const bool folders = [] {
        QDir().mkpath(fuzz::workFolder() + QStringLiteral("game/newgrf"));
        QDir().mkpath(fuzz::workFolder() + QStringLiteral("temp"));
        for (const char* name : {"trams.grf", "STATIONS.GRF", "houses.grf"})
            fuzz::writeInput(fuzz::workFolder() + QStringLiteral("game/newgrf/") + QString::fromLatin1(name), {});
        return true;
    }();
    (void)folders;
    // The input is written to gameFolder plus grfListName, the list file this document names.
    ConfigDocument doc;
    doc.gameFolder = fuzz::workFolder() + QStringLiteral("game/");
    doc.newgrfFolder = doc.gameFolder + QStringLiteral("newgrf/");
    doc.grfListName = QStringLiteral("newgrf.cfg");
    doc.patchBuild = PatchBuild::Dos;
    const QString temp = fuzz::workFolder() + QStringLiteral("temp/");
    fuzz::writeInput(doc.gameFolder + doc.grfListName,
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));

    ErrorTrap err;
    readGrfList(doc, temp, err);
    // The count after the first read is what the second read must match. A write that fails ends
    // the run without that check.
    const int listed = doc.grfList.count();
    if (!writeGrfList(doc, err))
        return 0;
    // The list written reads back as the same list.
    readGrfList(doc, temp, err);
    if (doc.grfList.count() != listed)
        std::abort();
    return 0;
}
