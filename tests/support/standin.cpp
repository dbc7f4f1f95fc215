#include "support/standin.h"

#include "platform/file_routines.h"
#include "support/test_files.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>

namespace veriz::test {

QString patchFixture(const QString& name)
{
    return fixturePath(QStringLiteral("patch/") + name);
}

// path is folder + name, so folder needs its trailing separator. With size, the copy is padded
// with zero bytes: a 900-byte program with size 1000 gets 100 of them. A size below the program's
// own ends the test program.
QString installStandin(const QString& folder, const QString& name, qint64 size)
{
    const QString path = folder + name;
    QFile::remove(path);
    QByteArray program = readAll(QStringLiteral(VERIZ_STANDIN_PATCH));
    if (size > 0) {
        if (size < program.size())
            qFatal("the stand-in patch is larger than %lld bytes", static_cast<long long>(size));
        program.append(QByteArray(size - program.size(), '\0'));
    }
    writeAll(path, program);
    // Adds owner read and execute to whatever permissions the new file got.
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner | QFileDevice::ReadOwner);
    return path;
}

void touch(const QString& path)
{
    writeAll(path, QByteArray());
}

ScopedEnv::ScopedEnv(const char* name, const QByteArray& value)
    : m_name(name)
    , m_had(qEnvironmentVariableIsSet(name))
    , m_old(qgetenv(name))
{
    qputenv(name, value);
}

// Unsets the variable when it was unset before, so an earlier empty value stays distinct from no
// value.
ScopedEnv::~ScopedEnv()
{
    if (m_had)
        qputenv(m_name, m_old);
    else
        qunsetenv(m_name);
}

StandinLog::StandinLog(const QString& path)
    : m_path(path)
    , m_env("STANDIN_LOG", path.toLocal8Bit())
{
}

QStringList StandinLog::lines() const
{
    return QString::fromLocal8Bit(readAll(m_path)).split(u'\n', Qt::SkipEmptyParts);
}

// Only lines of exactly five tab-separated fields that begin with start count; the other four
// fields fill folder, LANG, LANGUAGE and arguments in that order.
std::vector<StandinStart> StandinLog::starts() const
{
    std::vector<StandinStart> found;
    for (const QString& line : lines()) {
        const QStringList f = line.split(u'\t');
        if (f.size() == 5 && f[0] == QLatin1String("start"))
            found.push_back({f[1], f[2], f[3], f[4]});
    }
    return found;
}

QStringList StandinLog::argumentsOfStarts() const
{
    QStringList args;
    for (const StandinStart& s : starts())
        args.append(s.arguments);
    return args;
}

QStringList StandinLog::keys() const
{
    QStringList keys;
    for (const QString& line : lines())
        if (line.startsWith(QLatin1String("key\t")))
            keys.append(line.mid(4));
    return keys;
}

// Checks the log every 20 ms for up to 5 seconds, and gives false when too few starts appear in
// time.
bool StandinLog::waitForStarts(int count) const
{
    QDeadlineTimer deadline(5000);
    while (static_cast<int>(starts().size()) < count) {
        if (deadline.hasExpired())
            return false;
        waitMs(20);
    }
    return true;
}

QString canonical(const QString& folder)
{
    return QFileInfo(folder).canonicalFilePath();
}

} // namespace veriz::test
