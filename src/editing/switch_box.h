#pragma once

#include <QCheckBox>
#include <functional>

namespace veriz {

// The check box of one switch on the switch pages. A caption wider than the
// box is drawn shortened with "…"; its text stays whole. The tool tip shows
// the caption whole with the switch's name and description, made when it is
// asked for.
class SwitchBox : public QCheckBox {
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;

    // What the tool tip shows below the caption: the switch's name and description.
    void setDetails(std::function<QString()> details) { m_details = std::move(details); }
    // The tool tip's text.
    QString toolTipText() const;
    // Whether the caption is wider than the room beside the check mark.
    bool captionCut() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int captionRoom() const;

    std::function<QString()> m_details;
};

} // namespace veriz
