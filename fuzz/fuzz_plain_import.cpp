// A configuration file in plain form: the checks that decide whether a file
// is one, and its translation into section form.

#include "config/cfg_format.h"
#include "config/cfg_import.h"
#include "config/profile_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace veriz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    (void)looksLikeConfiguration(bytes);
    (void)isSectionForm(bytes);
    const QByteArray imported = importedText(bytes);
    // The translation is always a section-form file of its own.
    const ProfileFile profile = ProfileFile::fromBytes(imported);
    if (!profile.hasSection(ConfigSection) || profile.toBytes() != imported)
        std::abort();
    return 0;
}
