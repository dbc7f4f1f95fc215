/*
 * Tests unzipArchive, which extracts a ZIP archive into one folder and reports what it wrote, what
 * it skipped and why it failed. makeArchive builds each test archive with libzip and stores
 * entries uncompressed, so a test can locate and alter their bytes. filesIn lists the target
 * folder sorted, with hidden and system entries and subfolders included, so stray output shows up.
 * The tests cover flattened paths, skipped folders, dot names, links and empty names, a file that
 * is no archive, and a checksum failure partway through.
 */
#include "support/test_files.h"
#include "update/unzip.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zip.h>

using namespace veriz;
using namespace veriz::test;

namespace {

// One archive entry: a file with content, a folder whose name ends in '/', or a link whose content
// is its target path.
struct Entry {
    enum Type {
        File,
        Folder,
        Link
    };
    QByteArray name;
    QByteArray content; // a link's target
    Type type = File;
};

// Writes a ZIP archive with libzip, its files stored as they are so a test
// can find their bytes in the archive.
void makeArchive(const QString& path, const std::vector<Entry>& entries)
{
    int code = 0;
    // ZIP_TRUNCATE empties an existing file, so each call starts a fresh archive.
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    // An ASSERT in a void helper only returns from the helper; the calling test goes on.
    ASSERT_NE(archive, nullptr) << code;
    for (const Entry& e : entries) {
        zip_int64_t index = -1;
        if (e.type == Entry::Folder) {
            index = zip_dir_add(archive, e.name.constData(), ZIP_FL_ENC_UTF_8);
        } else {
            // libzip copies the bytes when the archive is closed; `entries` outlives that.
            zip_source_t* source
                = zip_source_buffer(archive, e.content.constData(), static_cast<zip_uint64_t>(e.content.size()), 0);
            // ZIP_FL_OVERWRITE replaces an entry already added under the same name instead of
            // failing.
            index = zip_file_add(archive, e.name.constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
            // When zip_file_add fails, the source still belongs to the caller and is freed here;
            // once added, the archive owns it.
            if (index < 0)
                zip_source_free(source);
            else
                zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
        }
        ASSERT_GE(index, 0) << e.name.constData() << ": " << zip_strerror(archive);
        // The upper 16 bits of the external attributes hold a Unix file mode. 0120777 marks a
        // symbolic link with all permissions, so the entry is a link, not a plain file.
        if (e.type == Entry::Link)
            zip_file_set_external_attributes(
                archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX, 0120777u << 16);
    }
    // The archive is written only at close, so a nonzero result means no usable archive.
    ASSERT_EQ(zip_close(archive), 0) << zip_strerror(archive);
}

QStringList filesIn(const QString& folder)
{
    // Dirs is included so that any subfolder the extraction creates would appear in the list.
    QStringList names
        = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::Dirs | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

} // namespace

TEST(UnzipArchive, EveryFileLandsFlatInTheFolderAndNothingElseDoes)
{
    QTemporaryDir dir;
    const QString archivePath = dir.filePath(QStringLiteral("release.zip"));
    const QString folder = dir.filePath(QStringLiteral("game"));
    writeAll(folder + QStringLiteral("/zrvpatch.exe"), "the old patch");
    // Names with folders or a leading "../" or "..\" land flat under their last part. Folder
    // entries, ".", "..", "sub/.." and the link are skipped, and zrvpatch.exe replaces the old
    // file.
    const std::vector<Entry> entries = {
        {"zrvpatch.exe", "the new patch"},
        {"docs/", {}, Entry::Folder},
        {"docs/manual/readme.txt", "read me"},
        {"../evil.txt", "outside"},
        {"..\\evil2.txt", "outside too"},
        {"newgrf/", {}, Entry::Folder},
        {".", "dot"},
        {"..", "dot dot"},
        {"sub/..", "dot dot below"},
        {"shortcut.txt", "/etc/passwd", Entry::Link},
    };
    makeArchive(archivePath, entries);

    const UnzipResult result = unzipArchive(archivePath, folder);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    // Both lists keep the order of the entries in the archive.
    EXPECT_EQ(result.written,
        (QStringList{QStringLiteral("zrvpatch.exe"), QStringLiteral("readme.txt"), QStringLiteral("evil.txt"),
            QStringLiteral("evil2.txt")}));
    EXPECT_EQ(result.skipped,
        (QStringList{QStringLiteral("docs/"), QStringLiteral("newgrf/"), QStringLiteral("."), QStringLiteral(".."),
            QStringLiteral("sub/.."), QStringLiteral("shortcut.txt")}));
    EXPECT_EQ(filesIn(folder),
        (QStringList{QStringLiteral("evil.txt"), QStringLiteral("evil2.txt"), QStringLiteral("readme.txt"),
            QStringLiteral("zrvpatch.exe")}));
    EXPECT_EQ(readAll(folder + QStringLiteral("/zrvpatch.exe")), "the new patch");
    EXPECT_EQ(readAll(folder + QStringLiteral("/readme.txt")), "read me");
    EXPECT_EQ(readAll(folder + QStringLiteral("/evil.txt")), "outside");
    // Nothing is written next to the target folder.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("evil.txt"))));
}

TEST(UnzipArchive, AnEntryWithAnEmptyNameIsSkipped)
{
    QTemporaryDir dir;
    const QString archivePath = dir.filePath(QStringLiteral("release.zip"));
    // The placeholder is entry 0, which the rename below gives an empty name.
    makeArchive(archivePath, {{"placeholder", "nameless"}, {"kept.txt", "kept"}});
    // libzip refuses to add an empty name, so the archive gets one by renaming.
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(archivePath).constData(), 0, &code);
    ASSERT_NE(archive, nullptr);
    ASSERT_EQ(zip_file_rename(archive, 0, "", 0), 0) << zip_strerror(archive);
    ASSERT_EQ(zip_close(archive), 0);

    const QString folder = dir.filePath(QStringLiteral("game"));
    const UnzipResult result = unzipArchive(archivePath, folder);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.written, QStringList{QStringLiteral("kept.txt")});
    // The skipped list records the empty name itself.
    EXPECT_EQ(result.skipped, QStringList{QString()});
    EXPECT_EQ(filesIn(folder), QStringList{QStringLiteral("kept.txt")});
}

TEST(UnzipArchive, AFileThatIsNoArchiveFailsWithAReason)
{
    QTemporaryDir dir;
    const QString notZip = dir.filePath(QStringLiteral("release.zip"));
    writeAll(notZip, "<html>the server's error page</html>");
    const QString folder = dir.filePath(QStringLiteral("game"));
    // A file that is no ZIP and a path that does not exist both fail with a message starting with
    // the path, and neither leaves anything in the folder.
    for (const QString& path : {notZip, dir.filePath(QStringLiteral("missing.zip"))}) {
        const UnzipResult result = unzipArchive(path, folder);
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.error.startsWith(path)) << result.error.toStdString();
        EXPECT_TRUE(result.written.isEmpty());
    }
    EXPECT_TRUE(filesIn(folder).isEmpty());
}

TEST(UnzipArchive, AnEntryThatCannotBeReadLeavesNoHalfFile)
{
    QTemporaryDir dir;
    const QString archivePath = dir.filePath(QStringLiteral("release.zip"));
    const QByteArray content(200000, 'x');
    makeArchive(archivePath, {{"first.txt", "first"}, {"zrvpatch.exe", content}, {"last.txt", "last"}});
    // A damaged download: the stored bytes no longer match their checksum.
    QByteArray bytes = readAll(archivePath);
    // Stored uncompressed, the content appears verbatim in the archive. Changing its last byte
    // breaks only the checksum, not the archive structure.
    const qsizetype at = bytes.indexOf(content);
    ASSERT_GE(at, 0);
    bytes[at + content.size() - 1] = 'y';
    writeAll(archivePath, bytes);

    const QString folder = dir.filePath(QStringLiteral("game"));
    writeAll(folder + QStringLiteral("/zrvpatch.exe"), "the old patch");
    const UnzipResult result = unzipArchive(archivePath, folder);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
    // Extraction stops at the bad entry: first.txt is written and last.txt is never reached.
    EXPECT_EQ(result.written, QStringList{QStringLiteral("first.txt")});
    // Only these two names exist, so the bad entry left no partial file beside the old one, and
    // the old one's content is unchanged.
    EXPECT_EQ(filesIn(folder), (QStringList{QStringLiteral("first.txt"), QStringLiteral("zrvpatch.exe")}));
    EXPECT_EQ(readAll(folder + QStringLiteral("/zrvpatch.exe")), "the old patch");
}
