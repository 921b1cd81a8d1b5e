#pragma once

#include "data_module/src/domain/value_object/sku_vo_item.h"
#include "data_module/src/entity/member_entity.h"
#include "pos_module/src/screen/settlement/desk/payment_desk_parts.h"
#include "pos_module/src/screen/settlement/discount/order_discount.h"
#include "pos_module/src/screen/settlement/exemption/exemption_setting_page.h"
#include "pos_module/src/screen/settlement/payment/payment_line.h"
#include "pos_module/src/screen/settlement/sections/settlement_layout_actions.h"
#include "pos_module/src/screen/settlement/settlement_dialog_openers.h"
#include "pos_module/src/screen/settlement/settlement_pay_event.h"
#include "pos_module/src/screen/settlement/settlement_pay_state.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class QVBoxLayout;

namespace pos_module {

class PaymentEditAmountDeskCell;
class PesapalTerminalAmountCell;
class SettlementHeaderSection;
class SettlementPayBloc;
class UnreadSaleBanner;

// What the desktop settlement reaches outside itself; each empty entry takes the application's own
// (the bloc, the dialogs over the root navigator, the toast, the navigator's pop, the user module's
// country selector). The dialog openers are those the mobile layout uses too.
struct SettlementDeskLayoutOptions : SettlementLayoutWays {
    std::function<void()> pop;
    CountrySelectorPage countrySelectorPage;
};

// The wide settlement screen: the amounts, coupons and payment lines on the left, the store's
// payment methods over a collapsible number pad on the right, and the order discount and exemption
// buttons beside them. It keeps no settlement data: it renders each SettlementPayState and turns
// each cashier action into one bloc event or one dialog. It owns the online line's customer number.
class SettlementDeskLayout : public PaymentDeskFrame {
    Q_OBJECT
public:
    using Options = SettlementDeskLayoutOptions;

    static constexpr int kRightPanelWidth = 436;
    static constexpr int kSideColumnWidth = 80;
    static constexpr int kLineColumnMaxWidth = 495;

    explicit SettlementDeskLayout(SettlementPayBloc& bloc, QWidget* parent = nullptr);
    SettlementDeskLayout(SettlementPayBloc& bloc, Options options, QWidget* parent = nullptr);
    ~SettlementDeskLayout() override;

    SettlementPayBloc& bloc() const { return bloc_; }

    // Shows the state (every new state of the bloc arrives here).
    void render(const SettlementPayState& state);

    // The cashier's actions, as the controls run them.
    void tapBack();
    // A sale the cashier may still void is asked about on the way back; kept, it stays locked.
    QCoro::Task<> askVoidThenLeave();
    void leave();
    void pressPadKey(const QString& key) override;
    void pressPadDelete() override;
    void pressQuickAmount(const QString& amount) override;
    void confirm() override;
    QCoro::Task<> openExemption() { return actions_.openExemption(); }
    QCoro::Task<> openOrderDiscount() { return actions_.openOrderDiscount(); }
    QCoro::Task<> openPoints() { return actions_.openPoints(); }
    QCoro::Task<> openCoupons() { return actions_.openCoupons(); }

    // What the screen shows, for checks.
    SettlementHeaderSection* header() const { return header_; }
    // The payment-line column's widgets, top to bottom.
    QList<QWidget*> lineColumnWidgets() const;
    QWidget* selectMethodBox() const { return selectBox_; }
    QWidget* changeRemainView() const { return changeRemain_; }
    PesapalTerminalAmountCell* terminalCell() const { return terminalCell_; }
    // Null when not built or without the permission.
    QWidget* orderDiscountButton() const { return orderDiscountButton_; }
    QWidget* exemptButton() const { return exemptButton_; }
    QWidget* sideColumn() const { return sideColumn_; }
    UnreadSaleBanner* unreadSaleBanner() const { return unreadSaleBanner_; }
    // The coupon dialog while it is open.
    CouponSelectionDialog* couponDialog() const { return actions_.couponDialog(); }

private:
    QWidget* buildCard();
    QWidget* buildRightPanel();
    QWidget* buildSideColumn();
    void renderHeader(const SettlementPayState& state);
    void renderLines(const SettlementPayState& state);
    void renderMethods(const SettlementPayState& state);
    void followMethodsWithAmounts(const SettlementPayState& state);
    void renderPad(const SettlementPayState& state);
    void renderOnlineLine(const SettlementPayState& state, const SettlementPayState::PaymentLine& line,
                          bool current);
    // A line's method as the bloc knows it (the cells carry fewer fields).
    service_module::OpenStorePayment storeMethod(const service_module::OpenStorePayment& cellMethod) const;
    // A chosen payment's line: its taps and amount go to the bloc as the store's method.
    PaymentLine paymentLine(const service_module::OpenStorePayment& method, const std::string& amount,
                            bool current);
    void send(SettlementPayEvent event) { actions_.send(std::move(event)); }

    SettlementPayBloc& bloc_;
    Options options_;
    SettlementPayState shown_;

    UnreadSaleBanner* unreadSaleBanner_ = nullptr;
    QVBoxLayout* headerSlot_ = nullptr;
    SettlementHeaderSection* header_ = nullptr;
    QVBoxLayout* lineColumn_ = nullptr;
    QList<QWidget*> transient_;  // rebuilt with every state
    QWidget* selectBox_ = nullptr;
    QWidget* changeRemain_ = nullptr;
    PesapalTerminalAmountCell* terminalCell_ = nullptr;
    qint64 terminalId_ = 0;

    QWidget* sideColumn_ = nullptr;
    QWidget* orderDiscountButton_ = nullptr;
    QWidget* exemptButton_ = nullptr;
    SettlementLayoutActions actions_{this, bloc_, options_, shown_};
};

}  // namespace pos_module
