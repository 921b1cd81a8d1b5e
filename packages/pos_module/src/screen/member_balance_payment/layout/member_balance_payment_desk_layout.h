#pragma once

#include "core_base/src/base/stream.h"
#include "pos_module/src/screen/member_balance_payment/bloc/member_balance_payment_bloc.h"
#include "pos_module/src/screen/settlement/payment/open_store_payment.h"
#include "pos_module/src/screen/settlement/payment/payment_edit_online_amount_desk_cell.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace core_module {
class NumberKeyPad;
class TextView;
}  // namespace core_module

namespace pos_module {

class CustomExpansionTile;
class ExpansionController;
class PaymentCell;
class PaymentEditAmountDeskCell;
class TextEditingController;

// The wide balance payment screen: the balance and the chosen method's line on the left, the
// store's methods over a collapsible number pad on the right. It renders each state and turns
// each cashier action into one bloc event; it owns the online customer number until "Confirm".
class MemberBalancePaymentDeskLayout : public QWidget {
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
    void pressPadKey(const QString& key);  // a digit or "."
    void pressPadDelete();
    void pressQuickAmount(const QString& amount);
    void confirm();
    void tapMethod(const OpenStorePayment& method);
    void leave();

    // What the screen shows, for checks.
    QWidget* backChip() const { return backChip_; }
    core_module::TextView* headerAmount() const { return headerAmount_; }
    // The order information rows' values: customer, total, paid, balance due.
    std::vector<core_module::TextView*> infoValues() const { return infoValues_; }
    QWidget* selectMethodBox() const { return selectBox_; }
    // Null while the amount equals the balance.
    QWidget* differenceView() const { return difference_; }
    core_module::TextView* differenceLabel() const { return differenceLabel_; }
    core_module::TextView* differenceAmount() const { return differenceAmount_; }
    PaymentEditAmountDeskCell* amountCell() const { return amountCell_; }
    PaymentEditOnlineAmountDeskCell* onlineCell() const { return onlineCell_; }
    const std::vector<PaymentCell*>& methodCells() const { return methodCells_; }
    // Whether the method row at `index` carries the selection border.
    bool methodOutlined(std::size_t index) const;
    core_module::NumberKeyPad* numberPad() const { return pad_; }
    bool confirmEnabled() const { return confirmEnabled_; }
    ExpansionController* keyboardController() const { return keyboardCtrl_; }
    CustomExpansionTile* padPanel() const { return padPanel_; }
    TextEditingController* onlineNumberController() const { return onlineNumber_; }

private:
    QWidget* buildCard();
    QWidget* buildRightPanel();
    QWidget* buildPadPanel();
    void renderInfo(const MemberBalancePaymentState& state);
    void renderSelection(const MemberBalancePaymentState& state);
    void renderLine(const MemberBalancePaymentState& state);
    void renderMethods(const MemberBalancePaymentState& state);
    void renderPad(const MemberBalancePaymentState& state);
    bool numberHasFocus() const;
    int decimalDigits() const;
    void send(MemberBalancePaymentEvent event);

    MemberBalancePaymentBloc& bloc_;
    Options options_;
    MemberBalancePaymentState shown_;
    core_module::StreamSubscription states_;

    TextEditingController* onlineNumber_;
    ExpansionController* keyboardCtrl_;

    QWidget* backChip_ = nullptr;
    core_module::TextView* headerAmount_ = nullptr;
    std::vector<core_module::TextView*> infoValues_;
    QVBoxLayout* selectionColumn_ = nullptr;
    QWidget* selectBox_ = nullptr;
    QWidget* difference_ = nullptr;
    core_module::TextView* differenceLabel_ = nullptr;
    core_module::TextView* differenceAmount_ = nullptr;
    PaymentEditAmountDeskCell* amountCell_ = nullptr;
    qint64 amountCellId_ = 0;
    PaymentEditOnlineAmountDeskCell* onlineCell_ = nullptr;
    std::optional<OpenStorePayment> onlineMethod_;

    QVBoxLayout* methodColumn_ = nullptr;
    std::vector<QWidget*> methodFrames_;
    std::vector<PaymentCell*> methodCells_;
    QVBoxLayout* padSlot_ = nullptr;
    core_module::NumberKeyPad* pad_ = nullptr;
    bool confirmEnabled_ = false;
    CustomExpansionTile* padPanel_ = nullptr;
};

}  // namespace pos_module
