#pragma once

#include "file_stamp.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <functional>
#include <optional>
#include <pugixml.hpp>

namespace veriz {

// Attribute look-ups on the definition file by switch name. Every look-up
// sees the file as it is on disk at that moment, but an unchanged file is
// parsed only once: the parsed document and a name index are kept together
// with the file's size and times, and where a same-size rewrite could hide
// inside the file system's timestamp granularity the bytes are read again
// and compared before anything is parsed. Owned by whoever restores defaults.
class DefinitionLookup {
public:
    using StampFunction = std::function<FileStamp(const QString&)>;

    // `stampOf` tells how the file looks on disk (tests stand in for a file
    // system here).
    explicit DefinitionLookup(StampFunction stampOf = fileStampOf)
        : m_stampOf(std::move(stampOf))
    {
    }

    // The text of `attribute` on the first element, in document order, whose
    // `name` equals `switchName` without regard to case; nothing when the
    // file cannot be parsed or the element or the attribute is missing.
    std::optional<QString> attribute(const QString& path, const QString& switchName, const QString& attribute);

    // That element itself, a null node when there is none. Valid until the
    // next look-up.
    pugi::xml_node element(const QString& path, const QString& switchName);

    // How often a definition file has been parsed.
    int parseCount() const { return m_parses; }

private:
    void refresh(const QString& path);
    void load(const QString& path, const FileStamp& stamp, QByteArray bytes, qint64 readAt);

    StampFunction m_stampOf;
    QString m_path;
    bool m_loaded = false;
    FileStamp m_stamp;
    qint64 m_readAt = 0; // when the kept bytes were last known to match the file (ns)
    QByteArray m_bytes;
    pugi::xml_document m_doc;
    QHash<QString, pugi::xml_node> m_byName; // case-folded name -> first element
    int m_parses = 0;
};

// 1 when the switch's `defstate` is exactly "on", else 0.
// Each reads the definition file `definitions`.
quint8 getDefaultState(DefinitionLookup& lookup, const QString& definitions, const QString& name);
// The switch's `default` text, or an empty text.
QString getDefaultValue(DefinitionLookup& lookup, const QString& definitions, const QString& name);
// Any attribute of the switch (the help link uses "manpage"), or an empty text.
QString getSwitchAttribute(
    DefinitionLookup& lookup, const QString& definitions, const QString& name, const QString& attribute);

} // namespace veriz
