/*
 * Builds the dialog shown when a link could not be opened: the message, the address in a read-only
 * line edit, and OK and copy buttons. The copy button puts the address on the clipboard and
 * selects it again with focus, so the user can also copy it by hand.
 */
#include "link_failure_dialog.h"

#include "i18n/language.h"
#include "platform/program_identity.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace veriz {

LinkFailureDialog::LinkFailureDialog(const QUrl& url, const LanguageState& lang, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLinkFailure"));
    setWindowTitle(programTitle());
    auto* layout = new QVBoxLayout(this);

    auto* text = new QLabel(lang.uiText(Text::LinkNotOpened), this);
    text->setObjectName(QStringLiteral("lblLinkFailure"));
    text->setWordWrap(true);
    layout->addWidget(text);

    // Read-only but selectable and reachable with the keyboard.
    auto* address = new QLineEdit(url.toString(), this);
    address->setObjectName(QStringLiteral("txtAddress"));
    address->setReadOnly(true);
    // Wide enough for about sixty average characters of the dialog's font.
    address->setMinimumWidth(fontMetrics().averageCharWidth() * 60);
    // Makes the label's mnemonic, if its text has one, move focus to the address.
    text->setBuddy(address);
    layout->addWidget(address);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    QPushButton* copy = buttons->addButton(lang.uiText(Text::CopyAddress), QDialogButtonBox::ActionRole);
    copy->setObjectName(QStringLiteral("cmdCopyAddress"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmdOK"));
    // As the default button, OK is pressed by Enter.
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    // The lambda keeps the address pointer; the line edit is a child of this dialog and lives as
    // long as the connection.
    connect(copy, &QPushButton::clicked, this, [address] {
        QApplication::clipboard()->setText(address->text());
        address->selectAll();
        address->setFocus();
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);

    // The address starts selected with focus, so it can be copied with the keyboard at once.
    address->selectAll();
    address->setFocus();
}

} // namespace veriz
