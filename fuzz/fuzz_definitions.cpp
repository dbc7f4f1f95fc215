// The patch's switch definition file: any bytes read as one.

#include "catalogue/xml_reader.h"
#include "fuzz_files.h"
#include "i18n/language.h"
#include "i18n/text_table.h"

#include <cstddef>
#include <cstdint>

using namespace veriz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static LanguageState lang = [] {
        LanguageState l;
        loadLanguageTexts(l, TextTable::builtIn());
        return l;
    }();
    const QString path = fuzz::workFolder() + QStringLiteral("switches.xml");
    fuzz::writeInput(path, QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    const DefinitionRead read = readDefinitions(path, lang, true);
    // A read always leaves at least one record, sorted by name.
    if (read.records.empty())
        std::abort();
    return 0;
}
