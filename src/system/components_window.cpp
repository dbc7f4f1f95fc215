/*
 * Builds the start window that lists missing components. It has a warning frame with the list and
 * the selected component's description, a solution frame linking to the program's website, and a
 * bottom row with an explanation link plus Ignore and Exit buttons. frameWithIcon makes each frame
 * as an icon beside a column, and contentOf finds that column again by its position, so the two
 * must change together. Picking a row shows that component's description from the window's own
 * copy of the list.
 */
#include "components_window.h"

#include "config/web_links.h"
#include "i18n/language.h"
#include "platform/program_identity.h"
#include "platform/prompts.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace veriz {

namespace {

// Makes a label whose whole text is one link. The href is never followed: each caller connects
// linkActivated to its own action. The text is HTML-escaped, so a translation holding < or & shows
// as typed.
QLabel* linkLabel(const QString& text, const char* objectName, QWidget* parent)
{
    auto* label
        = new QLabel(QStringLiteral("<a href=\"link\">") + text.toHtmlEscaped() + QStringLiteral("</a>"), parent);
    label->setObjectName(QString::fromLatin1(objectName));
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

QGroupBox* frameWithIcon(const QString& caption, const char* objectName, QStyle::StandardPixmap icon, QWidget* parent)
{
    auto* frame = new QGroupBox(u' ' + caption + u' ', parent);
    frame->setObjectName(QString::fromLatin1(objectName));
    auto* row = new QHBoxLayout(frame);
    auto* picture = new QLabel(frame);
    // parent must not be null, as its style supplies the 32-by-32 icon.
    picture->setPixmap(parent->style()->standardIcon(icon).pixmap(32, 32));
    picture->setAlignment(Qt::AlignTop);
    row->addWidget(picture);
    // With stretch factor 1 the content column takes the spare width while the picture keeps its
    // size. This column is item 1, which contentOf depends on.
    row->addLayout(new QVBoxLayout, 1);
    return frame;
}

QVBoxLayout* contentOf(QGroupBox* frame)
{
    // Item 0 is the picture and item 1 is the column added by frameWithIcon; a frame laid out any
    // other way would not fit this cast.
    return static_cast<QVBoxLayout*>(frame->layout()->itemAt(1)->layout());
}

} // namespace

ComponentsWindow::ComponentsWindow(const std::vector<MissingComponent>& missing, const QString& programFolder,
    const LanguageState& lang, const SettingsStore& store, Prompts& prompts, QWidget* parent)
    : QDialog(parent)
    , m_missing(missing)
{
    setObjectName(QStringLiteral("frmComponents"));
    setWindowTitle(programTitle());
    setWindowIcon(QApplication::windowIcon());
    auto* page = new QVBoxLayout(this);

    QGroupBox* problem
        = frameWithIcon(lang.uiText(Text::ComponentsProblem), "fraProblem", QStyle::SP_MessageBoxWarning, this);
    auto* lblProblem = new QLabel(lang.uiText(Text::ComponentsMissing), problem);
    lblProblem->setObjectName(QStringLiteral("lblProblem"));
    lblProblem->setWordWrap(true);
    contentOf(problem)->addWidget(lblProblem);
    m_files = new QListWidget(problem);
    m_files->setObjectName(QStringLiteral("lstFiles"));
    for (const MissingComponent& c : m_missing)
        m_files->addItem(c.file);
    contentOf(problem)->addWidget(m_files);
    m_description = new QLabel(QStringLiteral("Select a file for details."), problem);
    m_description->setObjectName(QStringLiteral("lblDesc"));
    m_description->setWordWrap(true);
    contentOf(problem)->addWidget(m_description);
    page->addWidget(problem);

    QGroupBox* solution
        = frameWithIcon(lang.uiText(Text::ComponentsSolution), "fraSolution", QStyle::SP_MessageBoxInformation, this);
    auto* lblSolution = new QLabel(lang.uiText(Text::ComponentsReinstall), solution);
    lblSolution->setObjectName(QStringLiteral("lblSolution"));
    lblSolution->setWordWrap(true);
    contentOf(solution)->addWidget(lblSolution);
    QLabel* site = linkLabel(lang.uiText(Text::ProgramWebsite), "lblMainsite", solution);
    contentOf(solution)->addWidget(site);
    page->addWidget(solution);

    auto* bottom = new QHBoxLayout;
    QLabel* info = linkLabel(lang.uiText(Text::ComponentsWhy), "lblInfo", this);
    bottom->addWidget(info);
    bottom->addStretch(1);
    auto* ignore = new QPushButton(lang.uiText(Text::Ignore), this);
    ignore->setObjectName(QStringLiteral("cmdIgnore"));
    auto* exit = new QPushButton(QStringLiteral("Exit"), this);
    exit->setObjectName(QStringLiteral("cmdExit"));
    bottom->addWidget(ignore);
    bottom->addWidget(exit);
    page->addLayout(bottom);
    resize(560, 440);

    connect(m_files, &QListWidget::currentRowChanged, this, &ComponentsWindow::showDescription);
    // store and prompts are captured by reference and must outlive the window. The address is
    // looked up again on each click.
    connect(site, &QLabel::linkActivated, this,
        [&store, &prompts] { prompts.openUrl(webLinkUrl(store, WebLink::ProgramPage)); });
    // programFolder is copied but lang is captured by reference. The text is copied first because
    // replace changes its own string, e.g. "see %SP" with folder /opt/veriz/ becomes "see
    // /opt/veriz/".
    connect(info, &QLabel::linkActivated, this, [&lang, &prompts, programFolder] {
        prompts.tell(QString(lang.uiText(Text::ComponentsExplained)).replace(QLatin1String("%SP"), programFolder),
            programTitle(), Prompts::Icon::Information);
    });
    // Ignore accepts and Exit rejects; that result is how the caller learns whether to go on.
    connect(ignore, &QPushButton::clicked, this, &QDialog::accept);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    // Selecting row 0 fires currentRowChanged, which fills the description. With an empty list the
    // "Select a file" text stays.
    if (m_files->count() > 0)
        m_files->setCurrentRow(0);
    // Ignore is the default button, so Enter goes on without the components.
    ignore->setDefault(true);
}

void ComponentsWindow::showDescription(int row)
{
    // currentRowChanged gives -1 when the selection is cleared. That, or any row past the list,
    // leaves the text unchanged.
    if (row >= 0 && row < static_cast<int>(m_missing.size()))
        m_description->setText(m_missing[static_cast<size_t>(row)].description);
}

} // namespace veriz
