/*
 * Prepares the expense and note shared by all lines of one goods, and later writes them back onto
 * the lines. When the sheet opens, initialStateOf folds the goods' chosen lines into one expense,
 * one note and a total quantity; events then replace expense and note.
 * transferStockSpecificationLines goes the other way and splits the expense over the rows that
 * have a quantity.
 */
#include "erp_module/src/stock_transfer/bloc/transfer_stock_specification_page_bloc.h"

#include "core_base/src/bloc/state_text.h"
#include "core_base/src/helper/calculator_core.h"
#include "erp_module/src/stock_transfer/bloc/transfer_expense_spread.h"

namespace erp_module {

namespace {

QString transferSpecificationText(const std::string& text) {
    return QString::fromStdString(text);
}

// Text of spaces alone counts as blank too.
bool transferSpecificationBlank(const std::optional<std::string>& text) {
    return !text || QString::fromStdString(*text).trimmed().isEmpty();
}

}  // namespace

// With unit 3, SKU 17 gives "17_3"; a line with SKU id 0 and goods id 42 gives "42_3".
std::string transferStockLineKey(const SkuItem& line) {
    const int64_t id = line.skuId >= 1 ? line.skuId : line.goodsId;
    return std::to_string(id) + "_" + std::to_string(line.unitId);
}

QString TransferStockSpecificationPageState::toString() const {
    return core_module::stateText(*this);
}

QString TransferStockSpecificationUpdateExpense::toString() const {
    return QStringLiteral("TransferStockSpecificationPageEvent.updateExpense(expense: %1)")
        .arg(transferSpecificationText(expense));
}

QString TransferStockSpecificationUpdateNote::toString() const {
    return QStringLiteral("TransferStockSpecificationPageEvent.updateNote(note: %1)")
        .arg(transferSpecificationText(note));
}

// The note is overwritten on each matching line, so a last line with an empty note clears an
// earlier one.
TransferStockSpecificationPageState TransferStockSpecificationPageBloc::initialStateOf(
    const TransferStockChosenLines& chosen, int64_t goodsId) {
    TransferStockSpecificationPageState state;
    state.previousTotalQty = core_module::QuantityElement::from(0);
    std::vector<std::string> expenses;
    for (const auto& [key, line] : chosen) {
        if (line.goodsId != goodsId) continue;
        state.previousTotalQty = state.previousTotalQty + line.quantity;
        state.note = line.note;
        // Blank texts must stay out of the count: "12.50" beside an empty one leaves a single
        // expense, shown as typed instead of as a calculated sum. "7.5" and "2.5" are added to 10.
        if (!transferSpecificationBlank(line.expenses)) expenses.push_back(*line.expenses);
    }
    // the lines carry shares of the goods' one expense: the sheet shows the whole of it again
    if (expenses.size() == 1) {
        state.expense = expenses.front();
    } else if (expenses.size() > 1) {
        core_module::CalculatorCore sum("0");
        for (const auto& expense : expenses) sum.add(expense);
        state.expense = sum.exactText();
    }
    return state;
}

TransferStockSpecificationPageBloc::TransferStockSpecificationPageBloc(const TransferStockChosenLines& chosen,
                                                                       int64_t goodsId)
    : BaseBloc(initialStateOf(chosen, goodsId)) {
    // Kept apart from the state because later edits replace the expense there, while this stays at
    // its opening value.
    initialExpense_ = state().expense;
    on<TransferStockSpecificationUpdateExpense>(&TransferStockSpecificationPageBloc::onUpdateExpense);
    on<TransferStockSpecificationUpdateNote>(&TransferStockSpecificationPageBloc::onUpdateNote);
}

void TransferStockSpecificationPageBloc::onUpdateExpense(
    const TransferStockSpecificationUpdateExpense& event) {
    emitWith(&TransferStockSpecificationPageState::expense, event.expense);
}

void TransferStockSpecificationPageBloc::onUpdateNote(const TransferStockSpecificationUpdateNote& event) {
    emitWith(&TransferStockSpecificationPageState::note, event.note);
}

std::vector<SkuItem> transferStockSpecificationLines(const std::vector<SkuItem>& rows,
                                                     const TransferStockSpecificationLineValues& values) {
    std::vector<SkuItem> lines;
    std::vector<core_module::QuantityElement> quantities;
    for (const SkuItem& row : rows) {
        // Dropped rows get no share of the expense either.
        if (!(row.quantity > 0)) continue;
        SkuItem line = row;
        line.note = values.note;
        line.warehouse = values.warehouseName;
        line.warehouseId = values.warehouseId;
        // Filled in step with lines, and read before the line is moved away.
        quantities.push_back(line.quantity);
        lines.push_back(std::move(line));
    }
    // A single line keeps the text exactly as typed, and an empty expense has nothing to split.
    if (lines.size() == 1 || values.expense.empty()) {
        for (auto& line : lines) line.expenses = values.expense;
        return lines;
    }
    const std::vector<std::string> shares = transferExpenseShares(values.expense, quantities);
    for (std::size_t i = 0; i < lines.size(); ++i) lines[i].expenses = shares[i];
    return lines;
}

}  // namespace erp_module
