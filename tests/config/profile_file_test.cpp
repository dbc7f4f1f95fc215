/*
 * Exercises ProfileFile, a parser and editor of bracketed-section key=value text, through a
 * byte-level round trip. fromBytes parses, value, contains and hasSection answer lookups,
 * writeString and writeSection edit in place, and toBytes or save write the result back. Edits are
 * checked as whole output byte strings, so line endings, spacing and untouched lines are all part
 * of each expectation. The save tests use real files in a QTemporaryDir and check that a failed
 * write leaves the earlier file content as it was.
 */
#include "config/profile_file.h"
#include "config_test_env.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace veriz;
using veriz::test::FileSizeLimit;
using veriz::test::fixturePath;
using veriz::test::readAll;
using veriz::test::writeAll;

namespace {

// Builds a QString from a Latin-1 literal, so every section, key and value below can be written as
// a plain C string.
QString s(const char* text)
{
    return QString::fromLatin1(text);
}

} // namespace

TEST(ProfileFile, LooksUpTheFirstMatchWithoutRegardToCase)
{
    // 300 characters; the "long" case expects exactly MaxValueLength of them back.
    const QByteArray longValue(300, 'v');
    // The input mixes CR LF, LF and lone CR line ends, repeats key1 inside Alpha, and repeats the
    // Alpha section with different case, so each lookup rule below is reached by one line.
    const ProfileFile p
        = ProfileFile::fromBytes("[Alpha]\r\nKey1 = value one \r\nkey1=second\n[alpha]\nkey2=shadowed\r[Beta]\r"
                                 "name=\t x \t\rnoequals\r\nempty=\r\nlong="
            + longValue + "\r\n");
    // An absent expected value means the lookup must return nullopt, which differs from the empty
    // string that the "empty=" line must produce.
    struct Case {
        const char* section;
        const char* key;
        std::optional<QString> expected;
    } cases[] = {
        {"alpha", "KEY1", s("value one")},
        {"ALPHA", "key2", std::nullopt}, // only the first section of a name counts
        {"beta", "name", s("x")}, // lone CR ends lines; tabs are trimmed
        {"beta", "noequals", std::nullopt},
        {"beta", "empty", s("")},
        {"beta", "long", QString(ProfileFile::MaxValueLength, u'v')},
        {"gamma", "name", std::nullopt},
    };
    // Section and key are both matched without regard to case. For example, "alpha"/"KEY1" finds
    // "Key1 = value one " and returns the trimmed "value one", never the later "second".
    for (const Case& c : cases)
        EXPECT_EQ(p.value(s(c.section), s(c.key)), c.expected) << c.section << "/" << c.key;
    // readString returns the given default when the section does not exist.
    EXPECT_EQ(p.readString(s("gamma"), s("x"), s("fallback")).toStdString(), "fallback");
}

TEST(ProfileFile, FindsASectionInBytesAsTheWholeParseDoes)
{
    // Each input goes both to the byte scan hasSectionIn and to a full parse, and the two answers
    // must agree. The inputs cover spaces around the header, a leading UTF-8 mark, a missing
    // closing bracket, text before the bracket, a longer name and a commented-out header.
    const QByteArray cases[] = {
        "[zrvxconfig]\r\nships=on\r\n",
        "\xEF\xBB\xBF[ZRVXCONFIG]\nships=on\n",
        "ships=on\r  [ zrvxconfig ] \r",
        "ships on\n[zrvxconfig",
        "ships on\n[zrvxconfig]",
        "ships on\nx[zrvxconfig]\n",
        "[zrvxconfig2]\n[other]\n",
        "// [zrvxconfig]\nships 1\n",
        "",
    };
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.toStdString());
        EXPECT_EQ(ProfileFile::hasSectionIn(bytes, QStringLiteral("zrvxconfig")),
            ProfileFile::fromBytes(bytes).hasSection(QStringLiteral("zrvxconfig")));
    }
    // An unclosed header on the last line still counts, and the name is matched without regard to
    // case.
    EXPECT_TRUE(ProfileFile::hasSectionIn("ships on\n[zrvxconfig", QStringLiteral("Zrvxconfig")));
    // A header counts only at the start of a line; a character before the bracket hides it.
    EXPECT_FALSE(ProfileFile::hasSectionIn("ships on\nx[zrvxconfig]\n", QStringLiteral("zrvxconfig")));
}

TEST(ProfileFile, KeepsEveryByteOfAFileItDoesNotChange)
{
    const QByteArray bytes = readAll(fixturePath(s("cfg/section.cfg")));
    // Parsing and writing back with no edit must reproduce the fixture byte for byte.
    EXPECT_EQ(ProfileFile::fromBytes(bytes).toBytes(), bytes);
}

TEST(ProfileFile, ReadsNamesAndValuesAsLatin1)
{
    const QString file = fixturePath(s("cfg/section.cfg"));
    // The expected U+00E9 is what Latin-1 decoding of the file gives, matching the test's name.
    EXPECT_EQ(readIniString(s("other tool"), s("COLOUR"), QString(), file), QStringLiteral("bleu \u00e9"));
    EXPECT_EQ(readIniString(s("other tool"), s("size"), QString(), file).toStdString(), "12");
    // A missing file yields the default rather than an error.
    EXPECT_EQ(readIniString(s("zrvxconfig"), s("ships"), s("none"), file + s(".missing")).toStdString(), "none");
}

TEST(ProfileFile, PlacesEditsAsTheSystemProfileRoutinesDo)
{
    using Edit = std::function<void(ProfileFile&)>;
    // Wraps one writeString call as an Edit; passing nullopt as the value turns the call into
    // removal of the key.
    auto write = [](const char* section, const char* key, std::optional<const char*> value) -> Edit {
        return [=](ProfileFile& p) {
            p.writeString(s(section), s(key), value ? std::optional<QString>(s(*value)) : std::nullopt);
        };
    };
    // Each case parses before, applies edit and compares the full output with after, so line ends,
    // spacing and separators are all checked.
    struct Case {
        const char* what;
        QByteArray before;
        Edit edit;
        QByteArray after;
    } cases[] = {
        {"value replaced in place, spacing kept", "[s]\r\na = 1\r\nb=2\r\n", write("s", "A", "5"),
            "[s]\r\na = 5\r\nb=2\r\n"},
        {"same value leaves the line alone", "[s]\r\na = 1 \t\r\n", write("S", "a", "1"), "[s]\r\na = 1 \t\r\n"},
        {"new key after the section's last line, before the separator", "[s]\r\na=1\r\n;note\r\n\r\n[t]\r\nx=1\r\n",
            write("s", "b", "2"), "[s]\r\na=1\r\n;note\r\nb=2\r\n\r\n[t]\r\nx=1\r\n"},
        {"new key in a last section without a final line end", "[s]\na=1", write("s", "b", "2"), "[s]\na=1\nb=2\n"},
        {"new key in an empty section", "[s]\n[t]\n", write("s", "b", "2"), "[s]\nb=2\n[t]\n"},
        {"new lines end as the file's first line does", "x\n[s]\r\na=1", write("t", "x", "1"),
            "x\n[s]\r\na=1\n[t]\nx=1\n"},
        {"a new file's lines end in CR LF", "", write("t", "x", "1"), "[t]\r\nx=1\r\n"},
        {"a UTF-8 mark stays before the first line, which it is not part of", "\xEF\xBB\xBF[s]\r\na=1\r\n",
            write("S", "a", "2"), "\xEF\xBB\xBF[s]\r\na=2\r\n"},
        {"a file of one unended line gets CR LF", "[s]", write("s", "a", "1"), "[s]\r\na=1\r\n"},
        {"null value removes the key", "[s]\r\na=1\r\nb=2\r\n", write("s", "a", std::nullopt), "[s]\r\nb=2\r\n"},
        {"removing from a missing section creates nothing", "[s]\r\n", write("t", "a", std::nullopt), "[s]\r\n"},
        {"removing a missing key changes nothing", "[s]\r\na=1", write("s", "b", std::nullopt), "[s]\r\na=1"},
        {"section replaced whole, separator and other sections kept", "[s]\r\n;c\r\na=1\r\n\r\n[t]\r\nx=1\r\n",
            [](ProfileFile& p) {
                // writeSection replaces the section's whole body with these lines. The ";c"
                // comment is dropped, but the blank separator before [t] stays.
                p.writeSection(s("S"), {s("z=9"), s("y=8")});
            },
            "[s]\r\nz=9\r\ny=8\r\n\r\n[t]\r\nx=1\r\n"},
        {"replacing a missing section appends it", "[s]\na=1\n",
            [](ProfileFile& p) { p.writeSection(s("t"), {s("z=9")}); }, "[s]\na=1\n[t]\nz=9\n"},
    };
    for (const Case& c : cases) {
        ProfileFile p = ProfileFile::fromBytes(c.before);
        c.edit(p);
        EXPECT_EQ(p.toBytes().toStdString(), c.after.toStdString()) << c.what;
    }
}

TEST(ProfileFile, LookupsFollowEdits)
{
    ProfileFile p = ProfileFile::fromBytes("[s]\na=1\na=2\n\n");
    p.writeString(s("s"), s("a"), std::nullopt);
    EXPECT_EQ(p.value(s("s"), s("a")), s("2")); // the next line of that key now comes first
    // New keys go after the section's last line. Here that means after the remaining a and before
    // the blank line, and both must then be found by value.
    p.writeString(s("s"), s("b"), s("3"));
    p.writeString(s("s"), s("c"), s("4"));
    EXPECT_EQ(p.value(s("s"), s("b")), s("3"));
    EXPECT_EQ(p.value(s("s"), s("c")), s("4"));
    p.writeSection(s("s"), {s("d=5")});
    // writeSection drops every old key of the section, including the a left by the earlier
    // removal.
    EXPECT_FALSE(p.contains(s("s"), s("a")));
    EXPECT_EQ(p.value(s("s"), s("d")), s("5"));
    // The trailing blank line survives the rewrite, and the new line takes the file's LF ending.
    EXPECT_EQ(p.toBytes().toStdString(), "[s]\nd=5\n\n");
}

TEST(ProfileFile, SaveReplacesTheFileAndRefusesAReadOnlyOne)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(s("a.cfg"));
    writeAll(path, "[s]\r\na=1\r\n");
    ProfileFile p;
    // The file just written must load so that the later save replaces it.
    ASSERT_TRUE(p.load(path));
    p.writeString(s("s"), s("a"), s("2"));
    ASSERT_TRUE(p.save(path));
    EXPECT_EQ(readAll(path).toStdString(), "[s]\r\na=2\r\n");

    // Without owner write permission the next save must fail, fill in the error text, and leave
    // the last saved bytes in place.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    p.writeString(s("s"), s("a"), s("3"));
    QString error;
    EXPECT_FALSE(p.save(path, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readAll(path).toStdString(), "[s]\r\na=2\r\n");
}

TEST(ProfileFile, AWriteThatFailsPartWayLeavesTheOldFileWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(s("a.cfg"));
    const QByteArray old = "[s]\r\na=1\r\n";
    writeAll(path, old);
    ProfileFile p = ProfileFile::fromBytes(old);
    // A 4096-character value makes the output longer than the 1024 limit set below.
    p.writeString(s("s"), s("b"), QString(4096, u'x'));
    bool saved = true;
    {
        // The limit lives only inside this block, so it is gone before the file is read back.
        const FileSizeLimit limit(1024);
        saved = p.save(path);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(readAll(path), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{s("a.cfg")}); // no temporary file left
}

TEST(ProfileFile, SaveIntoAMissingFolderFails)
{
    QTemporaryDir dir;
    // save does not create a missing parent folder; it reports failure instead.
    EXPECT_FALSE(ProfileFile::fromBytes("[s]\r\n").save(dir.filePath(s("missing/a.cfg"))));
}
