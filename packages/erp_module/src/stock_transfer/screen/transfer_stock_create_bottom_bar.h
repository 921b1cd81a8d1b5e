#pragma once

#include "erp_module/src/entity/transfer_stock_record_entity.h"

#include <QWidget>

#include <functional>
#include <vector>

class QHBoxLayout;

namespace service_module {
struct OpenUserPermission;
}

namespace erp_module {

enum class TransferCreateBarAction { save, submitApproval, reject, approve };

// The editor's buttons, left to right, for the order's state and the user's rights: a new, draft
// or rejected order saves and may be submitted; a submitted one saves and may be approved or
// rejected; an approved order and every later one offers nothing.
std::vector<TransferCreateBarAction> transferCreateBarActions(
    TransferStockStatus status, const service_module::OpenUserPermission& permission);

// The row of buttons under the editor, sharing its width; hidden while it has none.
class TransferStockCreateBottomBar : public QWidget {
    Q_OBJECT
public:
    using OnAction = std::function<void(TransferCreateBarAction)>;
    explicit TransferStockCreateBottomBar(OnAction onAction, QWidget* parent = nullptr);

    // Builds the buttons again only when they change, so a shown button keeps its tap guard.
    void setActions(std::vector<TransferCreateBarAction> actions);
    const std::vector<TransferCreateBarAction>& actions() const { return actions_; }
    // The shown button of the action, or null.
    QWidget* button(TransferCreateBarAction action) const;

private:
    QWidget* buildButton(TransferCreateBarAction action);

    OnAction onAction_;
    QHBoxLayout* row_ = nullptr;
    std::vector<TransferCreateBarAction> actions_;
    std::vector<QWidget*> buttons_;
    bool built_ = false;
};

}  // namespace erp_module
