#pragma once

#include "core_base/src/base/stream.h"
#include "pos_module/src/ui/detail_pane_parts.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QVBoxLayout;

namespace core_module {
class TextView;
}
namespace data_module {
struct OrderDetailEntity;
}

namespace pos_module {

class OrderInfoCell;
class RefundCubit;
class RefundTypeView;
struct RefundState;

// One row of the totals box under the refund lines.
using RefundPanelTotal = PaneTotal;

// The permissions the panel's rows and buttons depend on.
struct RefundPanelPermissions {
    bool refund = false;             // "posRefund_refund"
    bool orderDate = false;          // "posRefund_orderdate"
    bool creditCancel = false;       // "posOrder_cancel"
    bool creditPayBalance = false;   // "posOrder_partpay"
    bool presaleCancel = false;      // "posPresale_cancelOrder"
    bool presalePayBalance = false;  // "posPresale_payBalance"

    // The signed-in user's; none without a user service.
    static RefundPanelPermissions ofSignedInUser();
};

// What the action card offers below Details and Print Receipt.
struct RefundPanelActions {
    bool cancel = false;
    bool payBalance = false;
    bool refund = false;

    bool operator==(const RefundPanelActions&) const = default;
};

// The figures of the totals box: a refunded order shows its own, any other the state's; a sale paid
// partly with points then shows the points its refund gives back and the money paid back.
std::vector<RefundPanelTotal> refundPanelTotals(const data_module::OrderDetailEntity& order,
                                                const RefundState& state);
RefundPanelActions refundPanelActions(const data_module::OrderDetailEntity& order,
                                      const RefundPanelPermissions& permissions);
bool refundPanelShowsDateRow(const data_module::OrderDetailEntity& order,
                             const RefundPanelPermissions& permissions);

// The right-hand side of the refund tab: the chosen order's lines with their refund quantities,
// the refund date and type, the totals and the actions; the empty page while no order is chosen.
// It follows the cubit's state; the page does what its buttons ask.
class RefundPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 360;

    struct Params {
        std::shared_ptr<RefundCubit> cubit;
        RefundPanelPermissions permissions;
        std::function<void(int index)> onTapLine;
        std::function<void()> onDate;
        std::function<void()> onDetails;
        std::function<void()> onPrint;
        std::function<void()> onCancel;
        std::function<void()> onPayBalance;
        std::function<void()> onRefund;
    };

    explicit RefundPanel(Params params, QWidget* parent = nullptr);
    ~RefundPanel() override;

    QString dateText() const;
    std::vector<RefundPanelTotal> shownTotals() const { return totals_; }
    const std::vector<OrderInfoCell*>& lineCells() const { return cells_; }
    RefundTypeView* typeView() const { return typeView_; }
    // Pressing the button of that text; false when none is shown.
    bool press(const QString& text);
    // The order chosen in the list by keyboard: the focus goes to its Refund once the panel shows
    // it, else to the panel's first control.
    void arriveByKeyboard(int64_t orderId);
    // The shown order's Refund, null when it has none.
    QWidget* refundButton() const { return refundButton_; }

private:
    void render(const RefundState& state);
    void rebuild(const RefundState& state);
    void buildOrder(QVBoxLayout* column, const data_module::OrderDetailEntity& order,
                    const RefundState& state);
    QWidget* buildActionCard(const data_module::OrderDetailEntity& order, const RefundState& state);
    QWidget* buildRefundButton(bool pale);
    void updateLines(const RefundState& state);
    void updateTotals(const data_module::OrderDetailEntity& order, const RefundState& state);
    void refundTapped();

    Params params_;
    core_module::StreamSubscription states_;
    QVBoxLayout* root_ = nullptr;
    QWidget* content_ = nullptr;
    core_module::TextView* date_ = nullptr;
    QWidget* dateRow_ = nullptr;  // pressed to choose the date, named with it
    RefundTypeView* typeView_ = nullptr;
    std::vector<OrderInfoCell*> cells_;
    std::vector<core_module::TextView*> totalValues_;
    std::vector<RefundPanelTotal> totals_;
    QVBoxLayout* refundHolder_ = nullptr;
    QWidget* refundButton_ = nullptr;
    PaneKeyboardArrival arrival_;
    QString refundName_;
    std::optional<bool> refundPale_;
    std::optional<int> shownLoad_;  // the detail load the panel was built from
    bool shownEmpty_ = false;
    std::vector<std::pair<QString, std::function<void()>>> buttons_;
};

}  // namespace pos_module
