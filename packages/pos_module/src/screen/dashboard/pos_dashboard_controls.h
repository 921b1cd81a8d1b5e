#pragma once

#include "pos_module/src/screen/dashboard/pos_dashboard_state.h"
#include "pos_module/src/ui/flowing_border_view.h"

#include <QPixmap>
#include <QRectF>
#include <QWidget>

#include <functional>

class QLabel;
class QVariantAnimation;

namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace pos_module {

// The card that tells of a network change: back online or offline, with a close icon.
class NetworkListenerWidget : public QWidget {
    Q_OBJECT
public:
    NetworkListenerWidget(bool isConnected, std::function<void()> onClose, QWidget* parent = nullptr);

    bool isConnected() const { return isConnected_; }
    QString title() const;
    QString text() const;
    QString iconPath() const { return iconPath_; }
    zu_devora_zar::SingleGestureDetector* closeButton() const { return close_; }

private:
    bool isConnected_;
    QString iconPath_;
    QLabel* title_ = nullptr;
    QLabel* text_ = nullptr;
    zu_devora_zar::SingleGestureDetector* close_ = nullptr;
};

// The turning ring of the top bar while a sync runs, with the whole percentage on it.
class RingProgressWidget : public QWidget {
    Q_OBJECT
public:
    explicit RingProgressWidget(double percent, QWidget* parent = nullptr);

    QString text() const;

private:
    QLabel* label_ = nullptr;
};

// "99%" for 99.9: the percentage cut to a whole number.
QString ringProgressText(double percent);

// One entry of the desktop tab menu; at most one tap per 150 ms reaches the callback.
class TWMenuCell : public QWidget {
    Q_OBJECT
public:
    TWMenuCell(PosDeskTabItem item, bool selected, std::function<void()> onTap, QWidget* parent = nullptr);

    const PosDeskTabItem& item() const { return item_; }
    bool isSelected() const { return selected_; }
    void setSelected(bool selected);
    zu_devora_zar::SingleGestureDetector* tapArea() const { return tapArea_; }
    QString iconPath() const;
    QLabel* label() const { return label_; }
    // The width that shows the whole title, bold as when selected: the menu is as wide as its
    // widest entry.
    int widthShowingTitle() const;

private:
    void restyle();

    PosDeskTabItem item_;
    bool selected_;
    zu_devora_zar::SingleGestureDetector* tapArea_ = nullptr;
    QWidget* icon_ = nullptr;
    QLabel* label_ = nullptr;
};

// The picture of a goods item flying into the cart: 500 ms, eased in, along a parabola while it
// shrinks to 30 % and its corners round to 40.
class AddToCartAnimation : public QWidget {
    Q_OBJECT
public:
    struct Frame {
        QRectF rect;
        qreal radius = 0;
    };
    static constexpr int kDurationMs = 500;

    // start and end are in the coordinates of the overlay (the parent).
    AddToCartAnimation(QRectF start, QRectF end, QPixmap picture, std::function<void()> onComplete,
                       QWidget* overlay);

    // Where the picture is at the eased progress t (0 to 1).
    static Frame frameAt(const QRectF& start, const QRectF& end, qreal t);
    QVariantAnimation* controller() const { return controller_; }
    const Frame& frame() const { return frame_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void apply(qreal t);

    QRectF start_;
    QRectF end_;
    QPixmap picture_;
    Frame frame_;
    QVariantAnimation* controller_ = nullptr;
};

}  // namespace pos_module
