/*
 * Builds links to outside sites. Each WebSite has a settings key and a built-in base; siteBase
 * reads the key with that base as fallback and strips trailing slashes, siteUrl adds a path and
 * splits off any query, and webLinkUrl maps each WebLink to a site and a path through its own
 * table. The program page alone goes through programSiteUrl, which sets three query items, the
 * last made from the version numbers.
 */
#include "web_links.h"

#include "config/settings_store.h"
#include "platform/program_identity.h"

#include <QUrlQuery>

namespace veriz {

namespace {

struct SiteDefault {
    WebSite site;
    const char* key;
    const char* base;
};

// Searched one row at a time by site, so row order does not matter; a site without a row gets an
// empty base.
constexpr SiteDefault defaults[] = {
    {WebSite::ProgramSite, "HostProgramSite", "https://www.brevik-solutions.example"},
    {WebSite::PatchHome, "HostPatchHome", "https://zrvpatch.example"},
    {WebSite::PatchDownloads, "HostPatchDownloads", "https://zrvpatch.example/download"},
    {WebSite::PatchNightly, "HostPatchNightly", "https://nightly.zrvpatch.example"},
    {WebSite::PatchUk, "HostPatchUk", "https://uk.zrvpatch.example"},
    {WebSite::PatchDk, "HostPatchDk", "https://dk.zrvpatch.example"},
    {WebSite::PatchWiki, "HostPatchWiki", "https://wiki.zrvpatch.example"},
    {WebSite::FanSite, "HostFanSite", "https://zrv-station.example"},
    {WebSite::Forum, "HostForum", "https://forum.zarvella.example"},
    {WebSite::GrfCatalogue, "HostGrfCatalogue", "https://grfcrawler.example"},
    {WebSite::NewGraphics, "HostNewGraphics", "https://newgraphics.example"},
    {WebSite::OtherGame, "HostOtherGame", "https://www.openzrv.example"},
};

} // namespace

QString siteBase(const SettingsStore& store, WebSite site)
{
    for (const SiteDefault& d : defaults)
        if (d.site == site) {
            // A stored value replaces the built-in base as it stands, including a stored empty
            // text.
            QString base = store.get(QString::fromLatin1(d.key), QString::fromLatin1(d.base));
            // Strips every trailing slash so that a path starting with '/' joins with one slash: a
            // base ending "x//" becomes one ending "x".
            while (base.endsWith(u'/'))
                base.chop(1);
            return base;
        }
    return {};
}

QUrl siteUrl(const SettingsStore& store, WebSite site, const QString& path)
{
    // Any path the base itself carries, such as one in an override, is kept and the page path is
    // appended to it.
    QUrl url(siteBase(store, site));
    // Splits at the first '?': "/viewtopic.php?t=3407" gives path "/viewtopic.php" and query
    // "t=3407"; the query is set on its own because setPath does not take a '?' as the start of a
    // query.
    const qsizetype q = path.indexOf(u'?');
    url.setPath(url.path() + (q < 0 ? path : path.left(q)));
    if (q >= 0)
        url.setQuery(QUrlQuery(path.mid(q + 1)));
    return url;
}

QUrl programSiteUrl(const SettingsStore& store, int major, int minor, int revision)
{
    QUrl url = siteUrl(store, WebSite::ProgramSite, QStringLiteral("/dida-configurator/"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("utm_source"), QStringLiteral("zrvxc"));
    query.addQueryItem(QStringLiteral("utm_medium"), QStringLiteral("app"));
    // The three numbers are joined without a separator: 1, 2 and 3 give "123".
    query.addQueryItem(QStringLiteral("utm_campaign"), QStringLiteral("%1%2%3").arg(major).arg(minor).arg(revision));
    // Replaces any query siteUrl set; the path used here has none.
    url.setQuery(query);
    return url;
}

} // namespace veriz

namespace veriz {

QUrl webLinkUrl(const SettingsStore& store, WebLink link)
{
    struct Page {
        WebLink link;
        WebSite site;
        const char* path;
    };
    // Several links share a site; every path starts with '/' because siteBase leaves the base
    // without a trailing slash.
    static constexpr Page pages[] = {
        {WebLink::PatchHome, WebSite::PatchHome, "/"},
        {WebLink::PatchUk, WebSite::PatchUk, "/"},
        {WebLink::PatchDk, WebSite::PatchDk, "/"},
        {WebLink::PatchManual, WebSite::PatchHome, "/doc.html"},
        {WebLink::PatchAlpha, WebSite::PatchHome, "/src/"},
        {WebLink::PatchPrevious, WebSite::PatchHome, "/src/old/"},
        {WebLink::PatchWiki, WebSite::PatchWiki, "/"},
        {WebLink::FanSitePatch, WebSite::FanSite, "/zrvpatch/"},
        {WebLink::FanSiteTool, WebSite::FanSite, "/zrvalter/"},
        {WebLink::Forums, WebSite::Forum, "/"},
        {WebLink::GrfCatalogue, WebSite::GrfCatalogue, "/"},
        {WebLink::GameDownload, WebSite::Forum, "/viewtopic.php?t=3407"},
        {WebLink::GrfCodec, WebSite::PatchHome, "/grfcodec/"},
        {WebLink::GraphicSets, WebSite::PatchHome, "/newgrf.html"},
        {WebLink::UrbanRenewal, WebSite::NewGraphics, "/zrvur/zrvur.htm"},
        {WebLink::NewGraphics, WebSite::NewGraphics, "/zrv"},
        {WebLink::OtherGameManager, WebSite::ProgramSite, "/openzrv-manager/"},
        {WebLink::OtherGameFeatures, WebSite::OtherGame, "/en/about"},
    };
    // The program page is the only link not in the table, since its query carries the running
    // program's version.
    if (link == WebLink::ProgramPage)
        return programSiteUrl(store, programVersionMajor(), programVersionMinor(), programVersionRevision());
    for (const Page& p : pages)
        if (p.link == link)
            return siteUrl(store, p.site, QString::fromLatin1(p.path));
    // Reached for a link with no row: the caller gets an empty, invalid QUrl.
    return {};
}

} // namespace veriz
