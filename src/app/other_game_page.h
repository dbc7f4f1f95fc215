#pragma once

#include "config/web_links.h"

#include <QWidget>

class QGroupBox;
class QLabel;

namespace veriz {

struct LanguageState;

// The OpenZRV page: what that game is, and where to get the manager that
// installs it (its settings are made in the game, not here).
class OtherGamePage : public QWidget {
    Q_OBJECT
public:
    explicit OtherGamePage(const LanguageState& lang, QWidget* parent = nullptr);
    void applyTexts();

Q_SIGNALS:
    void linkActivated(veriz::WebLink link);

private:
    QLabel* addText(QWidget* frame, const char* objectName);
    QLabel* addLink(QWidget* frame, const char* objectName, WebLink link);

    const LanguageState& m_lang;
    QGroupBox* m_aboutFrame = nullptr;
    QGroupBox* m_getFrame = nullptr;
};

} // namespace veriz
