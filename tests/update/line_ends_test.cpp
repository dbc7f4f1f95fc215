/*
 * Checks that normalizeLineEnds rewrites a file in place. Every lone line feed gets a carriage
 * return before it, existing CRLF pairs and lone carriage returns stay, and one CRLF is always
 * appended, even to an empty file or one already ending in a line end. A missing file or a folder
 * returns false, and no file is created.
 */
#include "support/test_files.h"
#include "update/line_ends.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace veriz;

TEST(NormalizeLineEnds, EveryLoneLineFeedGetsItsCarriageReturnAndOneEndsTheFile)
{
    struct Case {
        QByteArray before;
        QByteArray after;
    };
    const Case cases[] = {
        {"", "\r\n"},
        {"a", "a\r\n"},
        {"a\nb", "a\r\nb\r\n"},
        {"a\nb\n", "a\r\nb\r\n\r\n"},
        {"a\r\nb", "a\r\nb\r\n"},
        {"a\r\n\nb\n\r\n", "a\r\n\r\nb\r\n\r\n\r\n"},
        {"\n\n", "\r\n\r\n\r\n"},
        {"a\rb", "a\rb\r\n"},
        {"a\r\rb\r\n", "a\r\rb\r\n\r\n"},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("versions.txt"));
    for (const Case& c : cases) {
        test::writeAll(path, c.before);
        ASSERT_TRUE(normalizeLineEnds(path));
        EXPECT_EQ(test::readAll(path), c.after) << c.before.toStdString();
    }
}

TEST(NormalizeLineEnds, AMissingFileIsNotMade)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("versions.txt"));
    EXPECT_FALSE(normalizeLineEnds(path));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(normalizeLineEnds(dir.path()));
}
