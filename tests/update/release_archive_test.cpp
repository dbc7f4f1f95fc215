/*
 * Checks the pure naming helpers of the update code: how a hexadecimal-looking version code
 * becomes a display name, how stable and alpha/beta version texts shrink to archive stems, and how
 * releaseArchive combines the product, the build, a versions profile and a site into a download
 * URL, a local path in the working folder and a release code. Each test walks a table of inputs
 * and expected strings and streams the input into the failure message, so a broken row names
 * itself.
 */
#include "config/profile_file.h"
#include "update/release_archive.h"
#include "update/version_id_name.h"

#include <gtest/gtest.h>

using namespace veriz;

TEST(VersionIdName, NamesAlphaBetaAndNightlyBuilds)
{
    // Rows with an empty expected name are codes that versionIdName turns down: here a
    // three-character code and one whose tail has letters outside hexadecimal.
    const std::pair<const char*, const char*> cases[] = {
        {"20602233", "ZRVPatch 20.6 nightly rev 2233"},
        {"206A0032", "ZRVPatch 20.6.1 a/b 5"},
        {"02600000", "ZRVPatch 2.6 a/b 0"},
        {"206003E8", "ZRVPatch 20.6 a/b 100"}, // 1000: a tenth is not above 100
        {"206003F1", "ZRVPatch 20.6 a/b 100"},
        {"206003F2", "ZRVPatch 20.6 nightly rev 3"}, // 1010; the leading digits of "03F2"
        {"2060ABCD", "ZRVPatch 20.6 nightly rev 0"},
        {"26a0", "ZRVPatch 26.a nightly rev 26"}, // the tail is the whole code
        {"206", ""},
        {"2060XYZW", ""},
    };
    for (const auto& [code, name] : cases)
        EXPECT_EQ(versionIdName(QString::fromLatin1(code)).toStdString(), name) << code;
}

TEST(ReleaseArchive, StemsComeFromTheVersionTexts)
{
    // Stems drop blanks, dots and the word ZRVPatch in any case, and turn the first "rev" into
    // "r". The third row shows this is a plain text replacement: "revision" loses its "ev" and
    // becomes "rision".
    const std::pair<const char*, const char*> stable[] = {
        {"2.0 rev 1", "20r1"}, {"ZRVPatch 2.6 REV 3", "26r3"},
        {"zrvpatch 2.6 revision 3", "26rision3"}, // only the first "rev" is shortened
    };
    for (const auto& [version, stem] : stable)
        EXPECT_EQ(stableArchiveStem(QString::fromLatin1(version)).toStdString(), stem) << version;
    // Alpha stems shorten "alpha " and "beta " (with the blank after them) to one letter and "rev"
    // to "r", then drop blanks and dots. For example, "2.6 Beta 2 rev 40" gives "26b2r40".
    const std::pair<const char*, const char*> alpha[] = {
        {"2.6 alpha 5", "26a5"}, {"2.6 Beta 2 rev 40", "26b2r40"},
        {"2.6 alpha", "26alpha"}, // without a blank after it the word stays
    };
    for (const auto& [version, stem] : alpha)
        EXPECT_EQ(alphaArchiveStem(QString::fromLatin1(version)).toStdString(), stem) << version;
}

TEST(ReleaseArchive, NamesFollowTheBuildAndTheVersionsFile)
{
    // The profile has only an alpha/beta section. The stable row therefore finds no file name or
    // code and gets "---" for both, and with no stable version set its local file is just ".zip".
    const ProfileFile versions = ProfileFile::fromBytes("[ZRVP Alpha-Beta]\r\nwinfilename=ab-win.zip\r\n"
                                                        "dosfilename=ab-dos.zip\r\ncode=2607\r\n");
    ReleaseInfo releases;
    releases.alphaVersion = QStringLiteral("2.6 beta 2");
    releases.nightlyVersion = QStringLiteral("2.6-r2233");
    releases.nightlyFolderUrl = QStringLiteral("http://nightly.test/2.6-r2233/");
    const QString site = QStringLiteral("http://download.test/zrvp");
    const QString work = QStringLiteral("/work/");

    struct Case {
        UpdateProduct product;
        PatchBuild build;
        const char* url;
        const char* local;
        const char* code;
    };
    // Both alpha/beta builds share one local name built from the alpha version stem. Nightly names
    // come from the nightly version and folder URL, with "win32" or "dos" as the build suffix, and
    // they carry no release code.
    const Case cases[] = {
        {UpdateProduct::AlphaBeta, PatchBuild::Windows, "http://download.test/zrvp/ab-win.zip", "/work/26b2.zip",
            "2607"},
        {UpdateProduct::AlphaBeta, PatchBuild::Dos, "http://download.test/zrvp/ab-dos.zip", "/work/26b2.zip", "2607"},
        {UpdateProduct::Stable, PatchBuild::Windows, "http://download.test/zrvp/---", "/work/.zip", "---"},
        {UpdateProduct::Nightly, PatchBuild::Windows,
            "http://nightly.test/2.6-r2233/ZRVPatch-nightly-2.6-r2233-win32.zip", "/work/2.6-r2233-win32.zip", ""},
        {UpdateProduct::Nightly, PatchBuild::Dos, "http://nightly.test/2.6-r2233/ZRVPatch-nightly-2.6-r2233-dos.zip",
            "/work/2.6-r2233-dos.zip", ""},
    };
    for (const Case& c : cases) {
        const ReleaseArchive archive = releaseArchive(c.product, releases, versions, c.build, site, work);
        EXPECT_EQ(archive.url.toString().toStdString(), c.url);
        EXPECT_EQ(archive.localPath.toStdString(), c.local);
        EXPECT_EQ(archive.releaseCode.toStdString(), c.code);
    }
}
