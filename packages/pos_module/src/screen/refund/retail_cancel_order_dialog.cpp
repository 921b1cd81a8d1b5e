/*
 * Builds the cancel confirmation for a retail order and turns the user's choice into an awaitable
 * answer. isCreditOrderWithBalance() is asked once, and its result decides both which amounts are
 * listed and whether a RefundTypeView appears. That view writes each choice into refundType_,
 * which confirm() hands to onConfirm_. In show() that callback pops the navigator with the type,
 * which becomes the result the coroutine waits for.
 */
#include "pos_module/src/screen/refund/retail_cancel_order_dialog.h"

#include "core_base/src/di/di.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/refund/refund_order_classes.h"
#include "pos_module/src/screen/refund/refund_type_view.h"
#include "pos_module/src/ui/dialog/order_cancel_info.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pos_module {
namespace {

constexpr int kRetailCancelWide = 549;
constexpr int kRetailCancelNarrow = 337;
// Compared with a strict less-than: a root 599 wide is narrow, one of 600 already gets the 549
// dialog.
constexpr int kRetailCancelNarrowScreen = 600;

// Only an absent value becomes "--"; a present but empty text stays empty.
QString retailCancelText(const std::optional<std::string>& value) {
    return value ? QString::fromStdString(*value) : QStringLiteral("--");
}

}  // namespace

RetailCancelOrderDialog::RetailCancelOrderDialog(data_module::OrderDetailEntity orderDetail,
                                                 std::function<void(int64_t)> onConfirm, bool narrow,
                                                 QWidget* parent)
    : PosDialogFrame({.title = pos_module::PosTexts::current().cancel_order(),
                      .width = narrow ? kRetailCancelNarrow : kRetailCancelWide},
                     parent),
      orderDetail_(std::move(orderDetail)),
      onConfirm_(std::move(onConfirm)) {
    const auto s = pos_module::PosTexts::current();
    setObjectName(QStringLiteral("RetailCancelOrderDialog"));
    if (auto* close = closeButton()) close->setObjectName(QString::fromLatin1(kCloseKey));
    body()->setContentsMargins(narrow ? 16 : 24, 16, narrow ? 16 : 24, 24);
    auto* content = new QWidget;
    content->setObjectName(QString::fromLatin1(kBodyKey));
    auto* column = core_module::columnLayout(content, {}, 12);

    column->addWidget(makeOrderCancelWarning(s.retail_cancel_order_warning()));

    const bool creditWithBalance = isCreditOrderWithBalance(orderDetail_);
    column->addWidget(buildInfo(creditWithBalance));
    if (!creditWithBalance) {
        // Without this view typeView_ stays null and refundType_ keeps its initial 1, so a credit
        // order with a balance is confirmed as type 1.
        typeView_ = new RefundTypeView({.onChanged = [this](int64_t type) { refundType_ = type; },
                                        .color = std::nullopt,
                                        .margin = {},
                                        .refundType = refundType_,
                                        .tapClock = {}});
        column->addWidget(typeView_);
    }
    body()->addWidget(content);
    auto* cancel = makePosDialogOutlineButton(s.cancel_t(), [this] { closeThen(std::nullopt); });
    addButtonRow({cancel, makePosDialogFilledButton(s.confirm_t(), [this] { confirm(); })});
    initState();
}

QWidget* RetailCancelOrderDialog::buildInfo(bool creditWithBalance) const {
    const auto s = pos_module::PosTexts::current();
    const auto& form = orderDetail_.form;
    QVBoxLayout* column = nullptr;
    auto* info = makeOrderCancelInfoBox(&column);
    column->addWidget(
        makeOrderCancelInfoRow(s.order_no(), retailCancelText(form ? form->number : std::nullopt), false));
    column->addWidget(makeOrderCancelInfoRow(
        s.customer(), retailCancelText(form ? form->customerName : std::nullopt), false));
    column->addWidget(makeOrderCancelDivider());
    const auto money = [](const std::optional<std::string>& amount) {
        return core_module::formatCurrency(amount ? std::optional<std::string_view>(*amount) : std::nullopt);
    };
    const std::optional<std::string> paid = form ? form->paidDepositAmount : std::nullopt;
    // The first branch reads form unchecked, so creditWithBalance may be true only for an order
    // that has one.
    if (creditWithBalance) {
        column->addWidget(makeOrderCancelInfoRow(s.amount_paid(), money(paid), true));
        column->addWidget(makeOrderCancelInfoRow(s.balance_due(), money(form->balanceDueAmount), true));
    } else {
        column->addWidget(makeOrderCancelInfoRow(s.paid_amount_to_refund(), money(paid), true));
    }
    return info;
}

// Does not close the dialog itself: closing is left to the callback, and with an empty one nothing
// happens.
void RetailCancelOrderDialog::confirm() {
    if (onConfirm_) onConfirm_(refundType_);
}

QCoro::Task<std::optional<int64_t>> RetailCancelOrderDialog::show(
    data_module::OrderDetailEntity orderDetail) {
    auto navigator = core_module::DI::get<core_module::AppNavigator>();
    const QWidget* context = navigator->rootContext();
    // Without a root context the width is unknown and the wide form is used.
    const bool narrow = context && context->width() < kRetailCancelNarrowScreen;
    // The builder holds copies of the order and the flag, so it does not depend on this
    // coroutine's locals when the navigator runs it.
    auto shown = navigator->showDialog([orderDetail, narrow] {
        return new RetailCancelOrderDialog(
            orderDetail,
            [](int64_t type) {
                // The type travels as a qlonglong inside a QVariant, the form toLongLong() reads
                // back below. The navigator is looked up again at the tap, and without one the tap
                // does nothing.
                if (auto navigator = core_module::DI::tryGet<core_module::AppNavigator>())
                    navigator->pop(QVariant::fromValue<qlonglong>(type), true);
            },
            narrow);
    });
    const auto result = co_await std::move(shown);
    // Checked before the conversion, since toLongLong() on an invalid QVariant yields 0, which
    // would pass for a chosen type.
    if (!result || !result->isValid()) co_return std::nullopt;
    co_return result->toLongLong();
}

}  // namespace pos_module
