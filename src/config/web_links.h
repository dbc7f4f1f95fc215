#pragma once

#include <QString>
#include <QUrl>

namespace veriz {

class SettingsStore;

// The sites the program links to. Each host has a built-in default and can be
// overridden by the settings key "Host" + name (for example "HostPatchHome"),
// so tests and mirrors can point them elsewhere.
enum class WebSite {
    ProgramSite, // the program's own pages and update service
    PatchHome, // patch project home (USA)
    PatchDownloads, // the patch project's download site: versions file, release archives
    PatchNightly, // the patch project's nightly builds
    PatchUk,
    PatchDk,
    PatchWiki,
    FanSite, // a fan site with patch and tool pages
    Forum, // game community forum
    GrfCatalogue,
    NewGraphics,
    OtherGame, // the other game's site
};

// The base URL ("scheme://host[:port]") of a site.
QString siteBase(const SettingsStore& store, WebSite site);

// A page of a site: base + path (+ query), built by QUrl so query values are encoded.
QUrl siteUrl(const SettingsStore& store, WebSite site, const QString& path);

// The pages the menus and link labels open.
enum class WebLink {
    ProgramPage, // the program's own page, tagged with its version
    PatchHome,
    PatchUk,
    PatchDk,
    PatchManual,
    PatchAlpha,
    PatchPrevious,
    PatchWiki,
    FanSitePatch,
    FanSiteTool,
    Forums,
    GrfCatalogue,
    GameDownload, // forum thread on where to get the game
    GrfCodec,
    GraphicSets,
    UrbanRenewal,
    NewGraphics,
    OtherGameManager,
    OtherGameFeatures,
};

QUrl webLinkUrl(const SettingsStore& store, WebLink link);

// The program's own page, tagged with the program version.
QUrl programSiteUrl(const SettingsStore& store, int major, int minor, int revision);

} // namespace veriz
