/*
 * Runs the serial selector: it loads pages of serials, tracks the choice and turns it into cart
 * lines on confirmation. The constructor seeds the choice and the exclusions, then the initial
 * event reads the product and the stock mode before it asks for the first page. selectedSerials_
 * holds the choice across pages; the ticks in pagingState and the existList are derived from it
 * and are emitted again after a change. Handlers that wait hold a weak reference to alive_ and
 * test it before they touch the bloc again.
 */
#include "pos_module/src/screen/serial_selector/serial_selector_bloc.h"

#include "core_base/src/di/di.h"
#include "core_base/src/helper/decimal.h"
#include "core_base/src/helper/string_ext.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/paginator/number_paginator_controller.h"
#include "data_module/src/domain/aggregate/cart_aggregate.h"
#include "data_module/src/domain/policy/goods_item_either.h"
#include "data_module/src/entity/goods_entity.h"
#include "data_module/src/entity/offline_serial_vo.h"
#include "data_module/src/entity/serial_entity.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/api/pos_api.h"
#include "pos_module/src/manager/cart_data_manager.h"
#include "pos_module/src/manager/goods_retail_price_memory_cache.h"
#include "pos_module/src/repository/goods_repository.h"
#include "pos_module/src/repository/pos_session_ids.h"
#include "zq_http_kit/src/api_service.h"

#include <QStringList>

#include <algorithm>
#include <set>
#include <unordered_set>

namespace pos_module {

namespace {

using core_module::DI;

// The result points into the given goods and is valid only while that object stays unchanged. Null
// covers a missing product, missing SKU data and an unknown id alike.
const data_module::GoodsSkuData* serialSelectorSkuOf(const std::optional<data_module::GoodsEntity>& goods,
                                                     int64_t skuId) {
    if (!goods || !goods->skuData) return nullptr;
    for (const auto& sku : *goods->skuData)
        if (sku.skuId == skuId) return &sku;
    return nullptr;
}

// Attributes named "Red" and "XL" give "Red/XL". Unnamed ones are skipped before the separator is
// added, so they leave no double slash; a null SKU gives an empty text.
std::string serialSelectorSpecification(const data_module::GoodsSkuData* sku) {
    std::string text;
    if (!sku || !sku->attributeList) return text;
    for (const auto& attribute : *sku->attributeList) {
        if (!attribute.name) continue;
        if (!text.empty()) text += "/";
        text += *attribute.name;
    }
    return text;
}

// Parses first, so the test rests on the value and not on how the price is written.
bool serialSelectorIsZeroPrice(const std::string& price) {
    return core_module::isZero(core_module::parseDecimalOrZero(price));
}

bool serialSelectorContains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The distinct members in their first order.
std::vector<std::string> serialSelectorDistinct(const std::vector<std::string>& list) {
    std::vector<std::string> distinct;
    std::unordered_set<std::string> seen;
    // insert reports false for a repeat, so {"A", "B", "A"} gives {"A", "B"}.
    for (const auto& value : list)
        if (seen.insert(value).second) distinct.push_back(value);
    return distinct;
}

using SerialPageAnswer = std::optional<data_module::PageEntity<data_module::SerialEntity>>;

// Keeps failure and emptiness apart for handleData: none means no service or a failed request,
// while a success without a page becomes an empty page that clears the list.
QCoro::Task<SerialPageAnswer> serialSelectorServerPage(data_module::OfflineSerialVo query) {
    const auto api = DI::tryGet<zq_http_kit::ApiService>();
    if (!api) co_return std::nullopt;
    auto request = serialPageByStoreAndGoods(*api, std::move(query));
    auto answer = co_await std::move(request);
    if (answer.isLeft()) co_return std::nullopt;
    co_return answer.right().value_or(data_module::PageEntity<data_module::SerialEntity>{});
}

}  // namespace

SerialSelectorBloc::SerialSelectorBloc(std::shared_ptr<const SerialSelectorQuery> query)
    : SerialSelectorBloc(std::move(query), Options{}) {}

SerialSelectorBloc::SerialSelectorBloc(std::shared_ptr<const SerialSelectorQuery> query, Options options)
    : BaseBloc(SerialSelectorState{}),
      query_(std::move(query)),
      options_(std::move(options)),
      goodsRepository_(DI::tryGet<GoodsRepository>()),
      goods_(std::make_shared<std::optional<data_module::GoodsEntity>>()) {
    if (!goodsRepository_) goodsRepository_ = std::make_shared<GoodsRepository>();
    // Both steps run before the initial event is added, so the first state it emits and the first
    // query it triggers already include the preselected and excluded serials.
    preselectFromCart();
    collectExcludedSerials();

    on<SerialSelectorInitialEvent>(&SerialSelectorBloc::initial);
    on<SerialSelectedEvent>(&SerialSelectorBloc::handleSelected);
    on<SerialSelectorToggleAllEvent>(&SerialSelectorBloc::handleToggleAll);
    on<SerialSelectorTogglePreSaleItemEvent>(&SerialSelectorBloc::handleTogglePreSaleItem);
    on<SerialSelectorSearchEvent>(&SerialSelectorBloc::handleSearch);
    on<SerialSelectorLoadData>(&SerialSelectorBloc::handleData);
    on<SerialSelectorUpdatePageIndex>(&SerialSelectorBloc::onUpdatePageIndex);
    on<SerialSelectorDeleteEvent>(&SerialSelectorBloc::onDelete);
    on<SerialSelectorConfirm>(&SerialSelectorBloc::onConfirm);

    // Comes last because the event needs its handler registered above.
    add(SerialSelectorInitialEvent{});
}

SerialSelectorBloc::~SerialSelectorBloc() = default;

const std::optional<data_module::GoodsEntity>& SerialSelectorBloc::goods() const {
    return *goods_;
}

// Whether this is set decides how handleSearch reloads the list.
void SerialSelectorBloc::attachPageController(core_module::NumberPaginatorController* controller) {
    pageController_ = controller;
}

// Seeds the choice from the current cart and then from the query. The cart goes first because its
// lines know the SKU, and add keeps the first entry of a serial. Example without a queried SKU and
// with preselectCartSerials off: a line of SKU 5 holds "A" and "B", and the query preselects "A"
// and "C". The result is "A" with SKU 5 and "C" without one, which buildLines looks up later.
void SerialSelectorBloc::preselectFromCart() {
    const auto carts = DI::tryGet<CartDataManager>();
    const auto& query = *query_;
    const auto skuId = query.querySkuId();
    if (carts) {
        for (const auto& line : carts->currentCart().items) {
            if (line.goodsId != query.goodsId) continue;
            if (skuId) {
                // With a SKU queried, cart serials count only when the query asks for them and the
                // line has that very SKU.
                if (!query.preselectCartSerials || line.skuId != *skuId) continue;
                for (const auto& serial : line.serials) selectedSerials_.add(serial, *skuId);
            } else {
                for (const auto& serial : line.serials)
                    if (query.preselectCartSerials ||
                        serialSelectorContains(query.preselectedSerials, serial))
                        selectedSerials_.add(serial, line.skuId);
            }
        }
    }
    for (const auto& serial : query.preselectedSerials) selectedSerials_.add(serial, skuId);
}

// Gathers the serials the list must not offer: those the query names and those used in other
// carts. allowedSerials lifts only the second kind; a serial in query_->excludedSerials stays
// excluded even if allowed. Repeats may pile up here and are dropped when handleData builds its
// query.
void SerialSelectorBloc::collectExcludedSerials() {
    excludedSerials_ = query_->excludedSerials;
    const auto carts = DI::tryGet<CartDataManager>();
    if (!carts) return;
    for (const auto& cart : carts->carts()) {
        // The current cart is skipped so that its own serials stay in the list and can be
        // deselected.
        if (cart.id == carts->currentCartId()) continue;
        for (const auto& serial : cart.usedSerialNumbers())
            if (!serialSelectorContains(query_->allowedSerials, serial)) excludedSerials_.push_back(serial);
    }
}

// Reads the product first, since the pre-sale lines and the specification names of the rows depend
// on it, then the stock mode, and only then asks for data.
QCoro::Task<> SerialSelectorBloc::initial(const SerialSelectorInitialEvent&) {
    // The weak pointer and the copies below belong to the coroutine, so they can still be used
    // after a wait that the bloc did not survive.
    const std::weak_ptr<bool> alive = alive_;
    const auto repository = goodsRepository_;
    const auto query = query_;
    auto reading = repository->queryGoodsById(query->goodsId, sessionStoreId());
    auto goods = co_await std::move(reading);
    // The expiry test must come first: isClosed() reads the bloc, which may be gone.
    if (alive.expired() || isClosed()) co_return;
    *goods_ = std::move(goods);

    auto checking = repository->needsStockCheck();
    const bool serverQuery = co_await std::move(checking);
    if (alive.expired() || isClosed()) co_return;
    // Has to be set before the load event below, because handleData picks its source by it.
    useServerQuery_ = serverQuery;

    std::vector<SerialPreSaleItem> preSale;
    const auto& product = *goods_;
    // Pre-sale lines are offered only when the query names no SKU. A SKU that cannot be turned
    // into a line is left out without a message.
    if (!query->querySkuId() && product && product->skuData) {
        for (const auto& sku : *product->skuData) {
            if (!sku.isPresale) continue;
            auto line = data_module::GoodsItemEither::fromSkuData(*product, sku);
            if (line.isLeft()) continue;
            preSale.push_back({false, line.right().copyWith({.isTriggerPresale = true})});
        }
    }
    std::string name;
    if (product && product->spuData) name = product->spuData->name.value_or("");
    emit(state().copyWith(
        {.name = std::move(name), .preSaleItems = std::move(preSale), .existList = selectedSerials_.keys()}));
    add(SerialSelectorLoadData{ListUpdateType::refresh});
}

// Loads one page and replaces the shown rows with it. The source is the server or the repository,
// depending on useServerQuery_, but both take the same query and give the same kind of answer.
QCoro::Task<> SerialSelectorBloc::handleData(const SerialSelectorLoadData& event) {
    const std::weak_ptr<bool> alive = alive_;
    // Copies the current paging state, so the old rows stay visible while the new page loads.
    SerialPagingState loading = state().pagingState;
    loading.isLoading = true;
    emit(state().copyWith({.pagingState = loading}));

    // A refresh reads page 1 whatever pageIndex_ holds; a load-more reads the page in pageIndex_.
    const int64_t page = event.type == ListUpdateType::refresh ? 1 : pageIndex_;
    data_module::OfflineSerialVo vo;
    vo.page = page;
    vo.size = pageSize_;
    vo.keyword = keyword_;
    vo.storeId = sessionStoreId();
    vo.spuId = query_->goodsId;
    vo.skuId = query_->querySkuId();
    vo.filterSet = serialSelectorDistinct(excludedSerials_);

    SerialPageAnswer answer;
    if (useServerQuery_) {
        auto request = serialSelectorServerPage(std::move(vo));
        answer = co_await std::move(request);
    } else {
        const auto repository = goodsRepository_;
        auto request = repository->querySerials(std::move(vo));
        answer = co_await std::move(request);
    }
    if (alive.expired() || isClosed()) co_return;

    // On failure only the loading flag is cleared; the rows and the total stay as they were.
    if (!answer) {
        SerialPagingState failed = state().pagingState;
        failed.isLoading = false;
        emit(state().copyWith({.pagingState = failed}));
        co_return;
    }
    std::vector<SerialItem> items;
    for (const auto& serial : answer->data) {
        SerialItem item;
        item.serialNo = serial.number.value_or("");
        item.skuId = serial.goodSpecificsInfoId.value_or(0);
        item.goodsId = serial.goodsId.value_or(0);
        // An absent SKU id has become 0 by now; when no SKU matches, the specification is empty.
        item.specificationName = serialSelectorSpecification(serialSelectorSkuOf(*goods_, item.skuId));
        // The tick comes from the stored choice, so a serial chosen earlier shows as chosen when
        // its page is loaded again.
        item.isSelected = selectedSerials_.contains(item.serialNo);
        items.push_back(std::move(item));
    }
    // After page 1 of 3, pageIndex_ becomes 2 and hasNextPage is true. After page 3 of 3,
    // pageIndex_ stays and hasNextPage is false. An absent page count reads as 0 and also means no
    // next page.
    const int64_t pages = answer->pages.value_or(0);
    if (page < pages) pageIndex_ = page + 1;
    SerialPagingState loaded;
    // The list holds just the page read, under key 1 whatever its real number.
    loaded.pages = std::vector<std::vector<SerialItem>>{std::move(items)};
    loaded.keys = {1};
    loaded.hasNextPage = page < pages;
    loaded.isLoading = false;
    emit(state().copyWith({.pagingState = std::move(loaded), .totalSize = answer->total.value_or(0)}));
}

// Select-all is reset because it described the rows of the page being left; the choice itself is
// kept. The load must be of type loadMore, as a refresh would ignore the index set here.
void SerialSelectorBloc::onUpdatePageIndex(const SerialSelectorUpdatePageIndex& event) {
    pageIndex_ = event.page;
    emit(state().copyWith({.isSelectAll = false}));
    add(SerialSelectorLoadData{ListUpdateType::loadMore});
}

void SerialSelectorBloc::handleSearch(const SerialSelectorSearchEvent& event) {
    // Stored before the controller is notified, so a load that its listeners trigger already uses
    // the new keyword.
    keyword_ = event.keyword;
    if (pageController_) {
        pageController_->setCurrentPage(0);
        pageController_->notifyListeners();
        return;
    }
    // without a page bar (the mobile list) the search reloads from the first page at once
    add(SerialSelectorLoadData{ListUpdateType::refresh});
}

// Without requireOnSale any item passes. With it, the item's SKU must be found in the loaded
// product and have publishStatus 1, so an unread product refuses every item.
bool SerialSelectorBloc::passesSkuCheck(const SerialItem& item) const {
    if (!query_->requireOnSale) return true;
    const auto* sku = serialSelectorSkuOf(*goods_, item.skuId);
    return sku && sku->publishStatus == 1;
}

// Works on a copy of the paging state and leaves emitting to the caller, which can then send the
// ticks and the existList in one state. Without loaded pages the copy comes back unchanged.
SerialPagingState SerialSelectorBloc::markedPages(const std::string& serial, bool selected) const {
    SerialPagingState paging = state().pagingState;
    if (!paging.pages) return paging;
    for (auto& page : *paging.pages)
        page = page.edited([&](std::vector<SerialItem>& items) {
            for (auto& item : items)
                if (item.serialNo == serial) item = item.copyWithSelected(selected);
        });
    return paging;
}

void SerialSelectorBloc::handleSelected(const SerialSelectedEvent& event) {
    const SerialItem& item = event.item;
    // Tested before the toggle, so a refused serial keeps its place in or out of the choice.
    if (!passesSkuCheck(item)) {
        toast(
            core_module::StringExt::format(pos_module::PosTexts::current().serial_no_off_shelves_or_deleted(),
                                           QString::fromStdString(item.serialNo)));
        return;
    }
    // The direction comes from the stored choice and not from the event's item, whose isSelected
    // may be out of date.
    const bool selected = !selectedSerials_.contains(item.serialNo);
    if (selected)
        selectedSerials_.add(item.serialNo, item.skuId);
    else
        selectedSerials_.remove(item.serialNo);
    emit(state().copyWith(
        {.pagingState = markedPages(item.serialNo, selected), .existList = selectedSerials_.keys()}));
}

// Applies to the loaded rows only; serials chosen on other pages stay chosen. Rows that fail the
// SKU check keep both their tick and their place in the choice.
void SerialSelectorBloc::handleToggleAll(const SerialSelectorToggleAllEvent&) {
    const bool selectAll = !state().isSelectAll;
    SerialPagingState paging = state().pagingState;
    if (paging.pages) {
        for (auto& page : *paging.pages) {
            page = page.edited([&](std::vector<SerialItem>& items) {
                for (auto& item : items) {
                    if (!passesSkuCheck(item)) continue;
                    item = item.copyWithSelected(selectAll);
                    // add ignores a serial already chosen and remove ignores one that is not, so
                    // rows that already match need no test.
                    if (selectAll)
                        selectedSerials_.add(item.serialNo, item.skuId);
                    else
                        selectedSerials_.remove(item.serialNo);
                }
            });
        }
    }
    emit(state().copyWith(
        {.pagingState = std::move(paging), .isSelectAll = selectAll, .existList = selectedSerials_.keys()}));
}

void SerialSelectorBloc::handleTogglePreSaleItem(const SerialSelectorTogglePreSaleItemEvent& event) {
    auto items = state().preSaleItems;
    for (auto& item : items)
        if (item.line.skuId == event.skuId) item.chosen = !item.chosen;
    emit(state().copyWith({.preSaleItems = std::move(items)}));
}

void SerialSelectorBloc::onDelete(const SerialSelectorDeleteEvent& event) {
    // Serials that do not exist are kept apart in notExistList and never touch the choice or the
    // ticks.
    if (!event.exists) {
        auto notExist = state().notExistList;
        std::erase(notExist, event.serialNo);
        emit(state().copyWith({.notExistList = std::move(notExist)}));
        return;
    }
    selectedSerials_.remove(event.serialNo);
    // The row is unticked too, in case the deleted serial is on the loaded page.
    emit(state().copyWith(
        {.pagingState = markedPages(event.serialNo, false), .existList = selectedSerials_.keys()}));
}

// Checks the count, then confirms chosen pre-sale lines, and otherwise builds lines from the
// serials and tests their prices. Every way out but finish leaves the selector's choice as it was,
// so the user can correct it and confirm again.
QCoro::Task<> SerialSelectorBloc::onConfirm(const SerialSelectorConfirm&) {
    const std::weak_ptr<bool> alive = alive_;
    const int64_t required = query_->requiredCount;
    // A requiredCount below 1 means any number will do. With 3 required and 2 chosen, the toast
    // names 3 and nothing is confirmed.
    if (required >= 1 && required != int64_t(selectedSerials_.size())) {
        toast(core_module::StringExt::format(
            pos_module::PosTexts::current().product_purchase_quantity_confirm_tip(),
            QString::number(required)));
        co_return;
    }
    Lines preSale;
    for (const auto& item : state().preSaleItems)
        if (item.chosen)
            preSale.push_back(item.line.copyWith({.quantity = core_module::QuantityElement::from(1)}));
    // Chosen pre-sale lines, each with quantity 1, are confirmed by themselves: the serials are
    // not turned into lines in that case.
    if (!preSale.empty()) {
        finish(std::move(preSale));
        co_return;
    }

    auto building = buildLines();
    Lines lines = co_await std::move(building);
    if (alive.expired() || isClosed()) co_return;
    // Reached with nothing chosen, but also when the product could not be read or no serial led to
    // a known SKU.
    if (lines.empty()) {
        toast(pos_module::PosTexts::current().please_select_items());
        co_return;
    }
    // Gathers the zero-priced lines first, so the repository is asked for permission once, and
    // only if there is such a line.
    QStringList zeroPriced;
    for (const auto& line : lines) {
        if (!serialSelectorIsZeroPrice(line.effectivePrice())) continue;
        QStringList serials;
        for (const auto& serial : line.serials) serials << QString::fromStdString(serial);
        zeroPriced << core_module::StringExt::format(
            pos_module::PosTexts::current().product_price_zero_not_for_sale(),
            QString::fromStdString(line.name) + QLatin1Char(' ') + serials.join(QLatin1Char(',')));
    }
    if (zeroPriced.isEmpty()) {
        finish(std::move(lines));
        co_return;
    }
    const auto repository = goodsRepository_;
    auto asking = repository->isZeroPriceSaleAllowed(sessionCompanyId());
    const bool allowed = co_await std::move(asking);
    if (alive.expired() || isClosed()) co_return;
    if (allowed) {
        finish(std::move(lines));
        co_return;
    }
    // Names every zero-priced line in one message; a single one that is not allowed holds back the
    // whole confirmation.
    toast(zeroPriced.join(QLatin1Char('\n')));
}

// Groups the chosen serials into one line per SKU, in the order in which each SKU first appears.
// Choosing "A" of SKU 5, "B" of SKU 7 and "C" of SKU 5 gives a line for 5 with "A" and "C", then
// one for 7 with "B". The product is read again here instead of taken from goods_, and without it
// the result is empty.
QCoro::Task<SerialSelectorBloc::Lines> SerialSelectorBloc::buildLines() {
    const std::weak_ptr<bool> alive = alive_;
    const auto repository = goodsRepository_;
    const auto query = query_;
    const int64_t storeId = sessionStoreId();
    auto reading = repository->queryGoodsById(query->goodsId, storeId);
    const auto goods = co_await std::move(reading);
    if (alive.expired() || !goods) co_return Lines{};

    const auto cache = DI::tryGet<GoodsRetailPriceMemoryCache>();
    const auto chosen = selectedSerials_.entries();  // copied: the choice may change while we wait
    Lines lines;
    for (const auto& entry : chosen) {
        const std::string serial = entry.first;
        std::optional<int64_t> skuId = entry.second;
        // Only serials preselected without a SKU need this lookup. One that stays unresolved is
        // skipped, and the others still form lines.
        if (!skuId) {
            auto asking = repository->querySerialInfo(serial, storeId, query->goodsId);
            const auto info = co_await std::move(asking);
            if (alive.expired()) co_return Lines{};
            if (info) skuId = info->goodSpecificsInfoId;
        }
        if (!skuId) continue;
        auto same =
            std::find_if(lines.begin(), lines.end(), [&](const auto& line) { return line.skuId == *skuId; });
        if (same != lines.end()) {
            if (serialSelectorContains(same->serials, serial)) continue;
            auto serials = same->serials;
            serials.push_back(serial);
            *same = same->copyWith({.serials = std::move(serials)});
            continue;
        }
        const auto* sku = serialSelectorSkuOf(goods, *skuId);
        if (!sku) continue;
        auto made = data_module::GoodsItemEither::fromSkuData(*goods, *sku);
        if (made.isLeft()) continue;
        data_module::SkuItemOverrides overrides;
        overrides.serials = std::vector<std::string>{serial};
        // A price cache in DI supplies the origin price; without one the override is not set.
        if (cache) overrides.originPrice = cache->retailPrice(made.right().goodsId, made.right().id);
        lines.push_back(made.right().copyWith(overrides));
    }
    co_return lines;
}

// With no onConfirmed_ set, the lines are dropped.
void SerialSelectorBloc::finish(Lines lines) {
    if (onConfirmed_) onConfirmed_(std::move(lines));
}

// A toast function in the options takes the place of the application's own.
void SerialSelectorBloc::toast(const QString& text) const {
    if (options_.toast)
        options_.toast(text);
    else
        core_module::showToast(text);
}

}  // namespace pos_module
