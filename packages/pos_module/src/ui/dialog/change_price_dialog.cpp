/*
 * Edits the unit price of one cart line and shows the resulting total while the price is typed.
 * Key pad presses write to the text controller, whose change signal recalculates the total.
 * confirm() then checks the typed text against the repository's price rules and closes with a
 * changed copy of the line; item_ itself stays as it was. open() wraps this for callers and
 * returns that copy, or nothing.
 */
#include "pos_module/src/ui/dialog/change_price_dialog.h"

#include "core_base/src/di/di.h"
#include "core_base/src/helper/calculator_core.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_base/src/helper/string_ext.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/number_key_pad.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/input/text_editing_controller.h"
#include "data_module/src/helper/amount_compare.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/helper/utils/display_text.h"
#include "pos_module/src/helper/utils/is_zero_price.h"
#include "pos_module/src/repository/goods_repository.h"
#include "pos_module/src/repository/pos_session.h"
#include "pos_module/src/repository/registered_repositories.h"
#include "pos_module/src/ui/cell/title_text_field.h"
#include "pos_module/src/ui/cell/title_value_cell.h"
#include "pos_module/src/ui/dialog/cart_line_dialog_result.h"
#include "pos_module/src/ui/dialog/keypad_rules.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace pos_module {
namespace {

QFrame* changePriceDivider() {
    auto* line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(core_module::R::color().dividerGray.name()));
    return line;
}

}  // namespace

ChangePriceDialog::ChangePriceDialog(data_module::SkuItem item, QWidget* parent)
    : PosDialogFrame({.title = pos_module::PosTexts::current().change_price(), .width = kWidth}, parent),
      item_(std::move(item)) {
    const auto s = pos_module::PosTexts::current();
    setObjectName(QStringLiteral("ChangePriceDialog"));
    const QColor theme = core_module::R::colorThemeExtension().colors->theme;
    body()->addWidget(new core_module::TextView(QString::fromStdString(item_.name),
                                                core_module::R::style().bodyLarge.bold().withColor(theme)));
    // Starts with the price now in force rather than empty, so Confirm without typing sends that
    // price through the checks.
    modifiedPriceController_ =
        new core_module::TextEditingController(QString::fromStdString(currentPrice()), this);

    auto* columns = new QHBoxLayout;
    columns->setSpacing(16);
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("changePriceBox"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#changePriceBox { background: %1; border-radius: 8px; }")
                           .arg(core_module::R::color().backgroundGray.name()));
    auto* rows = core_module::columnLayout(box, {16, 16, 16, 16}, 12);
    core_module::MoneyFormatOptions plain;
    plain.digitsFlag = false;
    auto* field =
        new TitleTextField({.title = s.modified_unit_price(),
                            .controller = modifiedPriceController_,
                            .hintText = core_module::MoneyFormatter::format(currentPrice(), plain)});
    priceFieldBox_ = field;
    rows->addWidget(field);
    rows->addWidget(changePriceDivider());
    core_module::CurrencyOptions currency;
    currency.digitsFlag = false;
    rows->addWidget(
        new TitleValueCell(s.retail_price(), core_module::formatCurrency(item_.originPrice, currency)));
    rows->addWidget(changePriceDivider());
    rows->addWidget(new TitleValueCell(s.total_qty(), item_.quantity.toString()));
    rows->addWidget(changePriceDivider());
    totalAmount_ = QString::fromStdString(item_.lineAmount());
    totalCell_ = new TitleValueCell(s.total_amount(), currencyText(totalAmount_.toStdString()));
    rows->addWidget(totalCell_);
    rows->addStretch(1);
    columns->addWidget(box, 1);

    // Delete is passed on as an empty key. Confirm drops the returned task, as the coroutine runs
    // on to its end without it.
    keyPad_ =
        new core_module::NumberKeyPad({.onInput = [this](const QString& key) { pressKey(key); },
                                       .onQuickAmount = [this](const QString& key) { pressKey(key, true); },
                                       .onDelete = [this] { pressKey(QString()); },
                                       .onBack = [this] { closeThen(std::nullopt); },
                                       .onConfirm = [this] { (void)confirm(); },
                                       .showQuickAmounts = true,
                                       .showActions = true,
                                       .confirmEnabled = true});
    columns->addWidget(keyPad_, 1);
    body()->addLayout(columns);

    connect(modifiedPriceController_, &core_module::TextEditingController::changed, this,
            [this] { modifiedUnitPriceDidChanged(); });
    // The controller is a child of the dialog and may be gone when the bag is emptied, hence the
    // guarded pointer. Disconnecting stops later text changes from reaching the dialog.
    QPointer<core_module::TextEditingController> controller = modifiedPriceController_;
    disposeBag().add([controller] {
        if (controller) controller->disconnect();
    });
    initState();
    // The controller got its text before the signal was connected, so the first total needs this
    // direct call.
    modifiedUnitPriceDidChanged();
}

QCoro::Task<std::optional<data_module::SkuItem>> ChangePriceDialog::open(data_module::SkuItem item) {
    auto navigator = core_module::DI::get<core_module::AppNavigator>();
    auto shown = navigator->showDialog([item] { return new ChangePriceDialog(item); });
    const auto result = co_await std::move(shown);
    // A close without an edited line carries no SkuItem, and the caller then gets an empty value.
    if (!result || !result->canConvert<data_module::SkuItem>()) co_return std::nullopt;
    co_return result->value<data_module::SkuItem>();
}

QString ChangePriceDialog::priceText() const {
    return modifiedPriceController_->text();
}

// The cast holds because the constructor stores a TitleTextField in priceFieldBox_; another widget
// type there would make it undefined behaviour.
QLineEdit* ChangePriceDialog::priceField() const {
    return static_cast<TitleTextField*>(priceFieldBox_)->field();
}

// A price changed earlier wins: origin 10 with changed 8 gives 8.
std::string ChangePriceDialog::currentPrice() const {
    return item_.changedPrice.value_or(item_.originPrice);
}

void ChangePriceDialog::pressKey(const QString& key, bool isAdd) {
    const auto next = applyPriceKey(modifiedPriceController_->text(), key, isAdd);
    // No value means the key is refused, and the text stays as it is.
    if (!next) return;
    modifiedPriceController_->setText(*next);
    priceField()->setCursorPosition(int(priceField()->text().size()));
}

// An empty field counts as the current price, so clearing it shows the total at that price and not
// zero. With 12.5 typed and a quantity of 2, the total comes to 25 before formatting.
void ChangePriceDialog::modifiedUnitPriceDidChanged() {
    const QString typed = modifiedPriceController_->text();
    const std::string price = typed.isEmpty() ? currentPrice() : typed.toStdString();
    core_module::CalculatorCore total(price);
    total.multiply(item_.quantity.toJson());
    totalAmount_ = QString::fromStdString(core_module::roundDecimalText(total.raw(), total.scale()));
    totalCell_->setValue(currencyText(totalAmount_.toStdString()));
}

QCoro::Task<void> ChangePriceDialog::confirm() {
    const QString typed = modifiedPriceController_->text();
    // The flag keeps a second Confirm from starting while the first still waits for the
    // repository; two runs could toast or close twice.
    if (typed.isEmpty() || confirming_) co_return;
    confirming_ = true;
    // The dialog can be destroyed during either wait, so `self` is tested after each one before a
    // member is touched.
    QPointer<ChangePriceDialog> self(this);
    const data_module::SkuItem line = item_;
    const std::string price = typed.toStdString();
    const auto session = core_module::DI::tryGet<PosSession>();
    const auto repository = registeredGoodsRepository();
    auto asking = repository->isZeroPriceSaleAllowed(session ? session->companyId() : std::string());
    const bool zeroAllowed = co_await std::move(asking);
    if (!self) co_return;
    // Tested ahead of the lowest price, because a lowest price of zero sets no floor and would let
    // a zero price through.
    if (!zeroAllowed && isZeroPrice(price)) {
        confirming_ = false;
        core_module::showToast(
            core_module::StringExt::format(pos_module::PosTexts::current().product_price_zero_not_for_sale(),
                                           QString::fromStdString(line.name)));
        co_return;
    }
    auto reading = repository->queryLowestPrice(line.goodsId, line.id);
    const std::string lowest = co_await std::move(reading);
    if (!self) co_return;
    // Cleared before the decision, so that after the toast the user can correct the price and
    // confirm again.
    confirming_ = false;
    // Three cases pass: there is no positive lowest price, the typed price reaches it, or the line
    // has a promotion. With a lowest price of 5, typing 5 closes the dialog, while 4.99 shows the
    // toast unless the line has a promotion.
    if (!data_module::isPositiveAmount(lowest) || data_module::compareAmounts(price, lowest) >= 0 ||
        line.promotion) {
        data_module::SkuItemOverrides changes;
        changes.changedPrice = price;
        closeThen(QVariant::fromValue(line.copyWith(changes)));
        co_return;
    }
    core_module::showToast(formatWithArgs(pos_module::PosTexts::current().the_price_must_not_be_lower(),
                                          {core_module::MoneyFormatter::format(lowest)}));
}

}  // namespace pos_module
