#pragma once

#include "release_lists.h"

#include <QUrl>
#include <QWidget>
#include <array>

class QLabel;
class QListWidget;
class QProgressBar;
class QRadioButton;

namespace veriz {

struct LanguageState;
struct ReleaseInfo;
class UpdateLog;

// The Live Update page: the releases the last check found, one option
// each, with their dates and what's-new links, the selected release's
// description, the progress of a download and the message list.
class LiveUpdatePage : public QWidget {
    Q_OBJECT
public:
    // The release kinds, in the order of their options.
    enum Kind {
        Stable,
        AlphaBeta,
        Nightly
    };

    LiveUpdatePage(const LanguageState& lang, UpdateLog& log, QWidget* parent = nullptr);

    // Shows the releases found; the new one (if any) gets the marker and is selected.
    void showReleases(const ReleaseInfo& releases, NewRelease newRelease);
    // The selected release kind; -1 before any release is known.
    int selectedKind() const;
    bool releasesShown() const;
    void setProgress(int percent);
    // Progress of a download; a total of 0 means the size is not known.
    void setDownloadProgress(qint64 received, qint64 total);
    void setStatusText(const QString& text);
    void setBusy(bool busy);
    void applyTexts();

Q_SIGNALS:
    // A what's-new link of a release kind was chosen.
    void whatsNewRequested(int kind);
    void statusTextRequested(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showDetails();

    const LanguageState& m_lang;
    std::array<QRadioButton*, 3> m_options{};
    std::array<QLabel*, 3> m_dates{};
    std::array<QLabel*, 3> m_versionInfo{};
    std::array<QLabel*, 3> m_newMarks{};
    QLabel* m_details = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_status = nullptr;
    QListWidget* m_messages = nullptr;
    QString m_alphaVersion;
};

} // namespace veriz
