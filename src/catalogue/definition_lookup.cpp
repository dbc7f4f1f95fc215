#include "definition_lookup.h"

#include "definition_document.h"

#include <algorithm>

namespace veriz {

namespace {

// Modification times come from a coarse clock (a few milliseconds on most
// file systems); file systems that keep whole seconds only (FAT keeps two)
// are told by a time without a fraction of a second.
constexpr qint64 NsPerSecond = 1'000'000'000;
constexpr qint64 FineGranularityNs = 100'000'000;
constexpr qint64 CoarseGranularityNs = 2'000'000'000;

// Whether any rewrite after `readAt` must have moved the file's times away
// from those in `stamp`, so that the stamp alone tells a change.
bool settled(const FileStamp& stamp, qint64 readAt)
{
    const qint64 granularity = (stamp.modified % NsPerSecond != 0) ? FineGranularityNs : CoarseGranularityNs;
    return readAt >= std::max(stamp.modified, stamp.changed) + granularity;
}

} // namespace

void DefinitionLookup::refresh(const QString& path)
{
    const qint64 now = nowNanoseconds();
    const FileStamp stamp = m_stampOf(path);
    const bool samePath = m_loaded && path == m_path;
    if (samePath && stamp == m_stamp && (!stamp.exists || settled(stamp, m_readAt)))
        return;
    if (!stamp.exists) {
        m_path = path;
        m_loaded = true;
        m_stamp = stamp;
        m_bytes.clear();
        m_byName.clear();
        m_doc.reset();
        return;
    }
    QByteArray bytes = readDefinitionBytes(path).value_or(QByteArray());
    if (samePath && m_stamp.exists && bytes == m_bytes) {
        // Touched, or rewritten with the same text: nothing to parse.
        m_stamp = stamp;
        m_readAt = now;
        return;
    }
    load(path, stamp, std::move(bytes), now);
}

void DefinitionLookup::load(const QString& path, const FileStamp& stamp, QByteArray bytes, qint64 readAt)
{
    m_path = path;
    m_loaded = true;
    m_stamp = stamp;
    m_readAt = readAt;
    m_bytes = std::move(bytes);
    m_byName.clear();
    m_doc.reset();
    ++m_parses;
    if (!parseDefinition(m_bytes, m_doc)) {
        m_doc.reset();
        return;
    }
    // Every element with a name counts, in document order; the first wins.
    forEachElement(m_doc, [this](const pugi::xml_node& n) {
        if (const pugi::xml_attribute a = n.attribute("name")) {
            const QString key = xmlText(a.value()).toCaseFolded();
            if (!m_byName.contains(key))
                m_byName.insert(key, n);
        }
    });
}

pugi::xml_node DefinitionLookup::element(const QString& path, const QString& switchName)
{
    refresh(path);
    return m_byName.value(switchName.toCaseFolded());
}

std::optional<QString> DefinitionLookup::attribute(
    const QString& path, const QString& switchName, const QString& attribute)
{
    const pugi::xml_node node = element(path, switchName);
    if (!node)
        return std::nullopt;
    return attributeText(node, attribute.toUtf8().constData());
}

quint8 getDefaultState(DefinitionLookup& lookup, const QString& definitions, const QString& name)
{
    return lookup.attribute(definitions, name, QStringLiteral("defstate")) == QLatin1String("on") ? 1 : 0;
}

QString getDefaultValue(DefinitionLookup& lookup, const QString& definitions, const QString& name)
{
    return lookup.attribute(definitions, name, QStringLiteral("default")).value_or(QString());
}

QString getSwitchAttribute(
    DefinitionLookup& lookup, const QString& definitions, const QString& name, const QString& attribute)
{
    return lookup.attribute(definitions, name, attribute).value_or(QString());
}

} // namespace veriz
