/*
 * Turns editor events into state and server calls for one transfer order. The constructor starts
 * with either a number request or a fill from the loaded order, and later events edit the state,
 * with warehouse and line changes ending in a stock sync. Saving, submitting and approving share
 * one path: checks, saveOrder, an optional status call, then finish; rejecting goes straight to
 * the status call. Handlers that await test afterwards whether the bloc still lives before
 * touching members, and savedOrderId_ and save_ carry what an earlier try achieved into the next
 * one.
 */
#include "erp_module/src/stock_transfer/bloc/transfer_stock_create_bloc.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/bloc/state_text.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/app_date_format.h"
#include "core_base/src/helper/calculator_core.h"
#include "core_base/src/helper/decimal.h"
#include "core_base/src/helper/string_ext.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/file_picker/image/abs_image_process.h"
#include "core_module/src/ui/file_picker/pavu_file_picker_controller.h"
#include "core_module/src/ui/file_picker/picker/file_pickers.h"
#include "core_module/src/ui/file_picker/upload/abs_upload_file.h"
#include "data_module/src/helper/algorithm_utils.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/entity/goods_stock_entity.h"
#include "erp_module/src/entity/request_vo.h"
#include "erp_module/src/http/api_while_open.h"
#include "erp_module/src/http/erp_answer.h"
#include "erp_module/src/http/erp_base_api.h"
#include "erp_module/src/http/erp_goods_api.h"
#include "erp_module/src/pricing/document_line_rules.h"
#include "erp_module/src/stock_transfer/api/erp_transfer_order_api.h"
#include "erp_module/src/stock_transfer/bloc/transfer_expense_spread.h"
#include "erp_module/src/stock_transfer/bloc/transfer_stock_order_create_or_edit_event.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_detail_route.h"
#include "erp_module/src/ui/erp_attachment_picker.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_json_kit/src/date_time_text.h"

#include <QLocale>

namespace erp_module {

namespace {

// Local amounts of expense lines are sent at 9 places, whatever the company's currency digits.
constexpr int kTransferCreateLocalPlaces = 9;
// Codes that accompany a status change. Submitted and rejected go out through
// transfersOrderSubmit, approved through transfersOrderExamine; onSubmitReject and saveAndChange
// pick the call, so a new code needs its route decided there.
constexpr int64_t kTransferCreateSubmitted = 0;
constexpr int64_t kTransferCreateApproved = 1;
constexpr int64_t kTransferCreateRejected = 4;
// Stands in for the status in a saved form when transferStockStatusCode has no code for it.
constexpr int64_t kTransferCreateDraftCode = -1;

// Shows the one loading overlay while it lives, so that every way out of a handler closes it.
class TransferCreateLoading {
public:
    // Showing and dismissing are paired by scope, which covers early co_return and exceptions
    // alike. In a coroutine the object lives in the frame, so the overlay stays up across every
    // await that follows its declaration.
    TransferCreateLoading() { core_module::ToastUtils::showLoading(); }
    ~TransferCreateLoading() { core_module::ToastUtils::dismissLoading(); }
    // A copy would dismiss the overlay a second time, while the first owner still needs it.
    TransferCreateLoading(const TransferCreateLoading&) = delete;
    TransferCreateLoading& operator=(const TransferCreateLoading&) = delete;
};

// Adds in decimal, not floating point, so that the sum can be compared exactly with the cost
// total. A line without expenses counts as 0: "1.10", none and "2.25" add up to 3.35, and no lines
// give 0.
std::string transferCreateLineExpenses(const std::vector<SkuItem>& items) {
    core_module::CalculatorCore total("0");
    for (const auto& item : items) total.add(item.expenses.value_or("0"));
    return total.exactText();
}

// Compares by value, not by text: "1.50" and "1.5" are the same. Text that does not parse counts
// as zero and therefore equals "0".
bool transferCreateSameDecimal(const std::string& a, const std::string& b) {
    return core_module::compare(core_module::parseDecimalOrZero(a), core_module::parseDecimalOrZero(b)) == 0;
}

// Builds one query per line, in line order and without merging lines that share a SKU and unit.
// The same lines are asked twice by onSyncStock, once for each warehouse; a warehouse without an
// id is asked as 0.
std::vector<GoodsStockVo> transferCreateStockQueries(const std::vector<SkuItem>& items,
                                                     const WarehouseEntity& warehouse) {
    std::vector<GoodsStockVo> queries;
    queries.reserve(items.size());
    for (const auto& item : items)
        queries.push_back({.goodSpecificsInfoId = item.skuId,
                           .multiUnitInfoId = item.unitId,
                           .warehouseId = warehouse.id.value_or(0)});
    return queries;
}

std::shared_ptr<core_module::PavuFilePickerController> transferCreatePicker(
    std::shared_ptr<core_module::AbsUploadFile> uploader) {
    return erpAttachmentPicker(9, std::move(uploader));
}

}  // namespace

// The one source of the document's expense total: the saved form, the spreading over the lines and
// the check before saving all read it, so they cannot disagree about rounding.
std::string TransferStockCreateState::costTotal() const {
    return heldLocalMoneySum(costs);
}

QString TransferStockCreateState::toString() const {
    // lines, costs and stocks by their counts, a warehouse by its id and name, the status by its code
    const auto count = [](const auto& list) { return QString::number(list.size()); };
    return core_module::stateText(
        *this, core_module::StateWords{
                   [](const QDateTime& dateTime) { return dateTime.toString(Qt::ISODateWithMs); },
                   [](const WarehouseEntity& w) {
                       return QStringLiteral("WarehouseEntity(id: %1, name: %2)")
                           .arg(w.id ? QString::number(*w.id) : QStringLiteral("null"),
                                QString::fromStdString(w.name.value_or("null")));
                   },
                   [count](const std::vector<SkuItem>& items) { return count(items); },
                   [count](const std::vector<CostVO>& costs) { return count(costs); },
                   [count](const TransferStockMap& stocks) { return count(stocks); },
                   [](TransferStockStatus status) {
                       const auto code = transferStockStatusCode(status);
                       return code ? QString::number(*code) : QStringLiteral("null");
                   }});
}

TransferStockCreateBloc::TransferStockCreateBloc(std::optional<TransferStockOrderDetailEntity> detailData,
                                                 std::shared_ptr<core_module::AbsUploadFile> uploader)
    : BaseBloc(TransferStockCreateState{}),
      detailData_(std::move(detailData)),
      filePickerController_(transferCreatePicker(std::move(uploader))),
      api_(core_module::DI::tryGet<zq_http_kit::ApiService>()) {
    // Closing drops the bloc's hold on the picker, which is why later uses test
    // filePickerController_ for null first.
    disposeBag().add([this] { filePickerController_.reset(); });
    // All handlers have to be registered before the first add below, because an event's handler
    // runs as the event arrives. api_ is already set by then, as members are initialised before
    // this body; it is null when DI has no service.
    on<TransferStockCreateLoadNumber>(&TransferStockCreateBloc::onLoadNumber);
    on<TransferStockCreateModifyDateTime>(&TransferStockCreateBloc::onModifyDateTime);
    on<TransferStockCreateFieldChanged>(&TransferStockCreateBloc::onFieldChanged);
    on<TransferStockCreateModifySourceWarehouse>(&TransferStockCreateBloc::onModifySourceWarehouse);
    on<TransferStockCreateModifyDestinationWarehouse>(&TransferStockCreateBloc::onModifyDestinationWarehouse);
    on<TransferStockCreateSwapWarehouse>(&TransferStockCreateBloc::onSwapWarehouse);
    on<TransferStockCreateModifyItems>(&TransferStockCreateBloc::onModifyItems);
    on<TransferStockCreateRemoveItemByIndex>(&TransferStockCreateBloc::onRemoveItemByIndex);
    on<TransferStockCreateSyncStock>(&TransferStockCreateBloc::onSyncStock);
    on<TransferStockCreateModifyCost>(&TransferStockCreateBloc::onModifyCost);
    on<TransferStockCreateModifyItemsForAverage>(&TransferStockCreateBloc::onModifyItemsForAverage);
    on<TransferStockCreateDraftSave>(&TransferStockCreateBloc::onDraftSave);
    on<TransferStockCreateDraftApproval>(&TransferStockCreateBloc::onDraftApproval);
    on<TransferStockCreateInitFromDetailData>(&TransferStockCreateBloc::onInitFromDetailData);
    on<TransferStockCreateSubmitReject>(&TransferStockCreateBloc::onSubmitReject);
    on<TransferStockCreateSubmitApprove>(&TransferStockCreateBloc::onSubmitApprove);
    // A loaded order brings its own number, so a new number is requested only for a new order.
    if (detailData_)
        add(TransferStockCreateInitFromDetailData{});
    else
        add(TransferStockCreateLoadNumber{});
}

TransferStockCreateBloc::~TransferStockCreateBloc() {
    // The owner may have closed the bloc already; the test keeps close from running twice.
    if (!isClosed()) close();
}

// Both warehouses come from the document, not from the line, so all lines of an order move between
// the same two. A warehouse not chosen yet leaves its id empty.
OrderGoodsInfoEntity TransferStockCreateBloc::toOrderLine(const SkuItem& item,
                                                          const std::optional<WarehouseEntity>& source,
                                                          const std::optional<WarehouseEntity>& destination) {
    OrderGoodsInfoEntity line;
    // Carries the stored line's id back, if the line has one, so an edited order's lines keep
    // their identity in the body.
    line.id = item.savedLineId;
    line.goodsId = item.goodsId;
    line.goodSpecificsInfoId = item.skuId;
    line.multiUnitInfoId = item.unitId;
    line.outWarehouseId = source ? source->id : std::nullopt;
    line.inWarehouseId = destination ? destination->id : std::nullopt;
    line.nums = item.quantity;
    line.cost = item.expenses;
    line.data = item.note;
    return line;
}

// Static and free of members: whatever goes into the body comes in through the arguments.
// saveOrder takes the state and images before its await, so edits made while the request runs do
// not reach it.
TransferStockOrderDetailEntity TransferStockCreateBloc::buildOrderDetail(
    const TransferStockCreateState& state, const std::vector<core_module::PavuImageEntity>& images,
    std::optional<int64_t> formId) {
    TransferStockOrderDetailEntity detail;
    List<TransferStockOrderDetailCost> costs;
    for (const auto& cost : state.costs) costs.push_back(cost.toStoredCost(kTransferCreateLocalPlaces));
    detail.cost = std::move(costs);

    TransferStockOrderDetailForm form;
    form.id = formId;
    // the day alone: the time of day chosen in the editor is never sent
    const QDateTime day = state.dateTime.date().startOfDay();
    // The English locale keeps the digits and separators independent of the user's language. A
    // choice of 5 March 2024, 14:30 is sent as "2024-03-05 00:00:00" where the day starts at
    // midnight.
    form.time = QLocale(QLocale::English).toString(day, QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
    form.number = state.number;
    form.data = state.note;
    form.examine = transferStockStatusCode(state.status).value_or(kTransferCreateDraftCode);
    form.cost = state.costTotal();
    List<FileEntity> files;
    for (const auto& image : images) {
        FileEntity file;
        // The name is the part after the last slash: "/tmp/scan/a.png" gives "a.png", and a path
        // without a slash is taken whole.
        file.name = image.path.section(QLatin1Char('/'), -1).toStdString();
        file.url = image.url.toStdString();
        files.push_back(std::move(file));
    }
    form.file = std::move(files);
    // With no warehouse chosen, both the id and the name stay unset in the form, matching the
    // empty ids toOrderLine puts in the lines.
    if (state.sourceWarehouse) {
        form.outWarehouseId = state.sourceWarehouse->id;
        form.outWarehouseName = state.sourceWarehouse->name;
    }
    if (state.destinationWarehouse) {
        form.inWarehouseId = state.destinationWarehouse->id;
        form.inWarehouseName = state.destinationWarehouse->name;
    }
    detail.form = std::move(form);

    List<OrderGoodsInfoEntity> lines;
    for (const auto& item : state.items)
        lines.push_back(toOrderLine(item, state.sourceWarehouse, state.destinationWarehouse));
    detail.info = std::move(lines);
    detail.ignoreZeroQuantityGoods = false;
    return detail;
}

// Works on copies and returns new lines; the caller decides whether to emit them. Quantities are
// collected in line order because the shares are matched back by position alone.
std::vector<SkuItem> TransferStockCreateBloc::allocatedItems(const TransferStockCreateState& state) {
    std::vector<core_module::QuantityElement> quantities;
    quantities.reserve(state.items.size());
    for (const auto& item : state.items) quantities.push_back(item.quantity);
    const std::vector<std::string> shares = transferExpenseShares(state.costTotal(), quantities);
    std::vector<SkuItem> items = state.items;
    // Relies on transferExpenseShares answering one share for each quantity, in the same order.
    // Any expenses typed into a line before are overwritten.
    for (std::size_t i = 0; i < items.size(); ++i) items[i].expenses = shares[i];
    return items;
}

// With costs of 30, lines of 10 and 20 pass, lines of 10 and 19.99 do not. Lines summing to 0 pass
// too, so an order may carry costs that were never spread over its lines.
bool TransferStockCreateBloc::expenseTotalsMatch(const TransferStockCreateState& state) {
    const std::string lineSum = transferCreateLineExpenses(state.items);
    return transferCreateSameDecimal(lineSum, "0") || transferCreateSameDecimal(lineSum, state.costTotal());
}

// The date is tested first and the first refusal ends the check, so the user sees one toast at a
// time.
bool TransferStockCreateBloc::checkDateAndLines() const {
    const auto& text = erp_module::ErpTexts::current();
    if (!core_module::isDocumentDate(state().dateTime)) {
        core_module::showToast(core_module::StringExt::format(text.tip_date_out_of_range(), text.date()));
        return false;
    }
    // Prices are left out of the rules because a transfer line is sent without one.
    if (const auto refused = documentLinesRefusal(state().items, {.priced = false})) {
        core_module::showToast(documentLineRefusalText(*refused));
        return false;
    }
    return true;
}

// Reads the state as it stands at the call; nothing is spread or corrected here, the user has to
// do that.
bool TransferStockCreateBloc::checkExpenseTotals() const {
    if (expenseTotalsMatch(state())) return true;
    core_module::showToast(
        erp_module::ErpTexts::current().the_total_product_information_fee_is_not_equal_to_the_document_fee());
    return false;
}

// Runs at the start for a new order. Without an api, or once the bloc is closed, it ends without
// changing the state.
QCoro::Task<> TransferStockCreateBloc::onLoadNumber(const TransferStockCreateLoadNumber&) {
    const auto [alive, api] = apiWhileOpen(lifetime(), api_);
    if (!api) co_return;
    if (!detailData_) {
        // told what a save of an earlier program booked before a new number is offered
        auto telling = save_.tellLeftOver(*api);
        co_await std::move(telling);
        // The bloc may have been closed during the await; from here on members may be gone, so
        // this test must come before the next request.
        if (!alive) co_return;
    }
    auto request = getNextNumberByModule(*api, "transfers_order");
    const auto result = co_await std::move(request);
    // The right side may be read only after this test has passed; a failed answer leaves the
    // number as it was.
    if (!erpGoesOnWith(result, alive)) co_return;
    emitWith(&TransferStockCreateState::number, result.right());
}

void TransferStockCreateBloc::onModifyDateTime(const TransferStockCreateModifyDateTime& event) {
    emitWith(&TransferStockCreateState::dateTime, event.dateTime);
}

// The event names its target as a pointer to a state member, held in a variant, so one handler
// serves several text fields. A null pointer changes no field, though the state is still emitted.
void TransferStockCreateBloc::onFieldChanged(const TransferStockCreateFieldChanged& event) {
    auto next = state();
    std::visit(
        [&](auto member) {
            if (member) next.*member = event.text;
        },
        event.field);
    emit(std::move(next));
}

void TransferStockCreateBloc::onModifySourceWarehouse(const TransferStockCreateModifySourceWarehouse& event) {
    emitWith(&TransferStockCreateState::sourceWarehouse, event.warehouse);
    // Added after the emit, since the sync reads the warehouse from the state.
    add(TransferStockCreateSyncStock{});
}

void TransferStockCreateBloc::onModifyDestinationWarehouse(
    const TransferStockCreateModifyDestinationWarehouse& event) {
    emitWith(&TransferStockCreateState::destinationWarehouse, event.warehouse);
    add(TransferStockCreateSyncStock{});
}

// Exchanges both warehouses in one copy and emits once, so no listener sees a state with the same
// warehouse on both sides. Either may be absent; the absence is swapped as well.
void TransferStockCreateBloc::onSwapWarehouse(const TransferStockCreateSwapWarehouse&) {
    auto next = state();
    std::swap(next.sourceWarehouse, next.destinationWarehouse);
    emit(std::move(next));
    add(TransferStockCreateSyncStock{});
}

void TransferStockCreateBloc::onModifyItems(const TransferStockCreateModifyItems& event) {
    auto next = state();
    next.items = event.items;
    // Raised with each replacement of the whole list, so listeners can tell a new list from the
    // last one by number.
    ++next.version;
    emit(std::move(next));
    add(TransferStockCreateSyncStock{});
}

void TransferStockCreateBloc::onRemoveItemByIndex(const TransferStockCreateRemoveItemByIndex& event) {
    auto next = state();
    // An index from an outdated view may no longer exist. Checking it here keeps erase inside the
    // list: with 3 lines, only 0, 1 and 2 are accepted.
    if (event.index < 0 || event.index >= static_cast<int>(next.items.size())) return;
    next.items.erase(next.items.begin() + event.index);
    emit(std::move(next));
}

QCoro::Task<> TransferStockCreateBloc::onSyncStock(const TransferStockCreateSyncStock&) {
    // Counted up before the early exits on purpose: when the lines have been emptied or a
    // warehouse cleared, the answers of a sync still under way must be dropped as well.
    const uint64_t sync = ++stockSync_;
    const auto& current = state();
    // Stock is asked only when there are lines and both warehouses; otherwise the tables stay as
    // they are. The reference to the state is used only up to the first await.
    if (current.items.empty() || !current.sourceWarehouse || !current.destinationWarehouse) co_return;
    const auto [alive, api] = apiWhileOpen(lifetime(), api_);
    if (!api) co_return;
    auto sourceQueries = transferCreateStockQueries(current.items, *current.sourceWarehouse);
    auto destinationQueries = transferCreateStockQueries(current.items, *current.destinationWarehouse);
    // both are under way before either is awaited
    auto sourceRequest = getGoodsStock(*api, std::move(sourceQueries));
    auto destinationRequest = getGoodsStock(*api, std::move(destinationQueries));
    const auto sourceAnswer = co_await std::move(sourceRequest);
    const auto destinationAnswer = co_await std::move(destinationRequest);
    // Tested after both answers. If sync 1 is still waiting when a change starts sync 2,
    // stockSync_ is 2 and the answers of sync 1 end here, whichever arrives first.
    if (!alive || sync != stockSync_) co_return;
    // The two answers are judged separately: if one fails, its message is shown and its old table
    // stays, while the other table is still updated.
    if (sourceAnswer.isLeft()) {
        showErpMessage(sourceAnswer.left().message);
    } else {
        emitWith(&TransferStockCreateState::sourceGoodsStock,
                 availableStockTable(sourceAnswer.right().value_or(List<GoodsStockEntity>{})));
    }
    if (destinationAnswer.isLeft()) {
        showErpMessage(destinationAnswer.left().message);
    } else {
        // Takes the state afresh, so the source table emitted just above is kept.
        auto next = state();
        next.destinationGoodsStock =
            availableStockTable(destinationAnswer.right().value_or(List<GoodsStockEntity>{}));
        emit(std::move(next));
    }
}

// Line expenses are left alone. After lines of 10 and 20 were matched to costs of 30, raising the
// costs to 45 makes the check before saving refuse until the expenses are spread again or
// adjusted.
void TransferStockCreateBloc::onModifyCost(const TransferStockCreateModifyCost& event) {
    emitWith(&TransferStockCreateState::costs, event.costs);
}

// The only place that spreads the expenses; it happens on request, never as a side effect of
// changing costs or lines.
void TransferStockCreateBloc::onModifyItemsForAverage(const TransferStockCreateModifyItemsForAverage&) {
    auto next = state();
    next.items = allocatedItems(next);
    emit(std::move(next));
}

// Replaces the editor's fields with those of the loaded order; absent parts become empty defaults.
// Lines and costs are cleared first, so running it again does not double them.
void TransferStockCreateBloc::onInitFromDetailData(const TransferStockCreateInitFromDetailData&) {
    if (!detailData_) return;
    const auto& detail = *detailData_;
    const TransferStockOrderDetailForm form = detail.form.value_or(TransferStockOrderDetailForm{});
    QStringList urls;
    for (const auto& file : form.file.value_or(List<FileEntity>{})) urls << QString::fromStdString(file.url);
    if (!urls.isEmpty() && filePickerController_) filePickerController_->setInitialUrls(urls);

    auto next = state();
    const auto time = form.time ? zq_json_kit::parseDateTimeText(*form.time) : std::nullopt;
    // A missing or unreadable time falls back to now, so the editor has a date to show.
    next.dateTime = time ? *time : QDateTime::currentDateTime();
    next.number = form.number;
    WarehouseEntity source;
    source.id = form.outWarehouseId;
    source.name = form.outWarehouseName;
    // Set even when the form has no warehouse id, so the sync that follows counts the warehouse as
    // chosen and asks for id 0.
    next.sourceWarehouse = std::move(source);
    WarehouseEntity destination;
    destination.id = form.inWarehouseId;
    destination.name = form.inWarehouseName;
    next.destinationWarehouse = std::move(destination);
    next.items.clear();
    for (const auto& line : detail.info.value_or(List<OrderGoodsInfoEntity>{}))
        next.items.push_back(line.toSkuItem(false));
    next.note = form.data.value_or("");
    next.costs.clear();
    for (const auto& cost : detail.cost.value_or(List<TransferStockOrderDetailCost>{}))
        next.costs.push_back(CostVO::fromStored(cost));
    next.status = transferStockStatusOf(form.examine);
    emit(std::move(next));
    // Has to follow the emit: the sync takes its lines and warehouses from the state.
    add(TransferStockCreateSyncStock{});
}

// Gives an id only after a successful save; each way out with none has shown its message, found no
// api or found the bloc closed. The form checks belong to saveAndChange and must have run before.
QCoro::Task<std::optional<int64_t>> TransferStockCreateBloc::saveOrder() {
    const auto alive = lifetime();
    std::vector<core_module::PavuImageEntity> images;
    try {
        if (filePickerController_) images = filePickerController_->uploadedImages();
    } catch (const core_module::ImageNotUploaded&) {
        // an upload still running: the user waits and saves again
        core_module::showToast(erp_module::ErpTexts::current().tip_file_uploading());
        co_return std::nullopt;
    }
    // The coroutine's own copy keeps the service alive while the request that refers to it is
    // under way.
    auto api = api_;
    if (!api) co_return std::nullopt;
    // If the save succeeded but the submit after it failed, the next try finds the id here and
    // saves the same order again instead of creating a second one. The id of a loaded order takes
    // precedence.
    std::optional<int64_t> formId = savedOrderId_;
    if (detailData_ && detailData_->form && detailData_->form->id) formId = detailData_->form->id;
    auto body = buildOrderDetail(state(), images, formId);
    auto request = transfersOrderSave(*api, std::move(body), save_, formId.has_value());
    const auto result = co_await std::move(request);
    if (!alive) co_return std::nullopt;
    if (result.isLeft()) {
        showErpMessage(result.left().message);
        co_return std::nullopt;
    }
    // An answer without an id does not erase the one known from before.
    if (result.right()) savedOrderId_ = result.right();
    const auto saved = savedOrderId_.value_or(formId.value_or(0));
    co_return saved;
}

// The shared path of saving, submitting and approving. The checks come before the overlay, so a
// refused form shows just its toast. A failed save stops everything; a failed status change leaves
// the order saved, with its id kept for the next try, and skips finish.
QCoro::Task<> TransferStockCreateBloc::saveAndChange(std::optional<int64_t> changeStatus) {
    if (!checkDateAndLines() || !checkExpenseTotals()) co_return;
    const auto alive = lifetime();
    const TransferCreateLoading loading;
    auto saving = saveOrder();
    const auto saved = co_await std::move(saving);
    if (!alive || !saved) co_return;
    const int64_t orderId = *saved;
    if (changeStatus) {
        // Needs no null test: saveOrder answers an id only after it has found api_ set.
        auto api = api_;
        std::vector<int64_t> ids{orderId};
        auto request = *changeStatus == kTransferCreateSubmitted
                           ? transfersOrderSubmit(*api, *changeStatus, ids)
                           : transfersOrderExamine(*api, *changeStatus, ids);
        const auto result = co_await std::move(request);
        if (!erpGoesOnWith(result, alive)) co_return;
        // The new status reaches the state only after the server has accepted it.
        emitWith(&TransferStockCreateState::status, transferStockStatusOf(*changeStatus));
    }
    finish(orderId, true);
}

QCoro::Task<> TransferStockCreateBloc::onDraftSave(const TransferStockCreateDraftSave&) {
    auto saving = saveAndChange(std::nullopt);
    co_await std::move(saving);
}

QCoro::Task<> TransferStockCreateBloc::onDraftApproval(const TransferStockCreateDraftApproval&) {
    auto saving = saveAndChange(kTransferCreateSubmitted);
    co_await std::move(saving);
}

// Saves before approving, so the approval applies to the order as it stands in the editor.
QCoro::Task<> TransferStockCreateBloc::onSubmitApprove(const TransferStockCreateSubmitApprove&) {
    auto saving = saveAndChange(kTransferCreateApproved);
    co_await std::move(saving);
}

// Changes the status alone: the form is neither checked nor saved, so edits in the editor are not
// sent. The detail is not opened afterwards.
QCoro::Task<> TransferStockCreateBloc::onSubmitReject(const TransferStockCreateSubmitReject&) {
    const auto [alive, api] = apiWhileOpen(lifetime(), api_);
    if (!api) co_return;
    const TransferCreateLoading loading;
    // The loaded order's id wins over the last saved one, as in saveOrder.
    int64_t orderId = savedOrderId_.value_or(0);
    if (detailData_ && detailData_->form && detailData_->form->id) orderId = *detailData_->form->id;
    std::vector<int64_t> ids{orderId};
    auto request = transfersOrderSubmit(*api, kTransferCreateRejected, ids);
    const auto result = co_await std::move(request);
    if (!erpGoesOnWith(result, alive)) co_return;
    emitWith(&TransferStockCreateState::status, TransferStockStatus::rejected);
    finish(orderId, false);
}

// The toast and the event come first and do not depend on navigation. The event lets the transfer
// list refresh itself, even when no navigator is registered or openDetail is false.
void TransferStockCreateBloc::finish(int64_t orderId, bool openDetail) {
    core_module::showToast(erp_module::ErpTexts::current().operation_successful());
    core_module::EventHub::fire(TransferStockOrderCreateOrEditEvent{orderId});
    if (!openDetail) return;
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return;
    // Pops back to the dashboard route while pushing the detail, so going back from the detail
    // does not lead into the finished editor.
    auto opening =
        navigator->pushAndPopUntil(transferStockDetailRoute(orderId), [](const core_module::NavRoute& route) {
            return core_module::routeNameText(&route) == QLatin1String("DashboardRoute");
        });
    (void)opening;  // completes when the detail closes; nothing waits for it
}

}  // namespace erp_module
