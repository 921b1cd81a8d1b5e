#pragma once

#include "core_base/src/base/stream.h"
#include "core_module/src/router/app_router.h"
#include "pos_module/src/screen/refund/order_cancellation.h"
#include "pos_module/src/screen/refund_mobile/pos_refund_page.h"
#include "service_module/src/user/open_user_permission.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace pos_module {

// A tick box drawn as the refund screens draw it: ticked in the theme colour, else empty.
class PosRefundTick : public QWidget {
    Q_OBJECT
public:
    explicit PosRefundTick(bool ticked, QWidget* parent = nullptr);
    void setTicked(bool ticked);
    bool isTicked() const { return ticked_; }

private:
    QWidget* on_;
    QWidget* off_;
    bool ticked_ = false;
};

// One line of a sale order to refund: its tick, picture, promotion label, name, specification,
// price per unit and quantity. A tap (at most one per 150 ms) runs the action.
class PosRefundLineCell : public QWidget {
    Q_OBJECT
public:
    // Named by its texts and its order's number: two orders' lines of one goods read apart.
    PosRefundLineCell(const data_module::OrderDetailInfoList& line, std::function<void()> onTap,
                      const QString& orderNumber = {}, QWidget* parent = nullptr);
    void setTicked(bool ticked) { tick_->setTicked(ticked); }
    bool isTicked() const { return tick_->isTicked(); }
    // The texts shown, top to bottom and left to right.
    const QStringList& texts() const { return texts_; }
    QWidget* tapArea() const { return tap_; }

private:
    PosRefundTick* tick_;
    QStringList texts_;
    QWidget* tap_ = nullptr;
};

// The pinned head of one sale order: the tick of "every line ticked", the member and the number.
class PosRefundOrderHeader : public QWidget {
    Q_OBJECT
public:
    PosRefundOrderHeader(const data_module::RefundListDataEntity& group, std::function<void()> onTap,
                         QWidget* parent = nullptr);
    void setTicked(bool ticked) { tick_->setTicked(ticked); }
    bool isTicked() const { return tick_->isTicked(); }
    QWidget* tapArea() const { return tap_; }
    QSize sizeHint() const override;

private:
    PosRefundTick* tick_;
    QWidget* tap_ = nullptr;
};

// Where the Return step leads; each empty entry takes the application's own.
struct PosRefundSelectActions {
    PosRefundPageActions page;
    std::function<QCoro::Task<core_module::Either<
        zq_http_kit::APIError, std::optional<data_module::OrderDetailEntity>>>(int64_t orderId)>
        getOrderInfo;
    // The cancellation dialog of a credit sale; the refund type on confirm.
    OpenRetailCancel openRetailCancel;
    // The whole-order refund of a cancelled credit sale (made-to-order step first).
    RefundCancelledOrder refundWholeOrder;
    // The pre-sale cancellation page; the order as it is now on confirm.
    OpenPresaleCancel cancelPresale;
    StartWholeOrderRefund startWholeOrderRefund;
};

// The first step of the narrow refund: the store's sale orders with nothing refunded, each with
// its lines under a pinned head, searched, filtered, paged and refreshed; the lines of one order are
// ticked, and Return opens the refund edit page for them (or the cancellation of an order still
// being paid). "Refunded" opens the refund records.
class PosRefundSelectPage : public QWidget {
    Q_OBJECT
public:
    struct Params {
        PosRefundBloc::Params bloc;  // isRecord is cleared by the page
        PosRefundSelectActions actions;
        std::optional<service_module::OpenUserPermission> permissions;  // default: the signed-in user's
    };

    explicit PosRefundSelectPage(Params params = {}, QWidget* parent = nullptr);
    ~PosRefundSelectPage() override;

    PosRefundBloc& bloc() const { return *bloc_; }
    core_module::PavuSearchBar* searchBar() const { return searchBar_; }
    GroupedPagesListFrame* frame() const { return frame_; }
    QWidget* refundedButton() const { return refunded_; }
    // Null without the permission "posRefund_refund".
    QWidget* returnButton() const { return return_; }
    const std::vector<PosRefundOrderHeader*>& headers() const { return headers_; }
    const std::vector<std::vector<PosRefundLineCell*>>& cells() const { return cells_; }

    // The ticked lines of the chosen order by their places: the line id, or a null text when unticked.
    static std::optional<QStringList> goodsQtyMapOf(const PosRefundState& state);
    // A partly paid order holding a pre-sale line.
    static bool isPresaleOrderWithBalance(const data_module::RefundListDataEntity& group);

    QCoro::Task<> onReturn();
    void pullToRefresh();
    QCoro::Task<> onFilter();
    void scrollListener();

private:
    void render(const PosRefundState& state);
    void clearGroups();
    bool showsSameOrders(const PosRefundState& state) const;
    void addGroup(const data_module::RefundListDataEntity& group, std::size_t index);
    bool allows(bool service_module::OpenUserPermission::*flag) const;

    PosRefundSelectActions actions_;
    service_module::OpenUserPermission permissions_;
    std::unique_ptr<PosRefundBloc> bloc_;
    core_module::StreamSubscription states_;
    core_module::PavuSearchBar* searchBar_ = nullptr;
    GroupedPagesListFrame* frame_ = nullptr;
    QWidget* refunded_ = nullptr;
    QWidget* return_ = nullptr;
    std::vector<std::string> shownOrderIds_;
    std::vector<PosRefundOrderHeader*> headers_;
    std::vector<std::vector<PosRefundLineCell*>> cells_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The row of "PosRefundSelectRoute".
core_module::RouteDeclaration posRefundSelectRouteDeclaration();

}  // namespace pos_module
