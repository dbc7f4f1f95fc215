/*
 * Marks the document modified on every user edit of the switch table or GRF list, and emits
 * modifiedChanged only when the flag actually flips.
 */
#include "config_document.h"

namespace veriz {

ConfigDocument::ConfigDocument(QObject* parent)
    : QObject(parent)
{
    connect(&switches, &SwitchTable::edited, this, [this] { setModified(true); });
    connect(&grfList, &GrfListModel::edited, this, [this] { setModified(true); });
}

void ConfigDocument::setModified(bool modified)
{
    if (m_modified == modified)
        return;
    m_modified = modified;
    Q_EMIT modifiedChanged(modified);
}

QString ConfigDocument::patchVersionShown() const
{
    // The placeholder is only shown; saves keep writing patchVersionText.
    return detecting ? QStringLiteral("quering...") : patchVersionText;
}

} // namespace veriz
