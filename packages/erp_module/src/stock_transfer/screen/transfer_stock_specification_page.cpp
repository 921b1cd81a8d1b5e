/*
 * Lets the user set one goods' quantities, expense and note for a transfer. The inherited
 * specification bloc holds the SKUs with their quantities; the page bloc, seeded from the chosen
 * lines, holds expense and note. Edits of those two reach the page bloc as events, and confirm
 * merges both states into lines for finish. The show method opens the sheet and turns its untyped
 * result back into lines.
 */
#include "erp_module/src/stock_transfer/screen/transfer_stock_specification_page.h"

#include "config_module/src/config.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/decimal.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/primary_text_field.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/goods_picking/bloc/goods_specification_bloc.h"
#include "erp_module/src/ui/sale_sheet_input_rules.h"
#include "erp_module/src/ui/whole_list_sheet_parts.h"
#include "service_module/src/user/user_open_service.h"

#include <QHBoxLayout>
#include <QLineEdit>

#include <utility>

namespace erp_module {

namespace {

constexpr int kTransferSpecExpenseMaxLength = 9;

// Only the source warehouse is passed on; the destination stays in the page's params.
GoodsSpecificationParameter transferSpecParameter(const TransferStockSpecificationParams& params) {
    GoodsSpecificationParameter parameter;
    parameter.warehouseId = params.warehouseId;
    parameter.warehouseName = params.warehouseName;
    parameter.goodsId = params.goodsId;
    parameter.skuItem = params.singleSkuSeed;
    parameter.exchangeRate = "1";
    return parameter;
}

}  // namespace

// With no user service registered the answer is no.
bool TransferStockSpecificationPage::expenseAllowed() {
    const auto users = core_module::DI::tryGet<service_module::UserOpenService>();
    return users && users->permission().has(QStringLiteral("transfer_price"));
}

QString TransferStockSpecificationPage::shownExpense(const std::string& expense, int decimalDigits) {
    // Two passes: the first rounds, the second parses the result again to drop trailing zeros.
    // With 2 digits, "2.499" becomes "2.50" and then "2.5". A negative digit count works as 0.
    const std::string rounded =
        core_module::roundedDecimalText(core_module::parseDecimalOrZero(expense), std::max(decimalDigits, 0));
    return QString::fromStdString(core_module::decimalText(core_module::parseDecimalOrZero(rounded)));
}

TransferStockSpecificationPage::TransferStockSpecificationPage(TransferStockSpecificationParams params,
                                                               QWidget* parent)
    : GoodsLineSheet(QStringLiteral("TransferStockSpecificationPage"), transferSpecParameter(params), parent),
      params_(std::move(params)) {
    // Must come before build, whose arguments read the note from this bloc and whose expense row
    // reads the expense.
    pageBloc_ = std::make_unique<TransferStockSpecificationPageBloc>(params_.chosenLines, params_.goodsId);
    // Without the expense flag no row is made, so expense_ stays null and confirm returns the
    // initial expense.
    build({.ownRows = [this] { return params_.showExpense ? buildExpenseRow() : nullptr; },
           .unitBoxName = QStringLiteral("transferSpecGreyBox"),
           .note = pageBloc_->state().note,
           .onNote =
               [this](const std::string& note) {
                   if (note != pageBloc_->state().note)
                       pageBloc_->add(TransferStockSpecificationUpdateNote{note});
               }});
}

// The field is a child widget, deleted by the QWidget base after this class's members, so a
// handler left connected would reach a freed pageBloc_.
TransferStockSpecificationPage::~TransferStockSpecificationPage() {
    // the field reports once more as it goes; nobody hears it now
    if (expense_) expense_->disconnect(this);
    pageBloc_->close();
}

QWidget* TransferStockSpecificationPage::buildExpenseRow() {
    const erp_module::ErpTexts s;
    const int digits = config_module::Config::symbol().decimalDigits;
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new core_module::TextView(s.expenses(), core_module::R::style().bodyMedium), 1);
    auto* field = new core_module::PrimaryTextField({.hintText = QStringLiteral("0"),
                                                     .maxLength = kTransferSpecExpenseMaxLength,
                                                     .textAlign = Qt::AlignRight});
    field->setFixedSize(160, 40);
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    field->setAccessibleName(s.expenses());
    // Set before the handler is connected, so filling the field doesn't count as an edit.
    shownExpenseText_ = shownExpense(pageBloc_->state().expense, digits);
    field->setText(shownExpenseText_);
    bindSaleSheetInputRules(field, adjustmentInputRules(digits));
    // only a change of the shown text is an edit: focusing or moving the cursor keeps the
    // expense as it came, unrounded
    connect(field, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text == shownExpenseText_) return;
        shownExpenseText_ = text;
        // Stays true even if the user types the old text back: "2.499" shown as "2.5", changed to
        // "2.57" and back, is returned as "2.5".
        expenseEdited_ = true;
        const std::string expense = text.toStdString();
        if (expense != pageBloc_->state().expense)
            pageBloc_->add(TransferStockSpecificationUpdateExpense{expense});
    });
    expense_ = field;
    layout->addWidget(field);
    return greyBox(row, QStringLiteral("transferSpecGreyBox"));
}

void TransferStockSpecificationPage::confirm() {
    // Until the sheet shows its data, confirming does nothing.
    if (!showsData()) return;
    const auto& state = pageBloc_->state();
    TransferStockSpecificationLineValues values;
    // An untouched field gives back the expense at full precision, "2.499" rather than the "2.5"
    // on display.
    values.expense = expenseEdited_ ? QString::fromStdString(state.expense).trimmed().toStdString()
                                    : pageBloc_->initialExpense();
    values.note = state.note;
    values.warehouseId = params_.warehouseId;
    values.warehouseName = params_.warehouseName;
    const std::vector<SkuItem> lines =
        transferStockSpecificationLines(specBloc().aggregate()->filterSkus(), values);
    finish(lines, params_.addToCartFlyTargetKey, state.previousTotalQty);
}

QCoro::Task<std::optional<std::vector<SkuItem>>> TransferStockSpecificationPage::show(
    TransferStockSpecificationParams params) {
    // The factory keeps its own params and the page copies them, so neither refers to this
    // coroutine's argument.
    auto shown = showWholeListSheet(
        [params = std::move(params)] { return new TransferStockSpecificationPage(params); });
    const std::optional<QVariant> result = co_await std::move(shown);
    co_return wholeListSheetResult<std::vector<SkuItem>>(result);
}

}  // namespace erp_module
