#pragma once

#include "user_module/src/application/account/account_state.h"

#include <QWidget>

#include <functional>
#include <optional>

class QVariantAnimation;

namespace core_module {
class TextView;
}

namespace user_module {

// The painted slide control of the emergency switch: a grey 294 by 80 track with a 64 by 64 knob
// that the user drags; the knob shows the request's progress. The two directions are subclasses.
class SlideViewBase : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTrackWidth = 294;
    static constexpr int kTrackHeight = 80;
    static constexpr int kKnobSide = 64;
    static constexpr double kMaxPosition = 222;
    static constexpr double kRestPosition = 8;
    static constexpr int kResetMs = 300;

    double position() const { return position_; }
    core_module::DataLoadingStatus status() const { return status_; }
    QString label() const;
    // "loading", "success" or "idle": what the knob shows.
    QString knobContent() const;
    QWidget* knob() const { return knob_; }
    QVariantAnimation* resetAnimation() const { return reset_; }

    // A new state of the dialog's bloc: the knob follows its status; a failure puts the knob back.
    void setState(const AccountLoginState& state);
    // One horizontal drag step and the drag's end, as the mouse does them.
    void dragBy(double dx);
    void endDrag();

protected:
    SlideViewBase(std::function<void()> onSlide, double startPosition, QColor knobColor, QString idleIcon,
                  std::optional<QColor> idleIconColor, QWidget* parent);

    // The label and whether it sits at the right end of the track.
    virtual std::pair<QString, bool> labelFor(double position) const = 0;
    virtual void release() = 0;

    void setPosition(double position);
    // Places the knob and the label; the subclass's constructor calls it once.
    void layoutKnob();
    // Runs the knob back to the rest position in 300 ms; then calls `done` when given.
    void animateToRest(std::function<void()> done);
    void slid() {
        if (onSlide_) onSlide_();
    }

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void renderKnob();

    std::function<void()> onSlide_;
    double startPosition_;
    double position_;
    core_module::DataLoadingStatus status_ = core_module::DataLoadingStatus::initial;
    QColor knobColor_;
    QString idleIcon_;
    std::optional<QColor> idleIconColor_;
    QWidget* knob_;
    QWidget* knobContent_ = nullptr;
    QString knobContentName_;
    core_module::TextView* label_;
    QVariantAnimation* reset_;
    std::optional<double> dragX_;
};

}  // namespace user_module
