/*
 * Keeps the cost, expense and note texts of one stock line while its sheet is open, and fills the
 * unit cost from the server's last known figure. Typed texts go into the state as they come;
 * trimming waits until the confirmed values are read. Two touched flags decide whether a confirmed
 * value comes from the state or from the line's initial text. The initial event has to run before
 * those values are read, because it sets the initial texts.
 */
#include "erp_module/src/other_stock/bloc/other_stock_edit_item_sheet_bloc.h"

#include "core_base/src/di/di.h"
#include "erp_module/src/entity/other_stock_last_cost_entity.h"
#include "erp_module/src/other_stock/api/erp_other_stock_api.h"
#include "zq_http_kit/src/api_error.h"
#include "zq_http_kit/src/api_service.h"

#include <QString>

#include <utility>

namespace erp_module {

namespace {

std::string trimmedText(const std::string& text) {
    return QString::fromStdString(text).trimmed().toStdString();
}

OtherStockEditItemSheetState initialSheetState(const OtherStockDocumentType& type) {
    OtherStockEditItemSheetState state;
    state.type = type;
    return state;
}

}  // namespace

// The base is built first, so the state gets its copy of the type before the move into type_
// empties the parameter.
OtherStockEditItemSheetBloc::OtherStockEditItemSheetBloc(std::optional<SkuItem> line,
                                                         OtherStockDocumentType type)
    : BaseBloc(initialSheetState(type)), line_(std::move(line)), type_(std::move(type)) {
    on<OtherStockEditItemSheetInitial>([this](const OtherStockEditItemSheetInitial&) { onInitial(); });
    on<OtherStockEditItemSheetUnitCostChanged>([this](const OtherStockEditItemSheetUnitCostChanged& e) {
        unitCostTouched_ = true;
        ++unitCostTypings_;
        emitWith(&OtherStockEditItemSheetState::unitCost, e.unitCost);
    });
    on<OtherStockEditItemSheetExpenseChanged>([this](const OtherStockEditItemSheetExpenseChanged& e) {
        expenseTouched_ = true;
        emitWith(&OtherStockEditItemSheetState::expense, e.expense);
    });
    on<OtherStockEditItemSheetNoteChanged>([this](const OtherStockEditItemSheetNoteChanged& e) {
        emitWith(&OtherStockEditItemSheetState::note, e.note);
    });
    on<OtherStockEditItemSheetSyncUnitCost>(
        [this](const OtherStockEditItemSheetSyncUnitCost& e) -> QCoro::Task<> { return onSyncUnitCost(e); });
}

bool OtherStockEditItemSheetBloc::unitCostApplies(const OtherStockDocumentType& type,
                                                  bool multiSpecification) {
    return isOtherStockIn(type) || !multiSpecification;
}

std::string OtherStockEditItemSheetBloc::confirmedUnitCost() const {
    // A lookup answer sets the flag too, so its figure is confirmed instead of the line's old
    // cost.
    return unitCostTouched_ ? trimmedText(state().unitCost) : initialUnitCost_;
}

std::string OtherStockEditItemSheetBloc::confirmedExpense() const {
    return expenseTouched_ ? trimmedText(state().expense) : initialExpense_;
}

void OtherStockEditItemSheetBloc::onInitial() {
    if (!line_) return;
    // An empty cost turns into "0", while expenses fall back to "0" only when absent.
    initialUnitCost_ = line_->cost.empty() ? "0" : line_->cost;
    initialExpense_ = line_->expenses.value_or("0");
    auto next = state();
    next.item = line_;
    next.expense = initialExpense_;
    next.note = line_->note;
    next.previousTotalQty = line_->quantity;
    next.unitCost = initialUnitCost_;
    emit(std::move(next));
}

// Takes the event by value, so the ids live in the coroutine's own frame across the wait.
QCoro::Task<> OtherStockEditItemSheetBloc::onSyncUnitCost(OtherStockEditItemSheetSyncUnitCost event) {
    if (!isOtherStockIn(type_) && event.isMultiSpecification) co_return;
    const std::string key = std::to_string(event.warehouseId) + "_" + std::to_string(event.skuId) + "_" +
                            std::to_string(event.unitId);
    if (state().unitCostRequestKey == key) co_return;
    auto keyed = state();
    // Stored before the request goes out, so a repeat of warehouse 3, sku 15, unit 2 ("3_15_2")
    // stops above even while the first is still running.
    keyed.unitCostRequestKey = key;
    emit(std::move(keyed));
    const auto api = core_module::DI::tryGet<zq_http_kit::ApiService>();
    if (!api) co_return;
    // A count is needed because the touched flag may already be set by earlier typing or an
    // earlier lookup.
    const int64_t typingsAtAsk = unitCostTypings_;
    const auto alive = lifetime();
    auto asking = listLastCost(*api, isOtherStockIn(type_),
                               {{.warehouseId = event.warehouseId,
                                 .goodSpecificsInfoId = event.skuId,
                                 .multiUnitInfoId = event.unitId}});
    const auto answer = co_await std::move(asking);
    // The bloc may be gone after the wait, so this test precedes any use of members. A failed
    // lookup leaves the shown cost as it was.
    if (!alive || answer.isLeft()) co_return;
    // what the user typed while the lookup ran is newer than the server's figure
    if (unitCostTypings_ != typingsAtAsk) co_return;
    // Stays "0" when the answer has no entries or the first one's cost is missing or blank.
    std::string cost = "0";
    if (const auto& entries = answer.right(); entries && !entries->empty()) {
        const std::string first = trimmedText(entries->front().cost.value_or(""));
        if (!first.empty()) cost = first;
    }
    unitCostTouched_ = true;
    auto next = state();
    next.unitCost = cost;
    emit(std::move(next));
}

}  // namespace erp_module
