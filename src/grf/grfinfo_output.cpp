/*
 * Formats what was read from a GRF file as the labelled report that veriz-grfinfo prints. Each
 * line is a label padded to a fixed width followed by its value. The Action 8 lines appear only
 * when the file has one, and the description follows the name unlabelled.
 */
#include "grfinfo_output.h"

#include "platform/program_identity.h"

#include <QStringList>

namespace veriz {

namespace {

// Labels are 17 characters wide, so the name begins in column 18.
constexpr qsizetype LabelWidth = 17;

QString line(const char* label, const QString& text)
{
    const QString labelled = QLatin1String(label) + u':';
    // e.g. "Size:" has 5 characters and gets 12 blanks to reach 17; leftJustified never cuts a
    // longer label.
    return labelled.leftJustified(LabelWidth) + text + u'\n';
}

QString counted(qint64 count, const char* one, const char* many)
{
    // 1 gives "1 byte"; 0 and 2 give "0 bytes" and "2 bytes".
    return QString::number(count) + u' ' + QLatin1String(count == 1 ? one : many);
}

QString encodingName(bool utf8)
{
    return utf8 ? QStringLiteral("UTF-8") : QStringLiteral("the old single-byte encoding");
}

} // namespace

QString grfIdText(const QByteArray& grfId)
{
    // Each byte becomes two upper-case hex digits, so a 4-byte ID gives 8 characters.
    return QString::fromLatin1(grfId.toHex().toUpper());
}

QString grfInfoText(const QString& path, qint64 fileSize, const GrfFileInfo& info)
{
    QString text = QStringLiteral("veriz-grfinfo ") + programVersionText() + QStringLiteral(" (") + programTitle()
        + QStringLiteral("): what a GRF graphics file says about itself\n");
    text += line("File", path);
    text += line("Size", counted(fileSize, "byte", "bytes"));
    // Any container value other than 1 is described as 2.
    text += line("Container",
        info.container == 1 ? QStringLiteral("1 (records with 2-byte sizes, no signature)")
                            : QStringLiteral("2 (signature, data and sprite sections)"));
    // Container 1 files are counted by real sprites, the others by sprite references.
    const QString others = info.container == 1
        ? counted(info.realSprites, "real sprite", "real sprites")
        : counted(info.spriteReferences, "sprite reference", "sprite references");
    text += line(
        "Records read", counted(info.pseudoSprites, "pseudo-sprite", "pseudo-sprites") + QStringLiteral(", ") + others);
    if (info.hasAction8) {
        text += line("Strings",
            QStringLiteral("name in %1, description in %2")
                .arg(encodingName(info.nameIsUtf8), encodingName(info.descriptionIsUtf8)));
        text += line("Action 8", QStringLiteral("GRF ID %1, Version %2").arg(grfIdText(info.grfId)).arg(info.version));
        QString name = info.name;
        // Line breaks in the name become blanks so that it stays on its one labelled line; it is
        // replaced in a copy, as info is const.
        text += line("Name", name.replace(u'\n', u' '));
        // The line after the name starts the description, also an empty one:
        // VERIZ reads it as such before it looks for the sprite line.
        text += info.description + u'\n';
    }
    // The sprite count ends the report whether or not Action 8 was found.
    text += line("Sprites", counted(info.spriteCount, "sprite", "sprites"));
    return text;
}

} // namespace veriz
