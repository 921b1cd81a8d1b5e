#pragma once

#include "core_base/src/base/stream.h"
#include "core_module/src/ui/animation/item_view_manager.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

namespace erp_module {

// The line an ERP scan page's card shows: the scanned item with its picture.
class ErpScannedLine : public core_module::ScannedItem {
public:
    virtual QString pictureUrl() const = 0;
};

// Fired on EventHub by a scan page's bloc after a scan of a barcode it already knows, with the
// bloc's current item.
struct SalesScanItemEvent {
    std::shared_ptr<const ErpScannedLine> item;
};

// What the card needs of its scan page's bloc; the page (an ancestor of the card) provides it.
class ErpScanItemPage {
public:
    virtual ~ErpScanItemPage() = default;
    // The item the bloc's state shows now.
    virtual std::shared_ptr<const ErpScannedLine> scanItemShown() const = 0;
    // Adds the bloc's time-out event (the sales order's or the transfer's).
    virtual void addScanItemTimeout() = 0;
};

// The scanned-item card of the ERP scan pages: the shared card, whose 3-second time-out starts
// again whenever the page's bloc reports a repeated scan of the item it shows, and whose picture
// flies to the cart through AddToCartAnimationManager. Leaving the page removes its flights.
class ErpItemViewManager : public QWidget {
    Q_OBJECT
public:
    using Item = std::shared_ptr<const ErpScannedLine>;
    static constexpr int kPictureSize = 80;

    struct Params {
        Item item;
        QWidget* cartTarget = nullptr;  // the cart icon, where pictures fly to
        core_module::ItemViewManager::ViewFactory createView;
        core_module::OneShotTimerFactory timers;  // default: Qt timers
    };

    explicit ErpItemViewManager(Params params, QWidget* parent = nullptr);
    ~ErpItemViewManager() override;

    // The page rebuilt the card with the item its bloc shows.
    void setItem(Item item);

    core_module::ItemViewManager* card() const { return card_; }
    // The view of the current item, where its picture flies from.
    QWidget* currentView() const { return currentView_; }
    // Repeated scans that started the time-out again.
    int timeoutRestarts() const { return restarts_; }
    QSize sizeHint() const override { return card_->sizeHint(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Timeout;
    ErpScanItemPage* page() const;
    void onRepeatedScan(const SalesScanItemEvent& event);
    void flyPicture();

    QPointer<QWidget> cartTarget_;
    core_module::ItemViewManager::ViewFactory createView_;
    std::shared_ptr<Timeout> timeout_;
    core_module::ItemViewManager* card_ = nullptr;
    QPointer<QWidget> currentView_;
    core_module::StreamSubscription listener_;
    int restarts_ = 0;
};

}  // namespace erp_module
