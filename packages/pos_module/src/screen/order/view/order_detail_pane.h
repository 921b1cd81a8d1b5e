#pragma once

#include "core_base/src/base/stream.h"
#include "data_module/src/entity/order_detail_form_entity.h"
#include "pos_module/src/ui/detail_pane_parts.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QVBoxLayout;

namespace service_module {
struct OpenUserPermission;
}

namespace core_module {
class TextEditingController;
}

namespace pos_module {

class OrderCubit;
struct OrderState;

// One row of the totals box of the order pane.
using OrderPaneTotal = PaneTotal;

// The buttons of the pane's action area besides Details and Print.
struct OrderPaneActions {
    bool balanceRow = false;  // the row of Cancel and Pay Balance
    bool presale = false;     // that row acts on a pre-sale order
    bool cancel = false;
    bool payBalance = false;
    bool refund = false;

    bool operator==(const OrderPaneActions&) const = default;
};

bool orderPaneShowsCustomer(const data_module::OrderDetailEntity& order);
std::vector<OrderPaneTotal> orderPaneTotals(const data_module::OrderDetailEntity& order);
OrderPaneActions orderPaneActions(const data_module::OrderDetailEntity& order,
                                  const service_module::OpenUserPermission& permission);

// The right of the order history tab: the highlighted order's customer, lines, note and totals
// above its actions; the empty page while no order is shown. It follows the cubit's state and is
// built again only when the shown order changes; the permissions are read at each build.
class OrderDetailPane : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 360;

    struct Params {
        std::shared_ptr<OrderCubit> cubit;
        core_module::TextEditingController* quantityController =
            nullptr;  // the page's, handed to the line cells
        // default: the signed-in user's
        std::function<service_module::OpenUserPermission()> permission;
        std::function<void(int index)> onTapLine;
        std::function<void()> onDetails;
        std::function<void()> onPrint;
        std::function<void()> onRefund;
        std::function<void()> onCancel;
        std::function<void()> onPayBalance;
    };

    explicit OrderDetailPane(Params params, QWidget* parent = nullptr);
    ~OrderDetailPane() override;

    bool showsPlaceholder() const { return shownEmpty_; }
    QWidget* customerBlock() const { return customer_; }
    const std::vector<OrderPaneTotal>& shownTotals() const { return totals_; }
    // The texts of the shown buttons, in order.
    QStringList buttonTexts() const;
    // Pressing the button of that text; false when none is shown.
    bool press(const QString& text);
    // The order chosen in the list by keyboard: the focus goes to its Refund once the pane shows
    // it, else to the pane's first control.
    void arriveByKeyboard(int64_t orderId);
    // The shown order's main action (its Refund), null when it has none.
    QWidget* mainAction() const { return mainAction_; }

private:
    void render(const OrderState& state);
    QWidget* buildOrder(const data_module::OrderDetailEntity& order);
    QWidget* buildActions(const data_module::OrderDetailEntity& order);

    Params params_;
    core_module::StreamSubscription states_;
    QVBoxLayout* root_ = nullptr;
    QWidget* content_ = nullptr;
    QWidget* customer_ = nullptr;
    std::optional<data_module::OrderDetailEntity> shown_;
    bool shownEmpty_ = false;
    bool built_ = false;
    std::vector<OrderPaneTotal> totals_;
    std::vector<std::pair<QString, std::function<void()>>> buttons_;
    QWidget* mainAction_ = nullptr;
    PaneKeyboardArrival arrival_;
};

}  // namespace pos_module
