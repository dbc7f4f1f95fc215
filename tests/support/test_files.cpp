/*
 * File helpers for tests that fail quietly: a file that cannot be opened reads as empty bytes, and
 * a failed write leaves no sign. A test sees the failure only through the content it checks.
 */
#include "test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace veriz::test {

QString fixturePath(const QString& relative)
{
    return QStringLiteral(VERIZ_FIXTURES) + u'/' + relative;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

QByteArray utf16WithMark(const QString& text)
{
    return QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

} // namespace veriz::test
