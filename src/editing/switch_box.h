#pragma once

#include <QCheckBox>

namespace veriz {

// The check box of one switch on the switch pages. A caption wider than the
// box is drawn shortened with "…"; its text stays whole (the tool tip shows
// it, and finding a switch reads it).
class SwitchBox : public QCheckBox {
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;

    // Sets the caption; the tool tip shows it whole when the box cuts it.
    void setCaption(const QString& caption);
    // Whether the caption is wider than the room beside the check mark.
    bool captionCut() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int captionRoom() const;
    void updateToolTip();
};

} // namespace veriz
