/*
 * Reads a file whole, turns each lone LF into CR LF, appends one CR LF at the end, and hands the
 * result to replaceFileWhole so the file is rewritten in one step.
 */
#include "line_ends.h"

#include "platform/file_routines.h"

#include <QFile>
#include <QFileInfo>

namespace veriz {

namespace {

QByteArray withCrLfLineEnds(const QByteArray& text)
{
    QByteArray out;
    out.reserve(text.size() + text.count('\n') + 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A LF that already follows a CR is left alone, but a second run still appends another CR
        // LF at the end.
        if (text.at(i) == '\n' && (i == 0 || text.at(i - 1) != '\r'))
            out.append('\r');
        out.append(text.at(i));
    }
    out.append("\r\n");
    return out;
}

} // namespace

bool normalizeLineEnds(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    file.close();
    return replaceFileWhole(path, withCrLfLineEnds(text));
}

} // namespace veriz
