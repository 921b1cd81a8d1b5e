#pragma once

#include "core_module/src/helper/search_bar_debounce.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QVariantAnimation;

namespace core_module {

class FlyAnimationManager;

// The goods line a scanned-item card shows, as far as the card needs it.
class ScannedItem {
public:
    virtual ~ScannedItem() = default;
    // Whether both are the same cart line (the same goods scanned again).
    virtual bool sameLine(const ScannedItem& other) const = 0;
    virtual QString quantity() const = 0;
};

// The band at the top of the scan page showing the line just scanned. A new line slides and fades
// in from 80 above while the previous one slides and fades out; each new line, and each higher
// quantity of the same line, lets its picture fly to the cart. 3 seconds after the card appeared
// it reports its timeout once, whatever was scanned in between.
class ItemViewManager : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 110;
    static constexpr int kSlideMs = 150;
    static constexpr qreal kSlideDistance = 80;
    static constexpr int kTimeoutMs = 3000;

    using Item = std::shared_ptr<const ScannedItem>;
    // Starts the picture's flight to the cart; answers the flight's number in `flights`.
    using PlayAddToCart = std::function<std::optional<int>(FlyAnimationManager& flights)>;
    // A view of an item inside the band; the scan page draws it.
    using ViewFactory = std::function<QWidget*(const ScannedItem& item, QWidget* parent)>;

    struct Callbacks {
        std::function<void()> onTimeout;  // the scan page sends its timeout event
        PlayAddToCart playAddToCartAnimation;
        ViewFactory createView;
    };

    // The timeout runs on Qt timers unless a factory is given (tests fire it themselves).
    ItemViewManager(Item item, Callbacks callbacks, OneShotTimerFactory timers = {},
                    QWidget* parent = nullptr);
    ~ItemViewManager() override;

    // The page rebuilt the card with its shown item.
    void setItem(Item item);

    const Item& item() const { return item_; }
    const Item& previousItem() const { return previous_; }
    QVariantAnimation* slideIn() const { return slideIn_; }
    QVariantAnimation* slideOut() const { return slideOut_; }
    FlyAnimationManager& flights() const { return *flights_; }

    // The current line's offset and opacity, and the previous line's.
    qreal inOffset() const;
    qreal inOpacity() const;
    qreal outOffset() const;
    qreal outOpacity() const;

    // Offset and opacity of a slide at eased progress t (0..1).
    static qreal slideInOffset(qreal t) { return -kSlideDistance * (1 - t); }
    static qreal slideOutOffset(qreal t) { return -kSlideDistance * t; }

    QSize sizeHint() const override { return {360, kHeight}; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void playInAnimation();
    void playOutAnimation();
    void scheduleFlight();
    void playAddToCartAnimation();
    void showViews();
    void placeViews();

    Item item_;
    Item previous_;
    Callbacks callbacks_;
    std::unique_ptr<OneShotTimer> timer_;  // destroying it cancels the timeout
    QVariantAnimation* slideIn_;
    QVariantAnimation* slideOut_;
    FlyAnimationManager* flights_;
    std::vector<int> flightNumbers_;
    QPointer<QWidget> inView_;
    QPointer<QWidget> outView_;
};

}  // namespace core_module
