#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace veriz {

// What the GRF information tool's output says about a file.
struct GrfInfoFacts {
    QString id; // eight characters
    QString version; // one character
    QString name;
    QString description; // lines joined by "\n"
};

// Reads the tool's output: the first line with "Action 8" that does not
// carry "GRF ID 00000000", the name from the 18th character of the next line,
// then the description up to the line that mentions sprites. Nothing when
// there is no such "Action 8" line.
std::optional<GrfInfoFacts> parseGrfInfoOutput(const QByteArray& output);

} // namespace veriz
