/*
 * Runs Wine's own reg and winepath programs inside one prefix and turns what they print into
 * registry values and paths. query, addString and addDword build a reg command line, below
 * HKEY_LOCAL_MACHINE and with the view's switch, and hand it to run. run starts wine with
 * WINEPREFIX set and waits at most m_timeLimit. A query's standard output goes through
 * parseRegQueryOutput, which keeps only the value lines of the first key listed. findWine and
 * winePrefixFor choose the program and the prefix that a WineRegistry is built with.
 */
#include "wine_registry.h"

#include "config/settings_store.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace veriz {

namespace {

// Keys given to query and add are relative to this root; its trailing backslash joins them, so
// "Software\X" becomes "HKEY_LOCAL_MACHINE\Software\X".
const QLatin1String rootKey("HKEY_LOCAL_MACHINE\\");
// reg lists a value as its name, type and data, each after four blanks.
const QLatin1String fieldGap("    ");

// Any other type name, such as REG_EXPAND_SZ or REG_QWORD, maps to Other.
RegistryValue::Type typeNamed(QStringView name)
{
    if (name == u"REG_SZ")
        return RegistryValue::Type::String;
    if (name == u"REG_DWORD")
        return RegistryValue::Type::Dword;
    if (name == u"REG_BINARY")
        return RegistryValue::Type::Binary;
    return RegistryValue::Type::Other;
}

// Only adds no switch, so reg works in its default view, the only one a 32-bit prefix has.
QStringList viewArguments(RegistryView view)
{
    switch (view) {
    case RegistryView::Bits32: return {QStringLiteral("/reg:32")};
    case RegistryView::Bits64: return {QStringLiteral("/reg:64")};
    case RegistryView::Only: break;
    }
    return {};
}

} // namespace

// Linear search; the first value whose name matches without regard to case wins.
const RegistryValue* RegistryKeyRead::value(const QString& name) const
{
    for (const RegistryValue& v : values)
        if (v.name.compare(name, Qt::CaseInsensitive) == 0)
            return &v;
    return nullptr;
}

QList<RegistryValue> parseRegQueryOutput(const QByteArray& output)
{
    // Non-ASCII characters arrive in Wine's console code page; they are kept
    // byte for byte.
    const QStringList lines = QString::fromLatin1(output).split(u'\n');
    QList<RegistryValue> values;
    bool inKey = false;
    // Each line is a copy so that the carriage return of a Windows line end can be chopped.
    for (QString line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        // Everything up to and including the first line that starts with HKEY_, the key's own
        // name, is skipped.
        if (!inKey) {
            inKey = line.startsWith(QLatin1String("HKEY_"));
            continue;
        }
        // A blank line ends the key's values; its subkeys follow.
        if (line.isEmpty())
            break;
        // Value lines begin with the four-blank gap; any other line is passed over.
        if (!line.startsWith(fieldGap))
            continue;
        // The first gap followed by REG_ ends the name, so single blanks inside a name are kept: "
        // Folder    REG_SZ    C:\x" gives typeAt 10, name "Folder" and rest "REG_SZ    C:\x".
        const qsizetype typeAt = line.indexOf(fieldGap + QLatin1String("REG_"), fieldGap.size());
        if (typeAt < 0)
            continue;
        RegistryValue v;
        v.name = line.mid(fieldGap.size(), typeAt - fieldGap.size());
        const QString rest = line.mid(typeAt + fieldGap.size());
        const qsizetype dataAt = rest.indexOf(fieldGap);
        // With no gap after the type (an empty value), the whole rest is the type name and the
        // text stays empty.
        v.type = typeNamed(QStringView(rest).left(dataAt < 0 ? rest.size() : dataAt));
        v.text = dataAt < 0 ? QString() : rest.mid(dataAt + fieldGap.size());
        // reg lists a DWORD in hex after "0x": "0x1f" gives 31. Text without that prefix, or hex
        // that does not parse, turns the value into Other.
        if (v.type == RegistryValue::Type::Dword) {
            bool ok = false;
            v.number = v.text.mid(2).toUInt(&ok, 16);
            if (!v.text.startsWith(QLatin1String("0x")) || !ok)
                v.type = RegistryValue::Type::Other;
        }
        values.append(v);
    }
    return values;
}

WineRegistry::WineRegistry(QString wineProgram, QString prefix)
    : m_wine(std::move(wineProgram))
    , m_prefix(std::move(prefix))
{
}

bool WineRegistry::is64Bit() const
{
    return QFileInfo(m_prefix + QStringLiteral("/drive_c/windows/syswow64")).isDir();
}

WineRegistry::Outcome WineRegistry::run(const QStringList& arguments) const
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("WINEPREFIX"), m_prefix);
    env.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
    // Should this call create the prefix, no installer window asks for the
    // .NET and HTML engines.
    if (!env.contains(QStringLiteral("WINEDLLOVERRIDES")))
        env.insert(QStringLiteral("WINEDLLOVERRIDES"), QStringLiteral("mscoree,mshtml="));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(m_wine, arguments);
    // A call takes well under a second once the prefix's server runs, so the
    // panel waits for it; the limit only stops a Wine that hangs.
    Outcome outcome;
    // waitForFinished also returns false at once when wine could not be started. On a timeout the
    // process is killed and given a second to end; in both cases ran stays false.
    if (!process.waitForFinished(m_timeLimit)) {
        process.kill();
        process.waitForFinished(1000);
        return outcome;
    }
    // A crash counts as not having run, whatever its exit code.
    outcome.ran = process.exitStatus() == QProcess::NormalExit;
    outcome.exitCode = process.exitCode();
    // Only standard output is kept; standard error is never read.
    outcome.output = process.readAllStandardOutput();
    return outcome;
}

RegistryKeyRead WineRegistry::query(const QString& key, RegistryView view) const
{
    const Outcome outcome
        = run(QStringList{QStringLiteral("reg"), QStringLiteral("query"), rootKey + key} + viewArguments(view));
    RegistryKeyRead read;
    read.ran = outcome.ran;
    // reg ends with 1 when the key does not exist.
    read.found = outcome.ran && outcome.exitCode == 0;
    if (read.found)
        read.values = parseRegQueryOutput(outcome.output);
    return read;
}

bool WineRegistry::add(
    const QString& key, const QString& name, const QString& type, const QString& data, RegistryView view) const
{
    const Outcome outcome
        = run(QStringList{QStringLiteral("reg"), QStringLiteral("add"), rootKey + key, QStringLiteral("/v"), name,
                  QStringLiteral("/t"), type, QStringLiteral("/d"), data, QStringLiteral("/f")}
            + viewArguments(view));
    return outcome.ran && outcome.exitCode == 0;
}

bool WineRegistry::addString(const QString& key, const QString& name, const QString& value, RegistryView view) const
{
    return add(key, name, QStringLiteral("REG_SZ"), value, view);
}

bool WineRegistry::addDword(const QString& key, const QString& name, quint32 value, RegistryView view) const
{
    // reg takes the number in decimal, so 4 is passed as "4".
    return add(key, name, QStringLiteral("REG_DWORD"), QString::number(value), view);
}

QString WineRegistry::windowsPath(const QString& path) const
{
    const Outcome outcome = run({QStringLiteral("winepath"), QStringLiteral("-w"), path});
    if (!outcome.ran || outcome.exitCode != 0)
        return {};
    // The output is trimmed to drop winepath's line end.
    return QString::fromUtf8(outcome.output).trimmed();
}

QString WineRegistry::unixPath(const QString& windowsPath) const
{
    const Outcome outcome = run({QStringLiteral("winepath"), QStringLiteral("-u"), windowsPath});
    if (!outcome.ran || outcome.exitCode != 0)
        return {};
    const QString path = QString::fromUtf8(outcome.output).trimmed();
    // winepath answers through the prefix's dosdevices links; the folder they
    // lead to is the one a user knows.
    const QString real = QFileInfo(path).canonicalFilePath();
    if (real.isEmpty())
        return path;
    // A trailing slash in winepath's answer is kept: ".../Games/" resolves to "/data/Games" and is
    // returned as "/data/Games/".
    return path.endsWith(u'/') && !real.endsWith(u'/') ? real + u'/' : real;
}

QString findWine()
{
    return QStandardPaths::findExecutable(QStringLiteral("wine"));
}

QString winePrefixFor(const SettingsStore& store)
{
    // The stored setting wins over the environment, which wins over the default.
    const QString named = store.get(SettingKey::WinePrefix);
    if (!named.isEmpty())
        return named;
    const QString fromEnvironment = qEnvironmentVariable("WINEPREFIX");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QDir::homePath() + QStringLiteral("/.wine");
}

} // namespace veriz
