/*
 * Asks for confirmation before a retail order is cancelled and gives back the chosen refund type.
 * show() picks the narrow or wide form, opens the dialog and waits for the navigator's result.
 * Inside, the type view writes each change to refundType_, and confirm passes that value to the
 * callback. The dialog does not close itself on confirm: the callback from show() pops the route
 * with the type, which resumes show().
 */
#include "pos_module/src/screen/dialog/retail_cancel_order_dialog.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/common/text_view.h"
#include "pos_module/src/screen/cell/cell_icon.h"
#include "pos_module/src/screen/refund/refund_order_classes.h"
#include "pos_module/src/screen/refund/refund_type_view.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pos_module {
namespace {

constexpr int kRetailCancelWide = 549;
constexpr int kRetailCancelNarrow = 337;
// Compared with the width of the navigator's root context, not with that of the dialog: at 599 the
// dialog is 337 wide, at 600 it is 549.
constexpr int kRetailCancelNarrowScreen = 600;
// The value is read as alpha, red, green, blue, so the leading FF makes the colour opaque.
const QColor kRetailCancelWarning = QColor::fromRgba(0xFFF79009u);

// Only a missing value becomes "--"; an empty string that is present stays empty.
QString retailCancelText(const std::optional<std::string>& value) {
    return value ? QString::fromStdString(*value) : QStringLiteral("--");
}

// The stretch between the two texts pushes the value to the right edge. The value's accessible
// name repeats the label, so it makes sense when read out alone.
QWidget* retailCancelRow(const QString& label, const QString& value, bool bold) {
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    const auto style = bold ? core_module::R::style().bodyMedium.bold() : core_module::R::style().bodyMedium;
    line->addWidget(new core_module::TextView(label, style));
    line->addStretch(1);
    auto* text = new core_module::TextView(value, style);
    text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    text->setAccessibleName(label + QLatin1Char(' ') + value);
    line->addWidget(text);
    return row;
}

}  // namespace

// The order and the callback are moved into members first, so the code below must use orderDetail_
// and never the parameter.
RetailCancelOrderDialog::RetailCancelOrderDialog(data_module::OrderDetailEntity orderDetail,
                                                 std::function<void(int64_t)> onConfirm, bool narrow,
                                                 QWidget* parent)
    : PosDialogFrame({.title = core_module::S::current().cancel_order(),
                      .width = narrow ? kRetailCancelNarrow : kRetailCancelWide},
                     parent),
      orderDetail_(std::move(orderDetail)),
      onConfirm_(std::move(onConfirm)) {
    const auto s = core_module::S::current();
    setObjectName(QStringLiteral("RetailCancelOrderDialog"));
    // The frame may have no close button, hence the check before it is named.
    if (auto* close = closeButton()) close->setObjectName(QString::fromLatin1(kCloseKey));
    body()->setContentsMargins(narrow ? 16 : 24, 16, narrow ? 16 : 24, 24);
    auto* content = new QWidget;
    content->setObjectName(QString::fromLatin1(kBodyKey));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto* warning = new QWidget;
    auto* warningRow = new QHBoxLayout(warning);
    warningRow->setContentsMargins(0, 0, 0, 0);
    warningRow->addWidget(new CellIcon(QStringLiteral("images/warning.svg"), QSizeF(18, 18)), 0,
                          Qt::AlignTop);
    auto* warningText = new core_module::TextView(
        s.retail_cancel_order_warning(), core_module::R::style().bodyMedium.withColor(kRetailCancelWarning));
    warningRow->addWidget(warningText, 1);
    column->addWidget(warning);

    // Decided once and used twice, so that the amounts in the info box and the presence of the
    // type choice always agree.
    const bool creditWithBalance = isCreditOrderWithBalance(orderDetail_);
    column->addWidget(buildInfo(creditWithBalance));
    // A credit order with a balance gets no type choice; typeView_ is not created for it and
    // confirm passes on refundType_ as it was initialised.
    if (!creditWithBalance) {
        // The view starts from refundType_ and reports changes back into it, so confirm() need not
        // ask the view.
        typeView_ = new RefundTypeView({.onChanged = [this](int64_t type) { refundType_ = type; },
                                        .color = std::nullopt,
                                        .margin = {},
                                        .refundType = refundType_,
                                        .tapClock = {}});
        column->addWidget(typeView_);
    }
    body()->addWidget(content);
    // Cancel closes with no follow-up, so onConfirm_ is not called.
    auto* cancel = makePosDialogOutlineButton(s.cancel_t(), [this] { closeThen(std::nullopt); });
    addButtonRow({cancel, makePosDialogFilledButton(s.confirm_t(), [this] { confirm(); })});
    initState();
}

// Builds the grey box with the order number, the customer and the amounts. An order without a form
// still gets its rows, with "--" for number and customer.
QWidget* RetailCancelOrderDialog::buildInfo(bool creditWithBalance) const {
    const auto s = core_module::S::current();
    const auto& form = orderDetail_.form;
    auto* info = new QWidget;
    info->setObjectName(QStringLiteral("retailCancelInfo"));
    info->setAttribute(Qt::WA_StyledBackground);
    info->setStyleSheet(QStringLiteral("#retailCancelInfo { background: %1; border-radius: 8px; }")
                            .arg(core_module::R::color().backgroundGray.name()));
    auto* column = new QVBoxLayout(info);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);
    column->addWidget(
        retailCancelRow(s.order_no(), retailCancelText(form ? form->number : std::nullopt), false));
    column->addWidget(
        retailCancelRow(s.customer(), retailCancelText(form ? form->customerName : std::nullopt), false));
    auto* divider = new QWidget;
    divider->setFixedHeight(1);
    divider->setAttribute(Qt::WA_StyledBackground);
    divider->setStyleSheet(QStringLiteral("background: %1;").arg(core_module::R::color().dividerGray.name()));
    column->addWidget(divider);
    // The view passed to formatCurrency points into the caller's string, which outlives the call,
    // so nothing is copied. A missing amount is passed on as missing, leaving its wording to the
    // formatter.
    const auto money = [](const std::optional<std::string>& amount) {
        return core_module::formatCurrency(amount ? std::optional<std::string_view>(*amount) : std::nullopt);
    };
    const std::optional<std::string> paid = form ? form->paidDepositAmount : std::nullopt;
    // The same paid amount appears under two labels: beside the balance due for a credit order,
    // otherwise as the sum to refund.
    if (creditWithBalance) {
        column->addWidget(retailCancelRow(s.amount_paid(), money(paid), true));
        column->addWidget(retailCancelRow(s.balance_due(), money(form->balanceDueAmount), true));
    } else {
        column->addWidget(retailCancelRow(s.paid_amount_to_refund(), money(paid), true));
    }
    return info;
}

// Does nothing without a callback, and the dialog then stays open.
void RetailCancelOrderDialog::confirm() {
    if (onConfirm_) onConfirm_(refundType_);
}

// Ends with the refund type that was confirmed, or with nothing when the dialog was closed another
// way.
QCoro::Task<std::optional<int64_t>> RetailCancelOrderDialog::show(
    data_module::OrderDetailEntity orderDetail) {
    auto navigator = core_module::DI::get<core_module::AppNavigator>();
    const QWidget* context = navigator->rootContext();
    // Without a root context the wide form is used.
    const bool narrow = context && context->width() < kRetailCancelNarrowScreen;
    // The order is captured by value, so the builder does not depend on how long the coroutine's
    // own copy lives.
    auto shown = navigator->showDialog([orderDetail, narrow] {
        return new RetailCancelOrderDialog(
            orderDetail,
            [](int64_t type) {
                // The type travels as a qlonglong in the variant and is read back with
                // toLongLong() below.
                if (auto navigator = core_module::DI::tryGet<core_module::AppNavigator>())
                    navigator->pop(QVariant::fromValue<qlonglong>(type), true);
            },
            narrow);
    });
    const auto result = co_await std::move(shown);
    if (!result || !result->isValid()) co_return std::nullopt;
    co_return result->toLongLong();
}

}  // namespace pos_module
