// A GRF file: any bytes read as one, and the text veriz-grfinfo prints for it.

#include "grf/grf_file_reader.h"
#include "grf/grfinfo_output.h"

#include <QBuffer>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace veriz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        std::abort();
    const GrfReadResult read = readGrfInfo(buffer);
    if (!read.ok())
        return 0;
    if (read.info.hasAction8 && read.info.grfId.size() != 4)
        std::abort();
    // VERIZ takes a shorter text for a failed run.
    if (grfInfoText(QStringLiteral("/a"), bytes.size(), read.info).toUtf8().size() < 256)
        std::abort();
    return 0;
}
