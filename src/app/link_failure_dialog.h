#pragma once

#include <QDialog>
#include <QUrl>

namespace veriz {

struct LanguageState;

// Shown when a link could not be handed to a browser: the address, to be
// selected or copied, so the user can open it themselves.
class LinkFailureDialog : public QDialog {
    Q_OBJECT
public:
    LinkFailureDialog(const QUrl& url, const LanguageState& lang, QWidget* parent = nullptr);
};

} // namespace veriz
