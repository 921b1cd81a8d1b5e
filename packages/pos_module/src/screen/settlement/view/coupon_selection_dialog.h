#pragma once

#include "data_module/src/entity/order_coupon_entity.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace pos_module {

class CouponCard;
struct SettlementPayState;

// "Coupons": the member's available and unavailable coupons on two tabs; the cashier picks one
// available coupon and confirms it. Confirming needs the network and a chosen coupon.
class CouponSelectionDialog : public QWidget {
    Q_OBJECT
public:
    struct Params {
        std::vector<data_module::OrderCoupon> availableCoupons;
        std::vector<data_module::OrderCoupon> unavailableCoupons;
        std::optional<int64_t> selectedCouponId;  // the one applied when the dialog opened
        bool connectedNetwork = true;
        std::function<void(int64_t)> onConfirm;
        std::function<void()> onCancel;
    };
    enum class Tab { available, unavailable };

    static constexpr int kWidth = 560;
    static constexpr qreal kTicketRatio = 2.2532;

    explicit CouponSelectionDialog(Params params, QWidget* parent = nullptr);
    // The lists and the network flag follow the settlement state; tab and choice stay.
    void update(Params params);

    void showTab(Tab tab);
    void confirm();
    Tab currentTab() const { return tab_; }
    std::optional<int64_t> selectedId() const { return selectedId_; }
    // The cards of the current tab, in order.
    const std::vector<CouponCard*>& cards() const { return shown_; }
    bool showsEmptyView() const;
    QWidget* tabButton(Tab tab) const { return tab == Tab::available ? availableTab_ : unavailableTab_; }
    QWidget* confirmButton() const { return confirm_; }
    QWidget* cancelButton() const { return cancel_; }
    QWidget* closeButton() const { return close_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* header();
    QWidget* tabs();
    QWidget* footer();
    QWidget* tabLabel(Tab tab);
    void rebuildTabs();
    void rebuildList();

    Params params_;
    Tab tab_ = Tab::available;
    std::optional<int64_t> selectedId_;
    QWidget* availableTab_ = nullptr;
    QWidget* unavailableTab_ = nullptr;
    QWidget* confirm_ = nullptr;
    QWidget* cancel_ = nullptr;
    QWidget* close_ = nullptr;
    QWidget* list_ = nullptr;
    QVBoxLayout* listColumn_ = nullptr;
    QWidget* empty_ = nullptr;
    std::map<QString, CouponCard*> cardsByKey_;
    std::vector<CouponCard*> shown_;
};

// The coupon dialog of a settlement layout: one at a time over the navigator, its lists following
// the settlement state while it is up.
class SettlementCouponChooser {
public:
    // `apply` hears the confirmed coupon once the dialog has gone; nothing when it was left.
    QCoro::Task<> open(const SettlementPayState& state, std::function<void(int64_t)> apply);
    void follow(const SettlementPayState& state);
    CouponSelectionDialog* dialog() const { return shown_->dialog; }

private:
    // Shared with a running open(), which may outlive the layout that owns the chooser.
    struct Shown {
        QPointer<CouponSelectionDialog> dialog;
        CouponSelectionDialog::Params params;
    };
    std::shared_ptr<Shown> shown_ = std::make_shared<Shown>();
};

}  // namespace pos_module
