#pragma once

#include <QByteArray>
#include <QString>

namespace veriz::test {

// Path of a file under tests/fixtures.
QString fixturePath(const QString& relative);

QByteArray readAll(const QString& path);
void writeAll(const QString& path, const QByteArray& bytes);

} // namespace veriz::test
