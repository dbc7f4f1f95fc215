/*
 * Builds a page with three release rows: stable, alpha/beta and nightly. Each row has an option, a
 * new-marker, a date and a what's-new link. Below the rows sit a details label, a progress bar, a
 * status label and a message list that mirrors an UpdateLog. showReleases fills in the rows from a
 * ReleaseInfo, reveals them and picks a selection. Switching an option on refreshes the details
 * through showDetails. A link click emits whatsNewRequested, and hovering a link emits
 * statusTextRequested through the event filter. applyTexts sets the language-dependent texts
 * again.
 */
#include "live_update_page.h"

#include "i18n/language.h"
#include "patch_update_check.h"
#include "update_log.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QRadioButton>
#include <QVBoxLayout>

namespace veriz {

LiveUpdatePage::LiveUpdatePage(const LanguageState& lang, UpdateLog& log, QWidget* parent)
    : QWidget(parent)
    , m_lang(lang)
{
    setObjectName(QStringLiteral("picOptions6"));
    auto* page = new QVBoxLayout(this);
    auto* releases = new QGroupBox(this);
    releases->setObjectName(QStringLiteral("fraReleases"));
    auto* grid = new QGridLayout(releases);
    // Rows are indexed by Kind: row 0 is Stable, 1 AlphaBeta and 2 Nightly. k stays an int for the
    // grid and object names, and i is its size_t form for the arrays.
    for (int k = 0; k < 3; ++k) {
        const size_t i = static_cast<size_t>(k);
        m_options[i] = new QRadioButton(releases);
        m_options[i]->setObjectName(QStringLiteral("optGet%1").arg(k));
        m_newMarks[i] = new QLabel(releases);
        // The first marker's object name carries no number (imgNew); the others are imgNew1 and
        // imgNew2.
        m_newMarks[i]->setObjectName(k == 0 ? QStringLiteral("imgNew") : QStringLiteral("imgNew%1").arg(k));
        m_newMarks[i]->setStyleSheet(QStringLiteral("QLabel { color: white; background: #c0392b; padding: 1px 4px; "
                                                    "border-radius: 3px; font-weight: bold; }"));
        m_dates[i] = new QLabel(releases);
        m_dates[i]->setObjectName(QStringLiteral("lblDate%1").arg(k));
        m_versionInfo[i] = new QLabel(releases);
        m_versionInfo[i]->setObjectName(QStringLiteral("lblVersionInfo%1").arg(k));
        m_versionInfo[i]->setTextFormat(Qt::RichText);
        m_versionInfo[i]->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        m_versionInfo[i]->setCursor(Qt::PointingHandCursor);
        // The page filters these labels' events so that a mouse entering one can emit the hover
        // hint.
        m_versionInfo[i]->installEventFilter(this);
        grid->addWidget(m_options[i], k, 0);
        grid->addWidget(m_newMarks[i], k, 1);
        grid->addWidget(m_dates[i], k, 2);
        grid->addWidget(m_versionInfo[i], k, 3);
        // Every row widget starts hidden; showReleases reveals them once a check has read the
        // releases.
        for (QWidget* w : {static_cast<QWidget*>(m_options[i]), static_cast<QWidget*>(m_newMarks[i]),
                 static_cast<QWidget*>(m_dates[i]), static_cast<QWidget*>(m_versionInfo[i])})
            w->hide();
        // Only the option being switched on refreshes the details; the option switched off also
        // fires toggled, with false, and is ignored.
        connect(m_options[i], &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                showDetails();
        });
        // k is captured by value, so each link reports its own row's Kind.
        connect(m_versionInfo[i], &QLabel::linkActivated, this, [this, k] { Q_EMIT whatsNewRequested(k); });
    }
    // Column 4 holds nothing and takes the spare width, so the four row columns keep their natural
    // size; the details label below spans all five columns.
    grid->setColumnStretch(4, 1);
    m_details = new QLabel(releases);
    m_details->setObjectName(QStringLiteral("lblDetails"));
    m_details->setWordWrap(true);
    m_details->hide();
    grid->addWidget(m_details, 3, 0, 1, 5);
    page->addWidget(releases);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("pgbMain"));
    m_progress->hide();
    page->addWidget(m_progress);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblDownloadStatus"));
    page->addWidget(m_status);
    m_messages = new QListWidget(this);
    m_messages->setObjectName(QStringLiteral("lstStatus"));
    page->addWidget(m_messages, 1);
    // Lines logged before the page existed are copied in first; later ones arrive through
    // lineAdded.
    for (const QString& line : log.lines())
        m_messages->addItem(line);
    connect(&log, &UpdateLog::lineAdded, this, [this](const QString& line) {
        m_messages->addItem(line);
        m_messages->scrollToBottom();
    });
    connect(&log, &UpdateLog::cleared, m_messages, &QListWidget::clear);
    applyTexts();
}

void LiveUpdatePage::applyTexts()
{
    // The link text is HTML-escaped because the label shows rich text. The href is a fixed
    // placeholder, since the row comes from the connection and not from the link target.
    for (size_t i = 0; i < m_versionInfo.size(); ++i) {
        m_versionInfo[i]->setText(QStringLiteral("<a href=\"info\">")
            + m_lang.uiText(Text::VersionInformation).toHtmlEscaped() + QStringLiteral("</a>"));
        m_newMarks[i]->setText(QStringLiteral("NEW"));
    }
    // Re-reads the language text for whichever kind is selected.
    showDetails();
}

void LiveUpdatePage::showReleases(const ReleaseInfo& r, NewRelease newRelease)
{
    const QString dateLabel = m_lang.uiText(Text::ReleaseDate);
    if (r.versionsRead) {
        // Every ZRVPatch in the version is removed, ignoring case, after the localized prefix; for
        // example "ZRVPatch 2.0" leaves " 2.0".
        m_options[Stable]->setText(m_lang.uiText(Text::StableRelease)
            + QString(r.stableVersion).remove(QLatin1String("ZRVPatch"), Qt::CaseInsensitive));
        m_options[AlphaBeta]->setText(QStringLiteral("ZRVPatch ") + r.alphaVersion);
        m_dates[Stable]->setText(dateLabel + r.stableDate);
        m_dates[AlphaBeta]->setText(dateLabel + r.alphaDate);
        // Kept so that showDetails can later choose between the alpha and the beta text.
        m_alphaVersion = r.alphaVersion;
    }
    if (r.nightlyRead) {
        m_options[Nightly]->setText(QStringLiteral("ZRVPatch ") + r.nightlyVersion + QStringLiteral(" (nightly)"));
        m_dates[Nightly]->setText(dateLabel + r.nightlyDate);
    }
    // The stable and alpha/beta rows follow versionsRead and the nightly row follows nightlyRead;
    // the markers are set separately below.
    const bool shown[] = {r.versionsRead, r.versionsRead, r.nightlyRead};
    for (size_t i = 0; i < 3; ++i)
        for (QWidget* w : {static_cast<QWidget*>(m_options[i]), static_cast<QWidget*>(m_dates[i]),
                 static_cast<QWidget*>(m_versionInfo[i])})
            w->setVisible(shown[i]);
    // The Kind of the new release, or -1 when there is none.
    int marked = -1;
    switch (newRelease) {
    case NewRelease::Stable: marked = Stable; break;
    case NewRelease::Alpha: marked = AlphaBeta; break;
    case NewRelease::Nightly: marked = Nightly; break;
    case NewRelease::None: break;
    }
    for (int k = 0; k < 3; ++k)
        m_newMarks[static_cast<size_t>(k)]->setVisible(k == marked);
    // A new stable or alpha/beta release gets selected, while a new nightly is only marked. With
    // no visible selection yet, stable is preferred, then nightly; otherwise an earlier choice
    // stays.
    if (marked == Stable || marked == AlphaBeta)
        m_options[static_cast<size_t>(marked)]->setChecked(true);
    else if (selectedKind() < 0 && r.versionsRead)
        m_options[Stable]->setChecked(true);
    else if (selectedKind() < 0 && r.nightlyRead)
        m_options[Nightly]->setChecked(true);
    // setChecked fires toggled only when the state changes, so showDetails is called here to make
    // the text current either way.
    m_details->setVisible(selectedKind() >= 0);
    showDetails();
}

int LiveUpdatePage::selectedKind() const
{
    // A checked option that is hidden does not count, so a row hidden by a later showReleases
    // gives -1.
    for (int k = 0; k < 3; ++k)
        if (!m_options[static_cast<size_t>(k)]->isHidden() && m_options[static_cast<size_t>(k)]->isChecked())
            return k;
    return -1;
}

bool LiveUpdatePage::releasesShown() const
{
    // The stable and alpha/beta rows are shown and hidden together, so the stable option stands
    // for both.
    return !m_options[Stable]->isHidden();
}

void LiveUpdatePage::showDetails()
{
    switch (selectedKind()) {
    case Stable: m_details->setText(m_lang.uiText(Text::StableDetails)); break;
    // The alpha or beta text is chosen by whether the alpha version contains "alpha" in any case.
    // For example, "2.6 beta 3" gives the beta text, followed by the version-restore hint.
    case AlphaBeta:
        m_details->setText(
            m_lang.uiText(m_alphaVersion.contains(QLatin1String("alpha"), Qt::CaseInsensitive) ? Text::AlphaDetails
                                                                                               : Text::BetaDetails)
            + u' ' + m_lang.uiText(Text::VersionRestoreHint));
        break;
    case Nightly: m_details->setText(m_lang.uiText(Text::NightlyDetails)); break;
    default: m_details->clear(); break;
    }
}

void LiveUpdatePage::setProgress(int percent)
{
    // The 0 to 100 scale also undoes the 0 to 0 busy range that a sizeless download may have set.
    m_progress->setRange(0, 100);
    m_progress->setValue(percent);
    m_progress->show();
}

void LiveUpdatePage::setDownloadProgress(qint64 received, qint64 total)
{
    // Without a size the bar only says that something is coming.
    if (total <= 0) {
        m_progress->setRange(0, 0);
    } else {
        m_progress->setRange(0, 1000);
        // A per-mille scale gives finer steps: 5 MB of 20 MB gives 250. The product is formed in
        // qint64 before it is narrowed to int.
        m_progress->setValue(static_cast<int>(received * 1000 / total));
    }
    m_progress->show();
}

void LiveUpdatePage::setStatusText(const QString& text)
{
    m_status->setText(text);
}

void LiveUpdatePage::setBusy(bool busy)
{
    // The options are locked while busy so the selection cannot change mid-download. Ending the
    // busy state hides the bar and resets it to an empty 0 to 100 scale.
    for (QRadioButton* option : m_options)
        option->setEnabled(!busy);
    if (!busy) {
        m_progress->hide();
        m_progress->setRange(0, 100);
        m_progress->setValue(0);
    }
}

bool LiveUpdatePage::eventFilter(QObject* watched, QEvent* event)
{
    // On mouse entry over a what's-new label, the hint gets that row's option text in place of
    // #PVERSION#; every event is still passed on to QWidget.
    if (event->type() == QEvent::Enter)
        for (size_t i = 0; i < m_versionInfo.size(); ++i)
            if (watched == m_versionInfo[i])
                Q_EMIT statusTextRequested(QString(m_lang.uiText(Text::ViewWhatsNewHint))
                                               .replace(QLatin1String("#PVERSION#"), m_options[i]->text()));
    return QWidget::eventFilter(watched, event);
}

} // namespace veriz
