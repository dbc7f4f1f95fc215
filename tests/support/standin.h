#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace veriz::test {

// A file of tests/patch/fixtures.
QString patchFixture(const QString& name);

// Copies the stand-in patch program into `folder` as `name`; with `size`,
// pads the copy with trailing bytes up to exactly that size (the program
// still runs). Returns the path of the copy.
QString installStandin(const QString& folder, const QString& name, qint64 size = 0);

// Writes an empty file (a game executable the program only looks for).
void touch(const QString& path);

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

// One start of the stand-in, as it recorded it.
struct StandinStart {
    QString folder; // working folder
    QString lang; // LANG
    QString language; // LANGUAGE
    QString arguments;
};

// The stand-in's log: STANDIN_LOG points at it while the object lives.
class StandinLog {
public:
    explicit StandinLog(const QString& path);

    std::vector<StandinStart> starts() const;
    QStringList argumentsOfStarts() const;
    // The keys the stand-in read after its help screen ("27", "EOF").
    QStringList keys() const;
    // Waits (event loop running) until `count` starts are recorded.
    bool waitForStarts(int count) const;

private:
    QStringList lines() const;

    QString m_path;
    ScopedEnv m_env;
};

// The folder as the stand-in sees it (links resolved), to compare with its log.
QString canonical(const QString& folder);

} // namespace veriz::test
