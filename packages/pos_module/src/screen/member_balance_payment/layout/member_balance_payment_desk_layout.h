#pragma once

#include "pos_module/src/screen/member_balance_payment/bloc/member_balance_payment_bloc.h"
#include "pos_module/src/screen/settlement/desk/payment_desk_parts.h"

#include <functional>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace core_module {
class TextView;
}

namespace pos_module {

class PaymentEditAmountDeskCell;

// The wide balance payment screen: the balance and the chosen method's line on the left, the
// store's methods over a collapsible number pad on the right. It renders each state and turns
// each cashier action into one bloc event; it owns the online customer number until "Confirm".
class MemberBalancePaymentDeskLayout : public PaymentDeskFrame {
    Q_OBJECT
public:
    struct Options {
        // The bloc's add when empty.
        std::function<void(MemberBalancePaymentEvent)> send;
        // The navigator's pop when empty.
        std::function<void()> pop;
        // The user module's country selector when empty.
        CountrySelectorPage countrySelectorPage;
        // The currency's decimal digits; the company's when empty.
        std::optional<int> decimalDigits;
    };

    static constexpr int kRightPanelWidth = 436;
    static constexpr int kLineColumnMaxWidth = 495;

    MemberBalancePaymentDeskLayout(MemberBalancePaymentBloc& bloc, Options options,
                                   QWidget* parent = nullptr);
    ~MemberBalancePaymentDeskLayout() override;

    void render(const MemberBalancePaymentState& state);

    // The cashier's actions, as the controls run them.
    void pressPadKey(const QString& key) override;
    void pressPadDelete() override;
    void pressQuickAmount(const QString& amount) override;
    void confirm() override;
    void tapMethod(const service_module::OpenStorePayment& method);
    void leave();

    // What the screen shows, for checks.
    core_module::TextView* headerAmount() const { return headerAmount_; }
    // The order information rows' values: customer, total, paid, balance due.
    std::vector<core_module::TextView*> infoValues() const { return infoValues_; }
    QWidget* selectMethodBox() const { return selectBox_; }
    // Null while the amount equals the balance.
    QWidget* differenceView() const { return difference_; }
    core_module::TextView* differenceLabel() const { return differenceLabel_; }
    core_module::TextView* differenceAmount() const { return differenceAmount_; }
    PaymentEditAmountDeskCell* amountCell() const { return amountCell_; }
    // Whether the method row at `index` carries the selection border.
    bool methodOutlined(std::size_t index) const;

private:
    QWidget* buildCard();
    QWidget* buildRightPanel();
    void renderInfo(const MemberBalancePaymentState& state);
    void renderSelection(const MemberBalancePaymentState& state);
    void renderLine(const MemberBalancePaymentState& state);
    void renderMethods(const MemberBalancePaymentState& state);
    void renderPad(const MemberBalancePaymentState& state);
    int decimalDigits() const;
    void send(MemberBalancePaymentEvent event);

    MemberBalancePaymentBloc& bloc_;
    Options options_;
    MemberBalancePaymentState shown_;

    core_module::TextView* headerAmount_ = nullptr;
    std::vector<core_module::TextView*> infoValues_;
    QVBoxLayout* selectionColumn_ = nullptr;
    QWidget* selectBox_ = nullptr;
    QWidget* difference_ = nullptr;
    core_module::TextView* differenceLabel_ = nullptr;
    core_module::TextView* differenceAmount_ = nullptr;
    PaymentEditAmountDeskCell* amountCell_ = nullptr;
    qint64 amountCellId_ = 0;
    std::vector<QWidget*> methodFrames_;
};

}  // namespace pos_module
