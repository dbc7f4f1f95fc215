#pragma once

#include <QByteArray>
#include <QString>

namespace veriz::test {

// Path of a file under tests/fixtures.
QString fixturePath(const QString& relative);

// `text` as UTF-16 with its byte-order mark, as some editors save it.
QByteArray utf16WithMark(const QString& text);

QByteArray readAll(const QString& path);
void writeAll(const QString& path, const QByteArray& bytes);

} // namespace veriz::test
