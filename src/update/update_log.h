#pragma once

#include <QObject>
#include <QStringList>

namespace veriz {

// The live update's message list: what the downloads and checks report, in
// order. Windows show its lines and follow lineAdded.
class UpdateLog : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Appends `text` as it is, unless it is shorter than 4 characters once the
    // spaces around it are trimmed (a blank or stray fragment says nothing).
    // True when the line was appended.
    bool add(const QString& text);
    void clear();

    const QStringList& lines() const { return m_lines; }
    // The newest line; empty when there is none.
    QString lastLine() const { return m_lines.isEmpty() ? QString() : m_lines.constLast(); }

Q_SIGNALS:
    void lineAdded(const QString& line);
    void cleared();

private:
    QStringList m_lines;
};

} // namespace veriz
