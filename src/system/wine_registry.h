#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace veriz {

class SettingsStore;

// A registry value as Wine's reg tool lists it.
struct RegistryValue {
    enum class Type {
        String, // REG_SZ
        Dword, // REG_DWORD
        Binary, // REG_BINARY
        Other,
    };
    QString name;
    Type type = Type::Other;
    QString text; // the data as listed; for REG_SZ the string itself
    quint32 number = 0; // REG_DWORD only
};

// Which view of HKEY_LOCAL_MACHINE\Software a call works in. A 64-bit prefix
// keeps what 32-bit programs see under Software\Wow6432Node; a 32-bit prefix
// has one view only.
enum class RegistryView {
    Only,
    Bits32,
    Bits64,
};

// A key as a query found it.
struct RegistryKeyRead {
    bool ran = false; // the reg tool ran to its end in time
    bool found = false; // the key exists
    QList<RegistryValue> values;

    // The value of that name (names compare without regard to case); null when absent.
    const RegistryValue* value(const QString& name) const;
};

// The values of the first key in the listing of `reg query KEY` (its subkeys are left out).
QList<RegistryValue> parseRegQueryOutput(const QByteArray& output);

// The registry and drives of one Wine prefix, read and written through Wine's
// own programs, so a running wineserver sees every change.
class WineRegistry {
public:
    // `wineProgram` is the path of wine; `prefix` the prefix's folder.
    WineRegistry(QString wineProgram, QString prefix);

    const QString& prefix() const { return m_prefix; }
    // A 64-bit prefix has a syswow64 folder beside system32.
    bool is64Bit() const;
    // The view that 32-bit programs such as the game see.
    RegistryView gameView() const { return is64Bit() ? RegistryView::Bits32 : RegistryView::Only; }

    // `key` below HKEY_LOCAL_MACHINE, such as "Software\Pellmark\Zarvella".
    RegistryKeyRead query(const QString& key, RegistryView view) const;
    // Creates the key when missing; true when the value was written.
    bool addString(const QString& key, const QString& name, const QString& value, RegistryView view) const;
    bool addDword(const QString& key, const QString& name, quint32 value, RegistryView view) const;

    // The prefix's Windows form of a path ("Z:\home\..." or "C:\Games\..."); empty when it has none.
    QString windowsPath(const QString& path) const;
    // The path a Windows path of the prefix stands for; empty when it has none.
    QString unixPath(const QString& windowsPath) const;

    // Each call ends after this long at the latest (the first one in a new prefix sets the prefix up).
    void setTimeLimit(int milliseconds) { m_timeLimit = milliseconds; }

private:
    struct Outcome {
        bool ran = false;
        int exitCode = -1;
        QByteArray output;
    };
    Outcome run(const QStringList& arguments) const;
    bool add(
        const QString& key, const QString& name, const QString& type, const QString& data, RegistryView view) const;

    QString m_wine;
    QString m_prefix;
    int m_timeLimit = 60000;
};

// wine on the PATH; empty when Wine is not installed.
QString findWine();
// The prefix the game runs in: the WinePrefix setting, else the environment's
// WINEPREFIX, else Wine's default ~/.wine.
QString winePrefixFor(const SettingsStore& store);

} // namespace veriz
