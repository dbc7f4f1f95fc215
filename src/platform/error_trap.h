#pragma once

#include <QString>

namespace veriz {

// Error numbers the program reports.
enum ErrorNumber : int {
    ErrBadCall = 5,
    ErrOverflow = 6,
    ErrTypeMismatch = 13,
    ErrBadFileName = 52,
    ErrFileNotFound = 53,
    ErrPathAccess = 75,
    ErrInvalidPropertyValue = 380,
    ErrApplication = 1001,
};

// Keeps the first error raised since the last clear, so an operation can go
// on step by step and report at its checkpoints.
class ErrorTrap {
public:
    void raise(int number, const QString& description)
    {
        if (m_number != 0)
            return;
        m_number = number;
        m_description = description;
    }
    bool pending() const { return m_number != 0; }
    int number() const { return m_number; }
    const QString& description() const { return m_description; }
    void clear()
    {
        m_number = 0;
        m_description.clear();
    }

private:
    int m_number = 0;
    QString m_description;
};

} // namespace veriz
