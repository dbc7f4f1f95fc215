/*
 * Builds the shared setup for configuration tests: helpers that fill SwitchInfo records of each
 * kind, a guard that lowers the process file-size limit and ignores SIGXFSZ until it is destroyed,
 * and the ConfigTest constructor. The constructor lays out a game folder, a newgrf folder and a
 * temp folder in a fresh temporary directory and loads the built-in texts. useFixture copies a
 * named fixture over the current file, so it depends on the constructor having set currentFile.
 */
#include "config_test_env.h"

#include "config/cfg_format.h"
#include "i18n/text_table.h"
#include "support/test_files.h"

#include <QDir>
#include <signal.h>

namespace veriz::test {

namespace {
SwitchInfo named(const char* name, quint8 kind)
{
    SwitchInfo s;
    s.name = QString::fromLatin1(name);
    s.kind = kind;
    return s;
}
} // namespace

SwitchInfo onOffSwitch(const char* name)
{
    return named(name, KindOnOff);
}

SwitchInfo numberSwitch(const char* name, double min, double max)
{
    SwitchInfo s = named(name, KindNumber);
    s.minValue = min;
    s.maxValue = max;
    return s;
}

SwitchInfo bitSwitch(const char* name, const char* bitNames)
{
    SwitchInfo s = named(name, KindBits);
    s.text = QString::fromLatin1(bitNames);
    // Sets one bit per name that bitNamesOf yields, so the three disaster bits give (1 << 3) - 1 =
    // 7.
    s.maxValue = (1 << bitNamesOf(s).size()) - 1;
    return s;
}

SwitchInfo textSwitch(const char* name)
{
    return named(name, KindText);
}

std::vector<SwitchInfo> fixtureSwitches()
{
    return {onOffSwitch("ships"), numberSwitch("multihead", 0, 100), numberSwitch("servint", 0, 4000),
        bitSwitch("disasters", "fires|floods|quakes|"), textSwitch("newgrfcfg"), onOffSwitch("bigtowns")};
}

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    getrlimit(RLIMIT_FSIZE, &m_old);
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the test
    // process. The old handler is kept so the destructor can restore it.
    m_oldHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = m_old;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    setrlimit(RLIMIT_FSIZE, &m_old);
    signal(SIGXFSZ, m_oldHandler);
}

ConfigTest::ConfigTest()
    : store(dir.filePath(QStringLiteral("settings.ini")))
    , state(store)
{
    // Text numbers run from 1 to TextCount inclusive, so slot 0 of the table is never filled here.
    for (int i = 1; i <= LanguageState::TextCount; ++i)
        state.lang.uiTextTable[static_cast<size_t>(i)] = TextTable::builtIn().text(i);
    state.doc.gameFolder = dir.filePath(QStringLiteral("game")) + u'/';
    state.doc.newgrfFolder = state.doc.gameFolder + QStringLiteral("newgrf/");
    state.folders.temp = dir.filePath(QStringLiteral("temp")) + u'/';
    QDir().mkpath(state.doc.newgrfFolder);
    QDir().mkpath(state.folders.temp);
    state.doc.currentFile = state.doc.gameFolder + QStringLiteral("zrvpatch.cfg");
    state.doc.patchBuild = PatchBuild::Dos;
    state.doc.grfListName = QStringLiteral("newgrf.cfg");
    state.doc.patchVersionText = QStringLiteral("2.6 r1200");
}

void ConfigTest::useFixture(const char* name)
{
    writeAll(state.doc.currentFile, readAll(fixturePath(QStringLiteral("cfg/") + QString::fromLatin1(name))));
}

} // namespace veriz::test
