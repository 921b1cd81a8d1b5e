/*
 * Asks for the quantity of one order line to return, with a number pad on the left and the line's
 * goods on the right. Key pad input goes through pressKey into the text controller, whose change
 * signal checks the maximum and renames the confirm button. confirm() then reads the quantity back
 * from that text and either refuses it, opens the sub-product dialog, or closes and reports. The
 * text controller is the single source of the quantity; params_.quantity only seeds it.
 */
#include "pos_module/src/screen/refund/refund_change_quantity_dialog.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/number_key_pad.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/input/text_editing_controller.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/helper/utils/display_text.h"
#include "pos_module/src/helper/utils/order_codes.h"
#include "pos_module/src/screen/refund/refund_promotion_serial_qty_dialog.h"
#include "pos_module/src/screen/refund/refund_select_goods_view.h"
#include "pos_module/src/ui/dialog/change_quantity_dialog.h"
#include "pos_module/src/ui/dialog/keypad_rules.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace pos_module {
namespace {

// The value holds four decimal places as an integer: 2 is 20000 and passes, 2.5 is 25000 and
// leaves 5000.
bool refundQtyIsWhole(const core_module::QuantityElement& quantity) {
    return quantity.value % 10000 == 0;
}

}  // namespace

RefundChangeQuantityDialog::RefundChangeQuantityDialog(Params params, QWidget* parent)
    : PosDialogFrame({.title = params.title, .width = kWidth}, parent), params_(std::move(params)) {
    const auto s = pos_module::PosTexts::current();
    setObjectName(QStringLiteral("RefundChangeQuantityDialog"));
    // Seeded before the changed signal is connected below, so the starting quantity does not run
    // quantityDidChanged.
    textController_ = new core_module::TextEditingController(params_.quantity.toString(), this);

    auto* columns = new QHBoxLayout;
    columns->setSpacing(16);
    column_ = new QWidget;
    auto* left = core_module::columnLayout(column_, {}, 12);
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("refundQuantityRow"));
    row->setAttribute(Qt::WA_StyledBackground);
    row->setStyleSheet(QStringLiteral("#refundQuantityRow { background: %1; border-radius: 8px; }")
                           .arg(core_module::R::color().backgroundGray.name()));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(12, 8, 12, 8);
    line->addWidget(new core_module::TextView(params_.label, core_module::R::style().bodyMedium.bold()));
    field_ = makeCounterQuantityField(textController_, QString(), params_.label);
    line->addWidget(field_, 1);
    left->addWidget(row);
    left->addWidget(new core_module::NumberKeyPad({.onInput = [this](const QString& key) { pressKey(key); },
                                                   .onDelete = [this] { pressKey(QString()); },
                                                   .showQuickAmounts = false,
                                                   .showActions = false}));
    columns->addWidget(column_, 1, Qt::AlignTop);
    goodsView_ = new RefundSelectGoodsView(params_.line);
    columns->addWidget(goodsView_, 1, Qt::AlignTop);
    body()->addLayout(columns);

    confirm_ = makePosDialogFilledButton(s.confirm_t(), [this] { confirm(); });
    addButtonRow({makePosDialogOutlineButton(s.close_t(), [this] { closeThen(std::nullopt); }), confirm_});
    refreshConfirmLabel();

    connect(textController_, &core_module::TextEditingController::changed, this,
            [this] { quantityDidChanged(); });
    // The bag may be emptied after the controller is gone, hence the guarded pointer.
    QPointer<core_module::TextEditingController> controller = textController_;
    disposeBag().add([controller] {
        if (controller) controller->disconnect();
    });
    // the goods view takes the left column's height once it has been laid out
    QTimer::singleShot(0, this, [this] { measureColumn(); });
    initState();
    field_->setFocus();
}

QCoro::Task<void> RefundChangeQuantityDialog::open(Params params) {
    auto navigator = core_module::DI::get<core_module::AppNavigator>();
    // The dialog's own result is dropped, since the answer travels through the callbacks in
    // params.
    auto shown = navigator->showDialog([params] { return new RefundChangeQuantityDialog(params); });
    (void)co_await std::move(shown);
}

bool RefundChangeQuantityDialog::isPromotionLine() const {
    return params_.line.promotionActType.value_or(0) != 0;
}

// Returning the full quantity leaves nothing to choose, so only a partial bundle asks. With 3
// bundles sold, 2 asks if the bundle has serial items, while 3 and 1.5 do not. The whole-number
// test comes first so that toInt() loses nothing.
bool RefundChangeQuantityDialog::needsSubProductSelection(
    const core_module::QuantityElement& quantity) const {
    return refundQtyIsWhole(quantity) && params_.line.promotionActType == order_code::kBundleLine &&
           quantity.value != params_.line.nums.value &&
           !refundPromotionSerialItems(params_.line, quantity.toInt()).empty();
}

QString RefundChangeQuantityDialog::quantityText() const {
    return textController_->text();
}

QString RefundChangeQuantityDialog::confirmLabel() const {
    const auto s = pos_module::PosTexts::current();
    return needsSubProductSelection(core_module::QuantityElement::from(textController_->text()))
               ? s.confirm_sub_products()
               : s.confirm_t();
}

// The accessible name and the visible text are set together so they cannot drift apart. confirm_
// must exist before this runs.
void RefundChangeQuantityDialog::refreshConfirmLabel() {
    const QString label = confirmLabel();
    confirm_->setAccessibleName(label);
    if (auto* text = confirm_->findChild<core_module::TextView*>()) text->setText(label);
}

void RefundChangeQuantityDialog::pressKey(const QString& key) {
    const auto next = applyQuantityKey(textController_->text(), key);
    if (!next) return;
    textController_->setText(*next);
    // The cursor is placed from the field's own text, not from next, because quantityDidChanged
    // may have replaced the entry with "0".
    field_->setCursorPosition(int(field_->text().size()));
}

void RefundChangeQuantityDialog::quantityDidChanged() {
    // The maximum itself is accepted. With a maximum of 3, typing "1" stands, and the "2" that
    // makes it "12" resets the field to "0".
    if (core_module::QuantityElement::from(textController_->text()) > params_.maxQuantity) {
        textController_->setText(QStringLiteral("0"));
        core_module::showToast(formatWithArgs(pos_module::PosTexts::current().maximum_exceeded_tips(),
                                              {params_.maxQuantity.toString()}));
    }
    if (isVisible()) refreshConfirmLabel();
}

// Runs once, from the zero timer set in the constructor; until then columnHeight() is empty.
void RefundChangeQuantityDialog::measureColumn() {
    columnHeight_ = column_->height();
    goodsView_->setFixedHeight(*columnHeight_);
}

void RefundChangeQuantityDialog::confirm() {
    const auto quantity = core_module::QuantityElement::from(textController_->text());
    // This refusal leaves the dialog open with the entry untouched, so the quantity can be
    // corrected.
    if (isPromotionLine() && !refundQtyIsWhole(quantity)) {
        core_module::showToast(
            pos_module::PosTexts::current().promotional_product_decimal_quantity_return_not_supported());
        return;
    }
    // Copied out of params_ because both lambdas below may run when the dialog no longer exists.
    const auto onQuantity = params_.onQuantityChanged;
    const auto onSubProducts = params_.onSubProductsChanged;
    if (needsSubProductSelection(quantity)) {
        // Earlier picks fit only the quantity they were made for, since the required number of
        // serials grows with it. Another quantity starts with an empty choice.
        auto preselection = quantity == params_.quantity
                                ? params_.selectedSubProducts
                                : std::vector<data_module::RefundPromotionSerialSelection>{};
        QPointer<RefundChangeQuantityDialog> self(this);
        auto asking =
            RefundPromotionSerialQtyDialog::open(params_.line, quantity.toInt(), std::move(preselection),
                                                 [self, quantity, onQuantity, onSubProducts](auto chosen) {
                                                     // The quantity is reported before the sub-products.
                                                     // RefundCubit::changeRefundQuantity drops a line's
                                                     // sub-product choice when its quantity text changes,
                                                     // so the reverse order would lose the choice there.
                                                     if (onQuantity) onQuantity(quantity);
                                                     if (onSubProducts) onSubProducts(std::move(chosen));
                                                     if (self) self->closeThen(std::nullopt);
                                                 });
        (void)asking;
        // This dialog stays open under the second one and closes only once a choice has been
        // reported.
        return;
    }
    // Only a full return reports sub-products from here, as all of them go back. A partial return
    // that needed no choice reports the quantity alone.
    const bool whole = quantity.value == params_.line.nums.value;
    const auto line = params_.line;
    closeThen(std::nullopt, [=] {
        if (onQuantity) onQuantity(quantity);
        if (whole && onSubProducts)
            onSubProducts(data_module::refundPromotionSerialSelections(line, quantity.toInt()));
    });
}

}  // namespace pos_module
