/*
 * Runs the demo GRF tool as a separate process into a temporary folder and reads its three output
 * files back with the GRF reader. The tests check that the files are three distinct sets covering
 * both container formats, and that a second run fills in only files that are missing or empty,
 * leaving any file with content as it is.
 */
#include "grf/grf_file_reader.h"

#include "support/test_files.h"

#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace veriz;
using namespace veriz::test;

namespace {

// Gives -1 when the program named by VERIZ_DEMO_GRF fails to finish within 30 seconds or does not
// exit normally; otherwise it gives the program's exit code.
int runDemoGrf(const QString& folder)
{
    QProcess tool;
    tool.start(QStringLiteral(VERIZ_DEMO_GRF), {folder});
    if (!tool.waitForFinished(30000) || tool.exitStatus() != QProcess::NormalExit)
        return -1;
    return tool.exitCode();
}

const QStringList DemoFiles
    = {QStringLiteral("trams.grf"), QStringLiteral("stations.grf"), QStringLiteral("houses.grf")};

} // namespace

TEST(DemoGrf, WritesThreeDifferentSetsThatReadBack)
{
    QTemporaryDir dir;
    ASSERT_EQ(runDemoGrf(dir.path()), 0);
    QSet<QByteArray> ids;
    QSet<int> containers;
    for (const QString& name : DemoFiles) {
        SCOPED_TRACE(name.toStdString());
        const GrfReadResult r = readGrfFile(dir.filePath(name));
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        EXPECT_TRUE(r.info.hasAction8);
        EXPECT_FALSE(r.info.name.isEmpty());
        EXPECT_GE(r.info.description.count(u'\n'), 2);
        ids.insert(r.info.grfId);
        containers.insert(r.info.container);
    }
    // Three different GRF IDs show the files are distinct sets, and the container set shows that
    // both formats occur.
    EXPECT_EQ(ids.size(), 3);
    EXPECT_EQ(containers, (QSet<int>{1, 2}));
}

TEST(DemoGrf, WritesOnlyFilesThatAreMissingOrEmpty)
{
    QTemporaryDir dir;
    ASSERT_EQ(runDemoGrf(dir.path()), 0);
    const QByteArray stations = readAll(dir.filePath(QStringLiteral("stations.grf")));
    const QByteArray houses = readAll(dir.filePath(QStringLiteral("houses.grf")));
    // trams.grf gets content of its own and must be kept. houses.grf is emptied and stations.grf
    // deleted, and the rerun must write both again byte for byte as in the first run.
    writeAll(dir.filePath(QStringLiteral("trams.grf")), "mine");
    writeAll(dir.filePath(QStringLiteral("houses.grf")), "");
    QFile::remove(dir.filePath(QStringLiteral("stations.grf")));

    ASSERT_EQ(runDemoGrf(dir.path()), 0);
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("trams.grf"))).toStdString(), "mine");
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("stations.grf"))), stations);
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("houses.grf"))), houses);
}
