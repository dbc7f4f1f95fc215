/*
 * Builds a page of two titled frames holding word-wrapped labels, some of them links, and fills
 * their texts from the interface language. The constructor creates every label under an object
 * name and then calls applyTexts. applyTexts looks each label up by name from the Captions table,
 * so it can be called again after a language change. Clicking a link label emits linkActivated
 * with the WebLink bound when the label was made; the anchor's own address is never used.
 */
#include "other_game_page.h"

#include "i18n/language.h"

#include <QGroupBox>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace veriz {

namespace {

struct Caption {
    const char* objectName;
    Text text;
    bool link;
};

// Every label the constructor creates must be listed here, and every name listed must exist,
// because applyTexts sets the text of each found label directly. Order does not matter, since
// lookup is by name.
constexpr Caption Captions[] = {
    {"lblAbout1", Text::OtherGameIs, false},
    {"lblAbout2", Text::OtherGameBegan, false},
    {"lblAbout3", Text::OtherGameFeatures, false},
    {"lblAboutFeatures", Text::OtherGameMoreFeatures, true},
    {"lblGetOZRVM1", Text::OtherGameDownloadNow, true},
    {"lblGet1", Text::OtherGameManagerInstalls, false},
    {"lblGetOZRVM2", Text::OtherGameDownloadManager, true},
    {"lblGet2", Text::OtherGameSettingsInGame, false},
};

} // namespace

OtherGamePage::OtherGamePage(const LanguageState& lang, QWidget* parent)
    : QWidget(parent)
    , m_lang(lang)
{
    setObjectName(QStringLiteral("picOptions7"));
    auto* page = new QVBoxLayout(this);
    m_aboutFrame = new QGroupBox(this);
    m_aboutFrame->setObjectName(QStringLiteral("fraAboutOzrv"));
    new QVBoxLayout(m_aboutFrame);
    addText(m_aboutFrame, "lblAbout1");
    addText(m_aboutFrame, "lblAbout2");
    addText(m_aboutFrame, "lblAbout3");
    addLink(m_aboutFrame, "lblAboutFeatures", WebLink::OtherGameFeatures);
    addLink(m_aboutFrame, "lblGetOZRVM1", WebLink::OtherGameManager);
    page->addWidget(m_aboutFrame);

    m_getFrame = new QGroupBox(this);
    m_getFrame->setObjectName(QStringLiteral("fraGetOzrv"));
    new QVBoxLayout(m_getFrame);
    addText(m_getFrame, "lblGet1");
    addLink(m_getFrame, "lblGetOZRVM2", WebLink::OtherGameManager);
    addText(m_getFrame, "lblGet2");
    page->addWidget(m_getFrame);
    page->addStretch(1);
    applyTexts();
}

QLabel* OtherGamePage::addText(QWidget* frame, const char* objectName)
{
    auto* label = new QLabel(frame);
    label->setObjectName(QString::fromLatin1(objectName));
    label->setWordWrap(true);
    frame->layout()->addWidget(label);
    return label;
}

QLabel* OtherGamePage::addLink(QWidget* frame, const char* objectName, WebLink link)
{
    QLabel* label = addText(frame, objectName);
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    label->setCursor(Qt::PointingHandCursor);
    // The signal carries the link fixed at creation; both manager link labels carry the same one.
    connect(label, &QLabel::linkActivated, this, [this, link] { Q_EMIT linkActivated(link); });
    return label;
}

void OtherGamePage::applyTexts()
{
    // Each title is padded with a space on either side.
    m_aboutFrame->setTitle(u' ' + m_lang.uiText(Text::AboutOtherGame) + u' ');
    m_getFrame->setTitle(u' ' + m_lang.uiText(Text::GetOtherGameManager) + u' ');
    for (const Caption& c : Captions) {
        auto* label = findChild<QLabel*>(QString::fromLatin1(c.objectName));
        const QString& text = m_lang.uiText(c.text);
        label->setText(
            c.link ? QStringLiteral("<a href=\"link\">") + text.toHtmlEscaped() + QStringLiteral("</a>") : text);
    }
}

} // namespace veriz
