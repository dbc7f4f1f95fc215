#pragma once

#include "grf_file_reader.h"

#include <QByteArray>
#include <QString>

namespace veriz {

// A GRF ID as VERIZ shows it: its bytes in file order as upper-case hexadecimal digits.
QString grfIdText(const QByteArray& grfId);

// What veriz-grfinfo prints for a GRF file it has read. First a header of
// facts about the file (none of its lines mentions Action 8 or the GRF ID);
// then, when the file has an Action 8, a line with "Action 8", "GRF ID "
// followed by the ID and "Version " followed by the version byte in decimal,
// the set's name from column 18 of the next line and the description, one
// line of output per line of it; last a line with the sprite count. With its
// header the text is never shorter than 256 bytes, the least VERIZ takes for
// a run that worked.
QString grfInfoText(const QString& path, qint64 fileSize, const GrfFileInfo& info);

} // namespace veriz
