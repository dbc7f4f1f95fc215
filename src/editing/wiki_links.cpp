/*
 * Builds links into the patch wiki: a switch's manual page when one is named, otherwise a wiki
 * search on the switch name. Each link is the site's base address with the given path, plus a
 * query made by the local helper, which percent-encodes every value.
 */
#include "wiki_links.h"

#include "config/web_links.h"

#include <initializer_list>
#include <utility>

namespace veriz {

namespace {

// Values go in fully encoded, so a name holding "&", "+" or "#" stays one value.
QUrl wikiUrl(const SettingsStore& store, const QString& path, std::initializer_list<std::pair<QString, QString>> query)
{
    QUrl url = siteUrl(store, WebSite::PatchWiki, path);
    QString encoded;
    for (const auto& [key, value] : query) {
        if (!encoded.isEmpty())
            encoded += u'&';
        // Only the value is encoded, so keys must already be URL-safe; a value "a&b" goes in as
        // "a%26b" and stays one value.
        encoded += key + u'=' + QString::fromLatin1(QUrl::toPercentEncoding(value));
    }
    url.setQuery(encoded, QUrl::StrictMode);
    return url;
}

} // namespace

QUrl onlineInfoUrl(const SettingsStore& store, const QString& switchName, const QString& manpage)
{
    if (manpage.isEmpty())
        return wikiUrl(store, QStringLiteral("/tiki-searchresults.php"),
            {{QStringLiteral("highlight"), switchName}, {QStringLiteral("where"), QStringLiteral("wikis")}});
    return wikiUrl(store, QStringLiteral("/tiki-index.php"), {{QStringLiteral("page"), manpage}});
}

QUrl bitSwitchInfoUrl(const SettingsStore& store, const QString& switchName)
{
    return wikiUrl(store, QStringLiteral("/tiki-searchresults.php"),
        {{QStringLiteral("words"), switchName}, {QStringLiteral("where"), QStringLiteral("pages")}});
}

} // namespace veriz
