/*
 * Checks the pieces behind download progress: which byte counts get a progress text, and how
 * ChunkCounter reaches those counts whatever the piece sizes. It also checks how the text rounds
 * kilobytes and percent, which lines UpdateLog keeps, and that every language's 404 text contains
 * "404" exactly once. Each test walks a table of cases and names the input in any failure message.
 */
#include "i18n/language.h"
#include "i18n/text_table.h"
#include "update/download_progress.h"
#include "update/update_log.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace veriz;

// Points are multiples of 1024 strictly below the size. 2049 bytes gives 1024 and 2048, while
// exactly 2048 gives only 1024, because the last chunk ends the download instead.
TEST(ProgressPoints, AProgressTextFollowsEveryFullChunkBeforeTheLast)
{
    struct Case {
        qint64 size;
        QList<qint64> points;
    };
    const Case cases[] = {
        {0, {}},
        {1, {}},
        {1024, {}},
        {1025, {1024}},
        {2048, {1024}},
        {2049, {1024, 2048}},
        {5000, {1024, 2048, 3072, 4096}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(progressPoints(c.size), c.points) << c.size;
}

TEST(ChunkCounter, ReachesThePointsOfTheWholeBodyHoweverItArrives)
{
    struct Case {
        qint64 size;
        QList<qint64> pieces;
    };
    const Case cases[] = {
        {1024, {1024}},
        {1025, {1025}},
        {1025, {1024, 1}},
        {1025, {1, 1023, 1}},
        {4097, {4097}},
        {4097, {3000, 1000, 96, 1}},
        {4096, {1, 2047, 2048}},
        {10000, {100, 900, 24, 1, 8974, 1}},
    };
    for (const Case& c : cases) {
        for (const bool lengthKnown : {true, false}) {
            // Each split runs twice, with the length given and with 0 as an unknown length. Both
            // runs must show the points of the whole size. For example, 1025 sent as 1, 1023, 1
            // shows 1024 once.
            ChunkCounter counter(lengthKnown ? c.size : 0);
            QList<qint64> shown;
            for (const qint64 piece : c.pieces)
                shown += counter.arrived(piece);
            EXPECT_EQ(shown, progressPoints(c.size)) << c.size << (lengthKnown ? " with" : " without") << " length";
        }
    }
}

TEST(ChunkCounter, AKnownLengthShowsAPointAsSoonAsItArrives)
{
    // Without the length, 1024 bytes could be the whole body.
    ChunkCounter known(3000);
    EXPECT_EQ(known.arrived(1024), QList<qint64>{1024});
    ChunkCounter unknown;
    EXPECT_TRUE(unknown.arrived(1024).isEmpty());
    // Once a byte past 1024 arrives, 1024 can no longer be the end, so its point is shown then.
    EXPECT_EQ(unknown.arrived(1), QList<qint64>{1024});
}

// Percent is rounded down: 1024 of 1025 bytes is 99%, and 12 of 300 KB is 4%. A total of 0 drops
// both the total and the percent.
TEST(ProgressText, SaysWholeKilobytesAndPercentRoundedDown)
{
    LanguageState lang;
    loadLanguageTexts(lang, TextTable::builtIn());
    struct Case {
        qint64 received;
        qint64 total;
        const char* text;
    };
    const Case cases[] = {
        {12 * 1024, 300 * 1024, "12 KB downloaded, 300 KB total  (4%)"},
        {1024, 1025, "1 KB downloaded, 1 KB total  (99%)"},
        {2048, 2048, "2 KB downloaded, 2 KB total  (100%)"},
        {1024, 10 * 1024 * 1024, "1 KB downloaded, 10240 KB total  (0%)"},
        {5 * 1024, 0, "5 KB downloaded"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(progressText(c.received, c.total, lang).toStdString(), c.text);
    EXPECT_EQ(httpErrorText(404, lang), lang.uiText(Text::Error404Downloading));
    // Any other status gets a text carrying its own number, here 403.
    EXPECT_EQ(httpErrorText(403, lang).toStdString(), "Error 403 downloading file.");
}

TEST(UpdateLog, KeepsLinesOfFourCharactersOrMoreAsTheyCame)
{
    struct Case {
        const char* text;
        bool kept;
    };
    // The cases show that surrounding spaces do not count towards the four characters but a tab
    // does: "   abc   " is dropped and "\tabc" is kept. A kept line is stored unchanged, spaces
    // included.
    const Case cases[] = {
        {"", false},
        {"abc", false},
        {"   abc   ", false},
        {"abcd", true},
        {"  abcd ", true},
        {"\tab", false},
        {"\tabc", true},
        {"Done.", true},
    };
    UpdateLog log;
    QSignalSpy added(&log, &UpdateLog::lineAdded);
    QStringList expected;
    for (const Case& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(log.add(text), c.kept) << c.text;
        if (c.kept)
            expected.append(text);
    }
    EXPECT_EQ(log.lines(), expected);
    ASSERT_EQ(added.size(), expected.size());
    // lineAdded fires once per kept line and carries that line.
    EXPECT_EQ(added.constLast().at(0).toString(), expected.constLast());
    // clear empties both the line list and lastLine.
    log.clear();
    EXPECT_TRUE(log.lines().isEmpty());
    EXPECT_TRUE(log.lastLine().isEmpty());
}

TEST(HttpErrorText, EveryLanguageNamesTheStatusWhereItsTextSays404)
{
    // The text of a 404 is the pattern for every other status.
    const TextTable& table = TextTable::builtIn();
    for (int language = 0; language < LanguageState::LanguageCount; ++language) {
        // Text ids are numbered per language in blocks of 1000, so language n's 404 text sits at
        // n*1000 plus the enum value.
        const int id = language * 1000 + static_cast<int>(Text::Error404Downloading);
        const std::optional<QString> text = table.lookup(id);
        ASSERT_TRUE(text.has_value()) << id;
        EXPECT_EQ(text->count(QStringLiteral("404")), 1) << id;
    }
}
