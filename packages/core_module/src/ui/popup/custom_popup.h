#pragma once

#include "core_module/src/ui/popup/popup_layout_delegate.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QMargins>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QPainter;
class QVariantAnimation;

namespace core_module {

namespace detail {
class PopupOverlay;
}

class CustomPopup;

// Opens and closes the panel of one CustomPopup; holders of the popup call show() and hide().
class CustomPopupState : public QObject {
    Q_OBJECT
public:
    static constexpr int kAnimationMs = 150;

    explicit CustomPopupState(CustomPopup* popup);
    ~CustomPopupState() override;

    // Nothing when disabled or already showing; otherwise onBeforePopup, then the panel fades in.
    void show();
    // Nothing unless showing; otherwise the panel fades out and is removed when that is done.
    QCoro::Task<> hide();

    bool isShowing() const { return showing_; }
    // The overlay (barrier and panel) while showing, else null.
    QWidget* overlay() const;
    // The panel's box while showing, else null.
    QWidget* panel() const;
    QVariantAnimation* animation() const { return animation_; }

private:
    CustomPopup* popup_;
    QVariantAnimation* animation_;
    QPointer<detail::PopupOverlay> overlay_;
    bool showing_ = false;
};

// Wraps an anchor; a tap on it shows a floating panel next to it (below when there is room,
// otherwise above, kept 10 inside the window) over a barrier that closes it when tapped. The
// caller builds the panel's content and receives the function that closes it.
class CustomPopup : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("accessibleRole", "button")
public:
    using Close = std::function<QCoro::Task<>()>;

    struct Params {
        std::function<QWidget*(Close close)> contentBuilder;
        bool enabled = true;
        // Place the panel against this widget instead of the anchor.
        QPointer<QWidget> anchorKey;
        std::optional<QColor> barrierColor;  // default: black at 10 %
        bool showArrow = false;
        std::optional<int> contentWidth;
        QMargins contentPadding;
        std::optional<qreal> contentRadius;  // default: 10
        // Replaces the default white box with its shadow.
        std::function<void(QPainter&, const QRectF&)> contentDecoration;
        std::optional<QMargins> viewInsets;  // default: the keyboard's, none on a desktop
        std::function<void()> onBeforePopup;
        bool alignCenter = true;
        PopupVerticalPlacement verticalPlacement = PopupVerticalPlacement::automatic;
        bool scrollable = false;
    };

    static constexpr qreal kDefaultRadius = 10;
    static constexpr int kMinContentWidth = 50;
    static constexpr int kArrowMargin = 10;

    CustomPopup(QWidget* child, Params params, QWidget* parent = nullptr);

    CustomPopupState* state() const { return state_; }
    // A tap on the anchor: shows the panel. For assistive technology.
    Q_INVOKABLE void press();
    const Params& params() const { return params_; }
    // Takes effect at the next opening.
    void setContentWidth(std::optional<int> width) { params_.contentWidth = width; }
    QWidget* child() const { return child_; }
    // The rectangle the panel is placed against, in the coordinates of `window`.
    QRectF anchorRect(const QWidget* window) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* child_;
    Params params_;
    CustomPopupState* state_;
};

}  // namespace core_module
