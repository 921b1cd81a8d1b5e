/*
 * Runs the editor for creating or changing an other stock-in or stock-out document. It begins by
 * loading either the existing document or a new number and default warehouse, then takes the
 * user's changes into one state. Changes to the lines pass through a queue and run one at a time,
 * because some wait for costs from the server and would otherwise overwrite each other. Saving
 * validates the state, sends the document, approves it where the configuration says so, tells the
 * lists and moves on to the detail page. The document id is remembered after a save, so a further
 * save changes the same document.
 */
#include "erp_module/src/other_stock/bloc/other_stock_edit_bloc.h"

#include "config_module/src/config.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/bloc/state_text.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/app_date_format.h"
#include "core_base/src/helper/decimal.h"
#include "core_base/src/helper/string_ext.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/router/app_router.h"
#include "core_module/src/ui/component/toast.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/config/remote_config_manager.h"
#include "erp_module/src/entity/default_warehouse_entity.h"
#include "erp_module/src/entity/other_stock_last_cost_entity.h"
#include "erp_module/src/entity/other_stock_order_detail_entity.h"
#include "erp_module/src/entity/request_vo.h"
#include "erp_module/src/http/erp_answer.h"
#include "erp_module/src/http/erp_base_api.h"
#include "erp_module/src/http/erp_goods_api.h"
#include "erp_module/src/other_stock/api/erp_other_stock_api.h"
#include "erp_module/src/other_stock/bloc/other_stock_last_costs.h"
#include "erp_module/src/other_stock/bloc/other_stock_order_create_or_edit_event.h"
#include "erp_module/src/other_stock/model/other_stock_edit_mapper.h"
#include "erp_module/src/other_stock/screen/other_stock_routes.h"
#include "erp_module/src/pricing/document_line_rules.h"
#include "erp_module/src/route/erp_frame_routes.h"
#include "zq_http_kit/src/api_error.h"
#include "zq_http_kit/src/api_service.h"

#include <QStringList>

#include <nlohmann/json.hpp>

namespace erp_module {

namespace {

// Rows are counted from 1 for the user: index 0 replaces the placeholder with "1". The text is a
// copy because replace changes it in place.
QString otherStockEditRowMessage(QString text, std::size_t index) {
    return text.replace(QStringLiteral("%s"), QString::number(index + 1));
}

// Strips blanks at both ends, so that a field holding blanks alone can be recognised as empty.
std::string otherStockEditTrimmed(const std::string& text) {
    return QString::fromStdString(text).trimmed().toStdString();
}

// Closes the loading overlay and ends the saving state on every way out of a save.
class OtherStockSaveGuard {
public:
    explicit OtherStockSaveGuard(std::function<void()> done) : done_(std::move(done)) {}
    ~OtherStockSaveGuard() {
        // The overlay is dismissed whether or not the bloc still exists; whether the state may
        // still be touched is left to the function that was passed in.
        core_module::ToastUtils::dismissLoading();
        if (done_) done_();
    }
    // A copy would run the closing steps a second time, so copying is ruled out.
    OtherStockSaveGuard(const OtherStockSaveGuard&) = delete;
    OtherStockSaveGuard& operator=(const OtherStockSaveGuard&) = delete;

private:
    std::function<void()> done_;
};

bool otherStockRouterDeclares(const char* name) {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return false;
    auto* router = dynamic_cast<core_module::AppRouter*>(&navigator->router());
    // Only an AppRouter can be asked for its declarations. With any other kind of router the route
    // is taken as present; without a navigator the answer above is already no.
    return !router || router->declarationOf(QString::fromLatin1(name));
}

}  // namespace

// Records are written by name and lists by their length, so the text of a state stays short
// however many lines the document has.
QString OtherStockEditState::toString() const {
    const auto count = [](const auto& list) { return QString::number(list.size()); };
    return core_module::stateText(
        *this,
        core_module::StateWords{
            [](const WarehouseEntity& record) {
                return QString::fromStdString(record.name.value_or("null"));
            },
            [](const SupplierRecordEntity& record) {
                return QString::fromStdString(record.name.value_or("null"));
            },
            [](const CustomerEntity& record) { return QString::fromStdString(record.name.value_or("null")); },
            [](const OtherStockBusinessType& type) { return otherStockBusinessTypeLabel(type); },
            [count](const std::vector<SkuItem>& items) { return count(items); },
            [count](const std::vector<CostVO>& costs) { return count(costs); },
            [count](const List<FileEntity>& files) { return count(files); },
        });
}

OtherStockEditBloc::OtherStockEditBloc(OtherStockDocumentType type, OtherStockEditPanel panel)
    : BaseBloc(OtherStockEditState{}),
      type_(type),
      panel_(panel),
      save_(otherStockSaveKind(type)),
      config_(RemoteConfigManager::registeredOrNew()) {
    // For a creation the id stays unset until a save has answered one.
    if (const auto* edit = std::get_if<OtherStockPanelEdit>(&panel_)) documentId_ = edit->id;
    on<OtherStockEditInitial>(&OtherStockEditBloc::handleInitial);
    on<OtherStockEditRetry>(&OtherStockEditBloc::handleRetry);
    on<OtherStockEditDateChanged>(
        [this](const OtherStockEditDateChanged& e) { emitWith(&OtherStockEditState::dateTime, e.dateTime); });
    on<OtherStockEditFieldChanged>([this](const OtherStockEditFieldChanged& e) {
        // The event carries a pointer to the state member it means, so one handler serves several
        // text fields. Following a null member pointer would be undefined, hence the early return.
        if (!e.field) return;
        auto next = state();
        next.*e.field = e.text;
        emit(std::move(next));
    });
    on<OtherStockEditBusinessTypeChanged>([this](const OtherStockEditBusinessTypeChanged& e) {
        emitWith(&OtherStockEditState::businessType, e.type);
    });
    on<OtherStockEditSupplierChanged>([this](const OtherStockEditSupplierChanged& e) {
        emitWith(&OtherStockEditState::supplier, e.supplier);
    });
    on<OtherStockEditCustomerChanged>([this](const OtherStockEditCustomerChanged& e) {
        emitWith(&OtherStockEditState::customer, e.customer);
    });
    on<OtherStockEditCostsChanged>(
        [this](const OtherStockEditCostsChanged& e) { emitWith(&OtherStockEditState::costs, e.costs); });
    // This event and the four after it change the lines and are queued instead of being handled at
    // once; two clicks in quick succession are then applied in the order they came.
    on<OtherStockEditItemsChanged>([this](const OtherStockEditItemsChanged& e) { queueLineEvent(e); });
    on<OtherStockEditItemChanged>([this](const OtherStockEditItemChanged& e) { queueLineEvent(e); });
    on<OtherStockEditItemRemoved>([this](const OtherStockEditItemRemoved& e) { queueLineEvent(e); });
    on<OtherStockEditDefaultWarehouseChanged>(
        [this](const OtherStockEditDefaultWarehouseChanged& e) { queueLineEvent(e); });
    on<OtherStockEditAllocateExpenses>(
        [this](const OtherStockEditAllocateExpenses& e) { queueLineEvent(e); });
    on<OtherStockEditSave>(&OtherStockEditBloc::handleSave);
    // Loading begins with construction; the page does not have to ask for it.
    add(OtherStockEditInitial{});
    // The manager is passed as a parameter and not captured: the lambda is gone after this
    // statement, but the coroutine keeps its parameters. The refresh can therefore finish after
    // the bloc has closed.
    auto refreshing = [](std::shared_ptr<RemoteConfigManager> config) -> QCoro::Task<> {
        auto request = config->refreshBusinessConfig();
        co_await std::move(request);
    }(config_);
    (void)refreshing;  // nothing waits for it
}

OtherStockEditBloc::~OtherStockEditBloc() {
    if (!isClosed()) close();
}

QCoro::Task<> OtherStockEditBloc::handleInitial(const OtherStockEditInitial&) {
    auto loading = state();
    loading.isLoading = true;
    // A retry arrives here as well, so the earlier error has to go before the new attempt shows.
    loading.errorMessage.reset();
    emit(std::move(loading));
    // The panel decides, not the id alone: an editor opened for a creation loads as one even after
    // a save has given it an id.
    if (documentId_ && std::holds_alternative<OtherStockPanelEdit>(panel_)) {
        auto load = loadDocument(*documentId_);
        co_await std::move(load);
    } else {
        auto load = loadForCreation();
        co_await std::move(load);
    }
}

void OtherStockEditBloc::handleRetry(const OtherStockEditRetry&) {
    add(OtherStockEditInitial{});
}

// Picks the warehouse that new lines start with: the user's default if it is listed, otherwise the
// first of the list when no default is known. A failed or empty list gives none.
QCoro::Task<std::optional<WarehouseEntity>> OtherStockEditBloc::loadDefaultWarehouse() {
    const auto api = core_module::DI::tryGet<zq_http_kit::ApiService>();
    if (!api) co_return std::nullopt;
    // Both requests are started before either is awaited, so they run side by side and the wait is
    // that of the slower one.
    auto listing = warehouseElect(*api, std::string());
    auto defaults = getDefaultWarehouse(*api);
    const auto list = co_await std::move(listing);
    const auto chosen = co_await std::move(defaults);
    if (list.isLeft()) {
        showErpMessage(list.left().message);
        co_return std::nullopt;
    }
    const auto warehouses = list.right() ? list.right()->dataOrEmpty() : List<WarehouseEntity>{};
    if (warehouses.empty()) co_return std::nullopt;
    // A failure to learn the default is not reported; it counts as having none, which leads to the
    // first listed warehouse.
    const std::optional<int64_t> defaultId =
        chosen.isRight() && chosen.right() ? chosen.right()->defaultWhId : std::nullopt;
    if (!defaultId) co_return warehouses.front();
    for (const auto& warehouse : warehouses)
        if (warehouse.id == defaultId) co_return warehouse;
    // the user's default is not listed: kept as the default answered it
    WarehouseEntity own;
    own.id = defaultId;
    // Reading the answer again needs no test here, because the id just used could only have come
    // from it.
    own.name = chosen.right()->defaultWhName.value_or("");
    co_return own;
}

QCoro::Task<> OtherStockEditBloc::loadForCreation() {
    const auto alive = lifetime();
    const auto api = core_module::DI::tryGet<zq_http_kit::ApiService>();
    if (!api) co_return;
    {
        // told what a save of an earlier program booked before a new number is offered
        auto telling = save_.tellLeftOver(*api);
        co_await std::move(telling);
        if (!alive) co_return;
    }
    // The warehouse and the number do not depend on each other and are fetched side by side.
    auto warehouse = loadDefaultWarehouse();
    auto numbering = getNextNumberByModule(*api, otherStockNumberModule(type_));
    const auto found = co_await std::move(warehouse);
    const auto number = co_await std::move(numbering);
    if (!alive) co_return;
    auto next = state();
    next.isLoading = false;
    // Without a number the creation ends in an error state that can be retried, whereas a missing
    // warehouse merely leaves that field empty.
    if (number.isLeft()) {
        showErpMessage(number.left().message);
        next.errorMessage = QString::fromStdString(number.left().message);
        emit(std::move(next));
        co_return;
    }
    next.defaultWarehouse = found;
    next.dateTime = QDateTime::currentDateTime();
    next.number = number.right().value_or("");
    next.businessType =
        isOtherStockIn(type_) ? OtherStockBusinessType::stockIn : OtherStockBusinessType::stockOut;
    emit(std::move(next));
}

QCoro::Task<> OtherStockEditBloc::loadDocument(int64_t id) {
    const auto alive = lifetime();
    const auto api = core_module::DI::tryGet<zq_http_kit::ApiService>();
    if (!api) co_return;
    auto info = otherStockOrderInfo(*api, type_, id);
    auto warehouse = loadDefaultWarehouse();
    const auto loaded = co_await std::move(info);
    const auto found = co_await std::move(warehouse);
    if (!alive) co_return;
    // A failed request and an answer without a document end the same way and differ only in their
    // message.
    if (loaded.isLeft() || !loaded.right()) {
        const std::string message = loaded.isLeft()
                                        ? loaded.left().message
                                        : erp_module::ErpTexts::current().data_is_empty().toStdString();
        showErpMessage(message);
        auto next = state();
        next.isLoading = false;
        next.errorMessage = QString::fromStdString(message);
        emit(std::move(next));
        co_return;
    }
    const OtherStockOrderDetailEntity document = *loaded.right();
    const OtherStockOrderDetailForm form = document.form.value_or(OtherStockOrderDetailForm{});
    std::optional<SupplierRecordEntity> supplier;
    std::optional<CustomerEntity> customer;
    // Only the party that fits the document's side is looked up. If that lookup fails, the editor
    // still opens, with the party left empty.
    if (!isOtherStockIn(type_) && form.customerId) {
        // a document's customer is shown whoever may see it
        auto asking = customerInfo(*api, *form.customerId, 1);
        const auto answer = co_await std::move(asking);
        if (!alive) co_return;
        if (answer.isRight()) customer = answer.right();
    } else if (isOtherStockIn(type_) && form.supplierId) {
        SupplierListVO query;
        query.id = zq_json_kit::Json(*form.supplierId);
        auto asking = supplierElect(*api, query);
        const auto answer = co_await std::move(asking);
        if (!alive) co_return;
        if (answer.isRight() && answer.right())
            for (const auto& record : answer.right()->dataOrEmpty())
                if (record.id == form.supplierId) {
                    supplier = record;
                    break;
                }
    }
    std::vector<SkuItem> items;
    for (const auto& line : document.info) items.push_back(OtherStockEditMapper::fromDetailItem(line));
    std::vector<CostVO> costs;
    for (const auto& row : document.cost) costs.push_back(OtherStockEditMapper::fromDetailCost(row));

    // The state is copied only after the last wait, so whatever changed during the requests is
    // kept and just the fields below are replaced.
    auto next = state();
    next.isLoading = false;
    next.defaultWarehouse = found;
    next.supplier = supplier;
    next.customer = customer;
    next.dateTime = OtherStockEditMapper::parseTime(form, QDateTime::currentDateTime());
    next.number = form.number.value_or("");
    next.businessType = otherStockBusinessTypeOf(type_, form.type);
    next.note = form.data.value_or("");
    // Copied here because the event at the end still needs the lines: they show at once, and the
    // filled costs follow in a second state.
    next.items = items;
    next.costs = std::move(costs);
    next.files = form.file.value_or(List<FileEntity>{});
    emit(std::move(next));
    add(OtherStockEditItemsChanged{std::move(items)});  // lines without a unit cost get their last cost
}

// Appends the event and starts the runner if none is active. The runner works up to its first wait
// within this call, so a change that needs no request is already in the state on return.
void OtherStockEditBloc::queueLineEvent(LineEvent event) {
    lineEvents_.push_back(std::move(event));
    if (linesRunning_) return;  // the running one takes it in its turn
    auto running = runLineEvents();
    (void)running;
}

QCoro::Task<> OtherStockEditBloc::runLineEvents() {
    const auto alive = lifetime();
    linesRunning_ = true;
    // The lifetime is tested before the queue because the queue belongs to the bloc and may be
    // gone after a wait.
    while (alive && !lineEvents_.empty()) {
        LineEvent event = std::move(lineEvents_.front());
        // Taken off the queue before it runs, so events added meanwhile line up behind the ones
        // already waiting.
        lineEvents_.pop_front();
        auto running = runLineEvent(std::move(event));
        co_await std::move(running);
    }
    // Clearing the flag lets the next queued event start a new runner; if the bloc has closed, the
    // flag must not be touched.
    if (alive) linesRunning_ = false;
}

QCoro::Task<> OtherStockEditBloc::runLineEvent(LineEvent event) {
    const auto alive = lifetime();
    if (auto* changed = std::get_if<OtherStockEditItemsChanged>(&event)) {
        const auto api = core_module::DI::tryGet<zq_http_kit::ApiService>();
        std::vector<SkuItem> items = changed->items;
        // Without a service the lines are still taken over, just without filled costs.
        if (api) {
            auto filling = fillMissingUnitCosts(*api, type_, std::move(items));
            items = co_await std::move(filling);
            if (!alive) co_return;
        }
        // The state is read after the wait, not before: fields such as the note or the date may
        // have been edited while the costs were on their way.
        auto next = state();
        next.items = std::move(items);
        ++next.version;
        emit(std::move(next));
    } else if (auto* one = std::get_if<OtherStockEditItemChanged>(&event)) {
        auto next = state();
        // An index can be out of date by the time its event runs. With two lines, removing index 1
        // and then changing index 1 leaves one line, so the change is dropped.
        if (one->index < 0 || one->index >= int64_t(next.items.size())) co_return;
        next.items[std::size_t(one->index)] = one->item;
        ++next.version;
        emit(std::move(next));
    } else if (auto* removed = std::get_if<OtherStockEditItemRemoved>(&event)) {
        auto next = state();
        if (removed->index < 0 || removed->index >= int64_t(next.items.size())) co_return;
        // The lines after the removed one move up by one, so indexes noted earlier for them no
        // longer fit.
        next.items.erase(next.items.begin() + removed->index);
        ++next.version;
        emit(std::move(next));
    } else if (auto* moved = std::get_if<OtherStockEditDefaultWarehouseChanged>(&event)) {
        // A new default warehouse is applied to all lines, not just to later ones. Their last
        // costs in that warehouse are asked for first, so warehouse and cost change in the same
        // state.
        const WarehouseEntity warehouse = moved->warehouse;
        const int64_t warehouseId = warehouse.id.value_or(0);
        std::vector<OtherStockLastCostItemVo> query;
        for (const auto& item : state().items)
            query.push_back({.warehouseId = warehouseId,
                             .goodSpecificsInfoId = item.skuId,
                             .multiUnitInfoId = item.unitId});
        List<OtherStockLastCostEntity> answer;
        if (const auto api = core_module::DI::tryGet<zq_http_kit::ApiService>()) {
            auto asking = listLastCost(*api, isOtherStockIn(type_), std::move(query));
            const auto result = co_await std::move(asking);
            if (!alive) co_return;
            if (result.isRight() && result.right())
                answer = *result.right();  // a failure: no costs, no toast
        }
        auto next = state();
        for (auto& item : next.items) {
            // The warehouse is left out of the match because the whole query was for one
            // warehouse; spec and unit are enough to find the answer of a line.
            const LastCostLine line{.warehouseId = std::nullopt,
                                    .goodSpecificsInfoId = item.skuId,
                                    .multiUnitInfoId = item.unitId};
            const bool answered =
                std::any_of(answer.begin(), answer.end(), [&](const OtherStockLastCostEntity& e) {
                    return e.goodSpecificsInfoId == item.skuId && e.multiUnitInfoId == item.unitId;
                });
            // A line without an answer keeps its cost. If the answer covers spec 5 in unit 2 but
            // not spec 6, the first line gets the new cost and the second stays as it was, though
            // both move to the new warehouse.
            if (answered) item.cost = lastCostFor(answer, line, LastCostMatch::specAndUnit);
            item.warehouseId = warehouseId;
            item.warehouse = warehouse.name.value_or("");
            item.batch.reset();  // a batch belongs to the old warehouse
        }
        next.defaultWarehouse = warehouse;
        emit(std::move(next));
    } else if (std::holds_alternative<OtherStockEditAllocateExpenses>(event)) {
        // Expenses are spread over lines for a stock-in only, and without lines there is nothing
        // to spread them over.
        if (!isOtherStockIn(type_) || state().items.empty()) co_return;
        auto next = state();
        next.items = OtherStockEditMapper::allocateExpenses(next.items, next.costs);
        ++next.version;
        emit(std::move(next));
    }
}

// Returns the message for the first rule that is broken, or nothing when the document may be sent.
// The checks run from the header to the lines and then to the sums, so the user is told one
// problem at a time.
std::optional<QString> OtherStockEditBloc::validationMessage(const OtherStockEditState& s) const {
    const auto& text = erp_module::ErpTexts::current();
    // A number made of blanks counts as missing, in keeping with the save, which sends it trimmed.
    if (otherStockEditTrimmed(s.number).empty()) {
        QString required = text.tip_custom_field_required();
        const QString label = (isOtherStockIn(type_) ? text.stock_in() : text.stock_out()) + QLatin1Char('#');
        return required.replace(QStringLiteral("%s"), label);
    }
    if (!s.dateTime || !s.businessType) {
        QString required = text.tip_custom_field_required();
        return required.replace(QStringLiteral("%s"), text.date());
    }
    if (!core_module::isDocumentDate(*s.dateTime))
        return core_module::StringExt::format(text.tip_date_out_of_range(), text.date());
    if (s.items.empty()) return text.please_select_items();
    if (const auto refused = documentLinesRefusal(s.items, {.priced = false, .costed = true}))
        return documentLineRefusalText(*refused);
    // Goods managed by serial need at least one. The first line that fails is named by its row, so
    // index 2 is reported as row 3.
    for (std::size_t i = 0; i < s.items.size(); ++i)
        if (s.items[i].serialManaged && s.items[i].serials.empty())
            return otherStockEditRowMessage(text.tip_table_row_without_serial(), i);
    for (std::size_t i = 0; i < s.items.size(); ++i) {
        const auto& batch = s.items[i].batch;
        // It is not enough that a batch is attached: its number must be there and hold more than
        // blanks.
        if (s.items[i].isBatch && (!batch || !batch->number || otherStockEditTrimmed(*batch->number).empty()))
            return otherStockEditRowMessage(text.tip_table_row_without_batch(), i);
    }
    // For a stock-in, the expenses on the lines must add up to the document's cost rows. Both
    // sides use the configured number of digits: with 2 digits, rows totalling 10.001 count as
    // 10.00 and agree with lines of 10.00. The values are compared as decimals, so "10.0" and
    // "10.00" are equal too.
    if (isOtherStockIn(type_)) {
        const int digits = config_module::Config::symbol().decimalDigits;
        const auto lines =
            core_module::parseDecimalOrZero(OtherStockEditMapper::expenseTotal(s.items, digits));
        const auto rows = core_module::parseDecimalOrZero(core_module::roundedDecimalText(
            core_module::parseDecimalOrZero(OtherStockEditMapper::costTotal(s.costs)), digits));
        if (core_module::compare(lines, rows) != 0)
            return text.the_total_product_information_fee_is_not_equal_to_the_document_fee();
    }
    return std::nullopt;
}

QCoro::Task<> OtherStockEditBloc::handleSave(const OtherStockEditSave& event) {
    // a second click queued before the covering indicator showed makes no second document
    if (state().saving) co_return;
    auto saving = save(event);
    co_await std::move(saving);
}

// The event is taken by value because the coroutine outlives the handler's argument only through
// its own copy; the attached files come from it, not from the state.
QCoro::Task<> OtherStockEditBloc::save(OtherStockEditSave event) {
    // Checked before the saving state is set, so a refused document shows its message and has
    // nothing to undo.
    if (const auto failed = validationMessage(state())) {
        core_module::showToast(*failed);
        co_return;
    }
    const auto alive = lifetime();
    auto starting = state();
    starting.saving = true;
    emit(std::move(starting));
    // From here on, any return ends the saving state. The lifetime token is captured because the
    // guard also runs when the bloc was closed during a request, and then the state must be left
    // alone.
    const OtherStockSaveGuard guard([this, alive] {
        if (!alive) return;
        auto done = state();
        done.saving = false;
        emit(std::move(done));
    });
    const auto api = core_module::DI::tryGet<zq_http_kit::ApiService>();
    if (!api) co_return;
    // This is a reference to the current state, not a copy, so it is read only up to the request;
    // a state emitted later could replace what it refers to.
    const auto& s = state();
    OtherStockEditDocument document;
    document.type = type_;
    document.businessType = s.businessType.value_or(OtherStockBusinessType::stockIn);
    document.costs = s.costs;
    document.dateTime = s.dateTime.value_or(QDateTime::currentDateTime());
    document.files = event.files;
    document.id = documentId_;
    document.items = s.items;
    document.note = s.note;
    document.number = otherStockEditTrimmed(s.number);
    // A supplier with an id comes first, then the customer; with neither, the document goes out
    // without a party.
    document.partyId =
        s.supplier && s.supplier->id ? s.supplier->id : (s.customer ? s.customer->id : std::nullopt);
    // Having an id is what makes this an edit. In an editor opened for a creation, the first save
    // creates, and once an id has been answered the next one edits.
    auto request = otherStockOrderSave(*api, type_, OtherStockEditMapper::toDetailEntity(document), save_,
                                       documentId_.has_value());
    const auto saved = co_await std::move(request);
    if (!erpGoesOnWith(saved, alive)) co_return;
    if (saved.right()) documentId_ = saved.right();  // every later save sends it
    const auto& text = erp_module::ErpTexts::current();
    if (!documentId_) {
        // saved, but without an id nothing can be approved or opened: the list reloads
        core_module::showToast(text.operation_successful());
        core_module::EventHub::fire(OtherStockOrderCreateOrEditEvent{type_, std::nullopt});
        if (const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>()) navigator->pop();
        co_return;
    }
    const int64_t id = *documentId_;
    // Each side has its own setting. Where it is on, the saved document is approved straight away
    // with status 1, as a second request after the save.
    if (config_->isInventoryDocumentMaskEnabled(isOtherStockIn(type_) ? InventoryBizType::otherInbound
                                                                      : InventoryBizType::otherOutbound)) {
        auto approving = otherStockOrderExamine(*api, type_, {id}, 1);
        const auto approved = co_await std::move(approving);
        if (!alive) co_return;
        if (approved.isLeft()) showErpMessage(approved.left().message);  // the save still counts
    }
    core_module::showToast(text.operation_successful());
    // Sent before the page changes and also after a failed approval, since the document has been
    // saved either way.
    core_module::EventHub::fire(OtherStockOrderCreateOrEditEvent{type_, id});
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) co_return;
    if (!otherStockRouterDeclares(kOtherStockDetailRouteName)) {
        navigator->pop();  // no detail page in this program: back to where the editor was opened
        co_return;
    }
    // The pages down to the dashboard are taken away, the editor among them, so going back from
    // the detail leads to the dashboard and not into a finished edit.
    auto opening =
        navigator->pushAndPopUntil(otherStockDetailRoute(type_, id), [](const core_module::NavRoute& route) {
            return core_module::routeNameText(&route) == QLatin1String(kErpDashboardRouteName);
        });
    (void)opening;  // completes when the detail closes; nothing waits for it
}

}  // namespace erp_module
