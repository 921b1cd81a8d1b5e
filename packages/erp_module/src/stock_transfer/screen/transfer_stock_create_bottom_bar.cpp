/*
 * Works out which buttons the transfer editor offers and lays them out as one row.
 * transferCreateBarActions turns a status and the user's rights into an ordered list, and
 * setActions takes such a list and replaces the row with one button per entry. A tap on any of
 * them goes to the single callback given at construction, with the action as its argument.
 * actions_ and buttons_ run in parallel, index by index, and button() relies on that.
 */
#include "erp_module/src/stock_transfer/screen/transfer_stock_create_bottom_bar.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/button/tw_outline_button.h"
#include "core_module/src/ui/common/text_view.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "service_module/src/user/open_user_permission.h"

#include <QHBoxLayout>

namespace erp_module {

namespace {

constexpr int kTransferCreateBarButtonHeight = 46;

QString transferCreateBarLabel(TransferCreateBarAction action) {
    const erp_module::ErpTexts s;
    switch (action) {
        case TransferCreateBarAction::save:
            return s.save();
        case TransferCreateBarAction::submitApproval:
            return s.submit_approval();
        case TransferCreateBarAction::reject:
            return s.reject();
        case TransferCreateBarAction::approve:
            return s.approve();
    }
    return {};
}

// Submitting and approving get the filled button with white text; save and reject fall to the
// outlined one in the theme colour.
bool transferCreateBarFilled(TransferCreateBarAction action) {
    return action == TransferCreateBarAction::submitApproval || action == TransferCreateBarAction::approve;
}

}  // namespace

// The order of the pushes is the order on screen. For example, a submitted order whose user holds
// only transfer_examine yields save, approve; with transfer_rejected as well it yields save,
// reject, approve.
std::vector<TransferCreateBarAction> transferCreateBarActions(
    TransferStockStatus status, const service_module::OpenUserPermission& permission) {
    std::vector<TransferCreateBarAction> actions;
    switch (status) {
        case TransferStockStatus::noStatus:
        case TransferStockStatus::draft:
        case TransferStockStatus::rejected:
            actions.push_back(TransferCreateBarAction::save);
            if (permission.has(QStringLiteral("transfer_submit")))
                actions.push_back(TransferCreateBarAction::submitApproval);
            break;
        case TransferStockStatus::submitted:
            // the order awaits approval: approving and rejecting follow the detail page's rights
            actions.push_back(TransferCreateBarAction::save);
            if (permission.has(QStringLiteral("transfer_rejected")))
                actions.push_back(TransferCreateBarAction::reject);
            if (permission.has(QStringLiteral("transfer_examine")))
                actions.push_back(TransferCreateBarAction::approve);
            break;
        // Nothing is pushed here, and setActions hides the bar when it is given that empty list.
        case TransferStockStatus::approved:
        case TransferStockStatus::inTransit:
        case TransferStockStatus::completed:
            break;
    }
    return actions;
}

TransferStockCreateBottomBar::TransferStockCreateBottomBar(OnAction onAction, QWidget* parent)
    : QWidget(parent), onAction_(std::move(onAction)) {
    setObjectName(QStringLiteral("TransferStockCreateBottomBar"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#TransferStockCreateBottomBar { background: white; }"));
    row_ = new QHBoxLayout(this);
    row_->setContentsMargins(16, 8, 16, 8);
    row_->setSpacing(12);
    // There are no buttons yet, so the bar stays out of sight until setActions brings some.
    hide();
}

void TransferStockCreateBottomBar::setActions(std::vector<TransferCreateBarAction> actions) {
    // The comparison covers order as well as content. built_ lets the first call through even for
    // an empty list, which would otherwise equal the initial actions_.
    if (built_ && actions == actions_) return;
    built_ = true;
    actions_ = std::move(actions);
    // deleteLater leaves the old buttons alive until control returns to the event loop, so they
    // are hidden at once; a hidden widget takes no room in the layout beside the new ones.
    for (QWidget* button : buttons_) {
        button->hide();
        button->deleteLater();  // a button may be running its own tap
    }
    buttons_.clear();
    for (const auto action : actions_) {
        QWidget* button = buildButton(action);
        buttons_.push_back(button);
        row_->addWidget(button, 1);  // equal stretch: the shown buttons share the row
    }
    setVisible(!actions_.empty());
}

// Looks the action up by position in actions_ and returns the widget at the same index, so both
// vectors must be filled together, as setActions does.
QWidget* TransferStockCreateBottomBar::button(TransferCreateBarAction action) const {
    for (std::size_t i = 0; i < actions_.size(); ++i)
        if (actions_[i] == action) return buttons_[i];
    return nullptr;
}

QWidget* TransferStockCreateBottomBar::buildButton(TransferCreateBarAction action) {
    const auto& style = core_module::R::style();
    const bool filled = transferCreateBarFilled(action);
    auto* text = new core_module::TextView(
        transferCreateBarLabel(action),
        style.bodyMedium.bold().withColor(filled ? QColor(Qt::white)
                                                 : core_module::R::colorThemeExtension().colors->theme));
    text->setAlignment(Qt::AlignCenter);
    // The action is captured by value because the tap comes long after this call has returned. An
    // empty callback makes the tap do nothing.
    auto onTap = [this, action] {
        if (onAction_) onAction_(action);
    };
    if (filled)
        return new core_module::TWElevatedButton(
            text, {.onTap = std::move(onTap), .height = kTransferCreateBarButtonHeight});
    return new core_module::TWOutlineButton(
        text, {.onTap = std::move(onTap),
               .height = kTransferCreateBarButtonHeight,
               .borderColor = core_module::R::colorThemeExtension().colors->theme});
}

}  // namespace erp_module
