#pragma once

#include "pos_module/src/screen/cashier/page/cashier_dialogs.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

class QWidget;

namespace data_module {
struct SkuItem;
}

namespace pos_module {

class CartListBloc;

// What the cashier's taps, cart buttons and stock button do: each turns into a dialog, a page or
// an event of the one cart list bloc (looked up anew each time, it belongs to the dashboard).
class CashierActions {
public:
    using BlocSource = std::function<std::shared_ptr<CartListBloc>()>;
    static constexpr std::chrono::milliseconds kBatchFlightDelay{350};

    // The cart list bloc from DI when no source is given.
    explicit CashierActions(CashierDialogs dialogs = {}, BlocSource bloc = {});
    ~CashierActions();
    CashierActions(const CashierActions&) = delete;
    CashierActions& operator=(const CashierActions&) = delete;

    // A tap on a goods of the desktop grid.
    QCoro::Task<> onClickSkuItem(data_module::SkuItem line);
    // A tap on a goods of the mobile grid: `fly` plays the flight to the cart, only while `cell`
    // is still shown (after a serial batch, kBatchFlightDelay later).
    QCoro::Task<> onTapMobileSkuItem(data_module::SkuItem line, QWidget* cell, std::function<void()> fly);
    // The check-out button: the serial-number guard first, then the bloc's own checkout.
    void onCheckout();
    // The promotions of the selected line.
    void onAddPromotion();
    void onAddSkuPromotion(int64_t index, const data_module::SkuItem& line);
    // Refuses a fractional quantity, else opens the chooser; also for the mobile cart.
    void showPromotionPage(PromotionsChosen chosen, PromotionParameter parameter);
    QCoro::Task<> onStock(data_module::SkuItem line);
    QCoro::Task<> showPresaleOrderInfo(SkuLines lines);

    const CashierDialogs& dialogs() const { return dialogs_; }

private:
    std::shared_ptr<CartListBloc> cartBloc() const;
    QCoro::Task<> addSerialLines(const data_module::SkuItem& line, SkuLines chosen, QWidget* cell,
                                 std::function<void()> fly);

    CashierDialogs dialogs_;
    BlocSource bloc_;
    // Checked after every wait: the page may be gone when a dialog closes.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace pos_module
