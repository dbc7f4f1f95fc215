/*
 * Checks two parts of the GUI prompts. qtFileFilter turns a "description|patterns" list into a Qt
 * filter string. openUrl hands the link to a replaceable opener and, when the opener returns
 * false, shows a modal window with the address to copy.
 */
#include "app/gui_prompts.h"

#include "support/test_state.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace veriz;

TEST(GuiPrompts, FileFiltersNameEachPatternOnce)
{
    // Pairs are split at '|' and joined with ";;". Each pattern list, with ';' turned into spaces,
    // is appended in parentheses unless the description already ends with exactly that.
    const struct {
        const char* pairs;
        const char* filter;
    } cases[] = {
        {"ZRVPatch config files (*.cfg)|*.cfg", "ZRVPatch config files (*.cfg)"},
        {"ZRVPatch config files (CFG)|*.cfg", "ZRVPatch config files (CFG) (*.cfg)"},
        {"GRF files|*.grf;*.GRF|All files|*.*", "GRF files (*.grf *.GRF);;All files (*.*)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qtFileFilter(QString::fromLatin1(c.pairs)).toStdString(), c.filter) << c.pairs;
}

TEST(GuiPrompts, ALinkThatCannotBeOpenedIsShownWithItsAddressToCopy)
{
    test::TestState t;
    GuiPrompts prompts(*t, nullptr, {});
    QStringList handed;
    bool opens = true;
    // Records each link and returns whatever opens holds, so the test can choose success or
    // failure.
    prompts.setUrlOpener([&](const QUrl& url) {
        handed << url.toString();
        return opens;
    });
    const QUrl url(QStringLiteral("http://127.0.0.1:8080/wiki/Ships?x=1&y=2"));

    // A link the system opens shows nothing.
    prompts.openUrl(url);
    EXPECT_EQ(handed, QStringList{url.toString()});
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    opens = false;
    QApplication::clipboard()->clear();
    QString text;
    QString address;
    bool selected = false;
    QString copied;
    // openUrl does not return while its modal window is open, so these checks run from a
    // zero-delay timer that fires inside that window's event loop.
    QTimer::singleShot(0, [&] {
        QWidget* window = QApplication::activeModalWidget();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->objectName(), QStringLiteral("frmLinkFailure"));
        text = window->findChild<QLabel*>(QStringLiteral("lblLinkFailure"))->text();
        auto* field = window->findChild<QLineEdit*>(QStringLiteral("txtAddress"));
        address = field->text();
        selected = field->isReadOnly() && field->selectedText() == address && window->focusWidget() == field;
        window->findChild<QPushButton*>(QStringLiteral("cmdCopyAddress"))->click();
        copied = QApplication::clipboard()->text();
        // Enter closes it.
        QTest::keyClick(field, Qt::Key_Return);
    });
    prompts.openUrl(url);
    EXPECT_EQ(text, t->uiText(Text::LinkNotOpened));
    EXPECT_EQ(address, url.toString());
    EXPECT_TRUE(selected) << "the address is selected, with the focus, and cannot be changed";
    EXPECT_EQ(copied, url.toString());
    // No modal window remains afterwards, so the Return key closed it.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
