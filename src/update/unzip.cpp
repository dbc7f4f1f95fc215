#include "unzip.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <filesystem>
#include <memory>
#include <system_error>
#include <zip.h>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace veriz {

namespace {

// The file type bits of a Unix mode, as ZIP archives made on Unix keep it in
// the upper half of an entry's external attributes.
constexpr zip_uint32_t UnixTypeMask = 0170000;
constexpr zip_uint32_t UnixSymbolicLink = 0120000;
constexpr zip_uint32_t UnixDirectory = 0040000;

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryCloser {
    void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};

QString zipErrorText(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

// The last part of the entry's path, whichever separator the archive used.
QString flatName(const QString& entryName)
{
    const qsizetype cut = qMax(entryName.lastIndexOf(u'/'), entryName.lastIndexOf(u'\\'));
    return entryName.mid(cut + 1);
}

bool isLinkOrFolder(zip_t* archive, zip_uint64_t index, const QString& entryName)
{
    if (entryName.endsWith(u'/') || entryName.endsWith(u'\\'))
        return true;
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0 || system != ZIP_OPSYS_UNIX)
        return false;
    const zip_uint32_t type = (attributes >> 16) & UnixTypeMask;
    return type == UnixSymbolicLink || type == UnixDirectory;
}

// A new file gets what the system gives new files, not the private mode of
// the temporary file it was written as.
void giveUsualPermissions(QTemporaryFile& file)
{
#ifdef Q_OS_UNIX
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const int changed = ::fchmod(file.handle(), 0666 & ~mask);
    Q_UNUSED(changed);
#else
    Q_UNUSED(file);
#endif
}

// Writes the entry at `index` to `path` through a temporary file beside it.
bool extractEntry(zip_t* archive, zip_uint64_t index, const QString& path, QString* error)
{
    std::unique_ptr<zip_file_t, EntryCloser> entry(zip_fopen_index(archive, index, 0));
    if (!entry) {
        *error = QString::fromUtf8(zip_strerror(archive));
        return false;
    }
    // Removed when it goes out of scope unless it became the file.
    QTemporaryFile out(path + QStringLiteral(".veriz-unzip-XXXXXX"));
    if (!out.open()) {
        *error = path + QStringLiteral(": ") + out.errorString();
        return false;
    }
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    for (;;) {
        const zip_int64_t got = zip_fread(entry.get(), buffer.data(), static_cast<zip_uint64_t>(buffer.size()));
        if (got < 0) {
            *error = QString::fromUtf8(zip_file_strerror(entry.get()));
            return false;
        }
        if (got == 0)
            break;
        if (out.write(buffer.constData(), got) != got) {
            *error = path + QStringLiteral(": ") + out.errorString();
            return false;
        }
    }
    if (!out.flush()) {
        *error = path + QStringLiteral(": ") + out.errorString();
        return false;
    }
    giveUsualPermissions(out);
    out.close();
    // Replaces a file of that name, or a link of that name itself rather than
    // what it points to.
    std::error_code failure;
    std::filesystem::rename(
        std::filesystem::path(out.fileName().toStdU16String()), std::filesystem::path(path.toStdU16String()), failure);
    if (failure) {
        *error = path + QStringLiteral(": ") + QString::fromLocal8Bit(failure.message());
        return false;
    }
    out.setAutoRemove(false);
    return true;
}

} // namespace

UnzipResult unzipArchive(const QString& archivePath, const QString& targetFolder)
{
    UnzipResult result;
    int code = 0;
    std::unique_ptr<zip_t, ArchiveCloser> archive(
        zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY, &code));
    if (!archive) {
        result.error = archivePath + QStringLiteral(": ") + zipErrorText(code);
        return result;
    }
    if (!QDir().mkpath(targetFolder)) {
        result.error = targetFolder + QStringLiteral(": cannot create the folder");
        return result;
    }
    const QString folder = QDir(targetFolder).absolutePath() + u'/';
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        const char* rawName = zip_get_name(archive.get(), i, ZIP_FL_ENC_GUESS);
        if (!rawName) {
            result.error = archivePath + QStringLiteral(": ") + QString::fromUtf8(zip_strerror(archive.get()));
            return result;
        }
        const QString entryName = QString::fromUtf8(rawName);
        const QString name = flatName(entryName);
        if (name.isEmpty() || name == u"." || name == u".." || isLinkOrFolder(archive.get(), i, entryName)) {
            result.skipped.append(entryName);
            continue;
        }
        if (!extractEntry(archive.get(), i, folder + name, &result.error))
            return result;
        result.written.append(name);
    }
    result.ok = true;
    return result;
}

} // namespace veriz
