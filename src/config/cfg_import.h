#pragma once

#include <QByteArray>
#include <optional>

namespace veriz {

// One line of a configuration file in plain form as a "name=value" line:
// the name, a separator of blanks and at most one "=" or ":", the value.
// Comment lines ("//..."), blank lines and trailing "//" comments are dropped;
// empty when nothing of the line remains. Bytes stay as they are.
std::optional<QByteArray> importLine(QByteArrayView line);

// Whether `bytes` could be a configuration file in plain form: text (no NUL
// byte, no control character but tab, line ends and form feed) with at least
// one line naming a switch the program knows. A picture or any other file
// renamed is not one, and is not to be read as one (nor written over).
bool looksLikePlainConfiguration(const QByteArray& bytes);

// The section-form text of a whole plain-form file.
QByteArray importedText(const QByteArray& plain);

// Whether a configuration can be read from `bytes` at all: no NUL byte and
// no UTF-16 byte-order mark. Such a file is refused, not read or written.
bool isConfigurationText(const QByteArray& bytes);
// Whether `bytes` holds a configuration in section form: a "[zrvxconfig]"
// section (with or without a "ships" line). Anything else is plain form.
bool isSectionForm(const QByteArray& bytes);
// Whether `bytes` could be a configuration file: text, in section form or
// in plain form naming a switch the program knows.
bool looksLikeConfiguration(const QByteArray& bytes);

} // namespace veriz
