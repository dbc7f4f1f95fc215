#include "support/test_files.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace veriz::test;

namespace {

constexpr int Switches = 3000;

QByteArray switchName(int i)
{
    return "switch" + QByteArray::number(i).rightJustified(4, '0');
}

// Definitions of `Switches` on/off switches plus "ships", and a
// configuration in section form with every other one on.
QByteArray definitions()
{
    QByteArray xml = "<switches version='2.6' ID='1'><category name='basic'>"
                     "<range name='ships' desc='ships.' min='0' max='5000'/>";
    for (int i = 0; i < Switches; ++i)
        xml += "<bool name='" + switchName(i) + "' desc='x.'/>";
    return xml + "</category></switches>";
}

QByteArray configuration()
{
    QByteArray cfg = "[zrvxconfig]\r\nships=80\r\n";
    for (int i = 0; i < Switches; ++i)
        cfg += switchName(i) + (i % 2 ? "=on\r\n" : "=off\r\n");
    return cfg;
}

// Runs `veriz-cli set`; with `killAfterMs` >= 0 kills it after that long
// unless it has ended. Returns how long it ran.
qint64 set(const QString& cfg, const QString& defs, const QString& change, int killAfterMs = -1)
{
    QProcess cli;
    QElapsedTimer clock;
    clock.start();
    cli.start(QStringLiteral(VERIZ_CLI), {QStringLiteral("set"), cfg, QStringLiteral("--defs"), defs, change});
    EXPECT_TRUE(cli.waitForStarted());
    if (killAfterMs >= 0 && !cli.waitForFinished(killAfterMs))
        cli.kill();
    cli.waitForFinished(60000);
    return clock.elapsed();
}

QStringList leftovers(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*.veriz-save-*")}, QDir::Files | QDir::Hidden);
}

} // namespace

TEST(SaveKilled, LeavesTheOldFileOrTheNewOneAndTheNextSaveClearsWhatItLeft)
{
    QTemporaryDir dir;
    const QString defs = dir.filePath(QStringLiteral("switches.xml"));
    const QString cfg = dir.filePath(QStringLiteral("zrvpatch.cfg"));
    const QString reference = dir.filePath(QStringLiteral("reference.cfg"));
    writeAll(defs, definitions());
    writeAll(cfg, configuration());
    // One whole save first: from then on each save changes one line.
    set(cfg, defs, QStringLiteral("ships=81"));

    QRandomGenerator random(20261213);
    int killedPartWay = 0;
    for (int round = 0; round < 50; ++round) {
        const QString change = QString::fromLatin1(
            switchName(static_cast<int>(random.bounded(Switches))) + (round % 2 ? "=on" : "=off"));
        const QByteArray before = readAll(cfg);
        // What the save gives when it is left to finish.
        writeAll(reference, before);
        const qint64 whole = set(reference, defs, change);
        const QByteArray after = readAll(reference);

        set(cfg, defs, change, static_cast<int>(random.bounded(static_cast<quint32>(whole + 1))));
        const QByteArray now = readAll(cfg);
        EXPECT_TRUE(now == before || now == after) << "round " << round << ": " << now.size() << " bytes";
        killedPartWay += now == before && before != after ? 1 : 0;
    }
    EXPECT_GT(killedPartWay, 0) << "no save was cut short: the rounds test nothing";

    set(cfg, defs, QStringLiteral("ships=82"));
    EXPECT_TRUE(readAll(cfg).contains("\r\nships=82\r\n"));
    EXPECT_TRUE(leftovers(dir.path()).isEmpty()) << leftovers(dir.path()).join(u' ').toStdString();
}
