// The configuration file engine: any bytes parsed, looked up, edited and
// written back. Bytes an edit does not touch come back exactly.

#include "config/profile_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace veriz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    ProfileFile profile = ProfileFile::fromBytes(bytes);
    if (profile.toBytes() != bytes)
        std::abort();

    // Names taken from the input itself, so edits meet its sections and keys.
    const QString section = QString::fromLatin1(bytes.left(8));
    const QString key = QString::fromLatin1(bytes.mid(8, 8));
    (void)profile.value(section, key);
    profile.writeString(section, key, QStringLiteral("on"));
    (void)profile.value(section, key);
    profile.writeString(QStringLiteral("zrvxconfig"), QStringLiteral("ships"), std::nullopt);
    profile.writeSection(QStringLiteral("zrvxconfig"), {QStringLiteral("ships=on"), key + QStringLiteral("=1")});

    // What an edit wrote reads back the same way.
    const QByteArray written = profile.toBytes();
    if (ProfileFile::fromBytes(written).toBytes() != written)
        std::abort();
    return 0;
}
