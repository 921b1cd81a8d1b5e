/*
 * Runs the goods picker: it loads the category tree and pages of goods, and keeps the chosen lines
 * in cart_, from which row quantities and totals are derived. The browsing handlers of the base
 * class end in loadList, which awaits loadPage and merges its result into the state. A generation
 * number ties each page request to the reload it belongs to, so a late answer cannot overwrite a
 * newer list. Cart edits change cart_ first and then emit through withCart. After each wait the
 * lifetime token is tested before any member is used.
 */
#include "erp_module/src/goods_picking/bloc/goods_orders_bloc.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/bloc/state_text.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/calculator_core.h"
#include "core_base/src/helper/decimal.h"
#include "core_module/src/ui/component/toast.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/entity/base_category_entity.h"
#include "erp_module/src/entity/list_vo_entity.h"
#include "erp_module/src/entity/sku_entity.h"
#include "erp_module/src/goods_picking/goods_picking_events.h"
#include "erp_module/src/http/goods_repository.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_logger_kit/src/app_logger.h"

#include <utility>

namespace erp_module {

namespace {

// An empty price stays empty instead of entering the calculation. Otherwise the server's price is
// divided by the rate: 10 with a rate of 2 works out at 5.
std::string goodsOrdersPrice(const std::string& price, const std::string& rate) {
    if (price.empty()) return price;
    return core_module::CalculatorCore(price).divide(rate).raw();
}

// A node without an id keeps none rather than getting 0, so goodsPickerCategory can tell the two
// apart: a sub-category without an id falls back to the id of the first level.
CategoryData goodsOrdersCategory(const BaseCategoryEntity& node) {
    return {node.id.isSet() ? std::optional<int64_t>(*node.id) : std::nullopt,
            node.name.isSet() ? *node.name : std::string(),
            {}};
}

void goodsOrdersDebug(const QString& line) {
    if (const auto logger = core_module::DI::tryGet<zq_logger_kit::AppLogger>()) logger->debug(line);
}

}  // namespace

std::vector<CategoryData> goodsOrdersCategories(const std::vector<BaseCategoryEntity>& tree) {
    // Starting with this entry means the list is not empty even for an empty tree;
    // goodsPickerShowFirstLoad relies on that when it takes front().
    std::vector<CategoryData> list{CategoryData::allProducts()};
    for (const auto& node : tree) {
        CategoryData top = goodsOrdersCategory(node);
        for (const auto& child : node.sub.value_or(List<BaseCategoryEntity>{}))
            top.children.push_back(goodsOrdersCategory(child));
        list.push_back(std::move(top));
    }
    return list;
}

CategoryData CategoryData::allProducts() {
    // The id 0 equals the fallback of goodsPickerCategory, so choosing this entry queries the same
    // as having no category.
    return {0, erp_module::ErpTexts().all_items().toStdString(), {}};
}

SpuItem SpuItem::of(const SkuEntity& record, const std::string& rate, const CartAggregate& cart) {
    SpuItem row;
    row.goodsId = record.goodsId;
    row.skuId = record.skuId;
    row.goodUnitId = record.goodUnitId;
    row.unitNum = record.unitNum;
    row.mainImg = record.mainImg;
    row.name = record.name;
    // Looked up by goods, not by sku: lines of several specifications of one goods share this
    // row's quantity.
    row.quantity = cart.quantityOf(record.goodsId);
    row.minPrice = goodsOrdersPrice(record.minPrice, rate);
    row.maxPrice = goodsOrdersPrice(record.maxPrice, rate);
    row.stock = record.stock;
    row.goodUnitName = record.goodUnitName;
    row.isSingleSpec = record.unitType == 0 && record.attributeType == 0;
    row.rate = rate;
    return row;
}

bool SpuItem::operator==(const SpuItem& other) const {
    return goodsId == other.goodsId && skuId == other.skuId && goodUnitId == other.goodUnitId &&
           unitNum == other.unitNum && mainImg == other.mainImg && name == other.name &&
           quantity == other.quantity && minPrice == other.minPrice && maxPrice == other.maxPrice &&
           rate == other.rate;
}

QString GoodsOrdersState::toString() const {
    // the categories by their count, a picked one by its name
    return core_module::stateText(
        *this,
        core_module::StateWords{
            [](const std::vector<CategoryData>& categories) { return QString::number(categories.size()); },
            [](const CategoryData& category) { return QString::fromStdString(category.name); }});
}

GoodsPickerPage goodsPickerPage(
    const core_module::Either<zq_http_kit::APIError, std::optional<PageEntity<SkuEntity>>>& answer,
    int64_t requested, bool rowsShown, const std::function<SpuItem(const SkuEntity&)>& row) {
    GoodsPickerPage taken;
    // success stays false here, which makes merge leave the shown pages and loadPage leave page_
    // as they were; only the status is passed on.
    if (answer.isLeft()) {
        taken.dataStatus =
            rowsShown ? core_module::DataLoadingStatus::success : core_module::DataLoadingStatus::failure;
        return taken;
    }
    const auto& page = answer.right();
    // A successful answer without a page object is treated like an empty page: no rows, status
    // noData and no next page.
    const List<SkuEntity> records = page ? page->dataOrEmpty() : List<SkuEntity>{};
    for (const SkuEntity& record : records) taken.items.push_back(row(record));
    taken.success = true;
    // An empty page does not advance the number. Page 3 with rows gives 4, while an empty page 3
    // gives 3 and is asked again next time.
    taken.nextPage = records.empty() ? requested : requested + 1;
    taken.hasNextPage = page && page->hasNextPage();
    taken.dataStatus =
        records.empty() ? core_module::DataLoadingStatus::noData : core_module::DataLoadingStatus::success;
    return taken;
}

void goodsPickerAppend(GoodsOrdersPagingState& paging, ListUpdateType type, const GoodsPickerPage& page) {
    if (type == ListUpdateType::refresh) {
        paging.pages = std::vector<std::vector<SpuItem>>{page.items};
        paging.keys = {1};
    } else {
        // A further page arriving when no pages are set yet starts the list instead of failing on
        // the empty optional.
        auto pages = paging.pages.value_or(std::vector<std::vector<SpuItem>>{});
        pages.push_back(page.items);
        paging.pages = std::move(pages);
        paging.keys.push_back(page.nextPage);
    }
    paging.isLoading = false;
    paging.hasNextPage = page.hasNextPage;
}

struct GoodsOrdersBloc::ListResult : GoodsPickerPage {
    bool superseded = false;  // a later reload owns the state: nothing is applied
};

std::shared_ptr<GoodsRepository> goodsPickerRepository() {
    const auto api = core_module::DI::tryGet<zq_http_kit::ApiService>();
    return api ? std::make_shared<GoodsRepository>(api) : nullptr;
}

// Leaves the price grade and warehouse unset; loadPage fills them in from the picker's parameter
// before sending.
GoodsListVoEntity goodsPickerFilter(const std::string& keyword, int64_t category, int64_t requested) {
    GoodsListVoEntity filter;
    filter.keyword = keyword;
    filter.category = List<int64_t>{category};
    filter.page = requested;
    filter.size = kGoodsPickerPageSize;
    filter.status = 1;
    return filter;
}

GoodsOrdersBloc::GoodsOrdersBloc(GoodsOrdersParameter parameter) : parameter_(std::move(parameter)) {
    on<GoodsOrdersInitialEvent>(&GoodsOrdersBloc::onInitial);
    on<GoodsOrdersUpdateQuantity>(&GoodsOrdersBloc::onUpdateQuantity);
    on<GoodsOrdersAddSkuList>(&GoodsOrdersBloc::onAddSkuList);
    on<GoodsOrdersUpdateSkuList>(&GoodsOrdersBloc::onUpdateSkuList);
    disposeBag().add(core_module::EventHub::on<SalesOrdersCartListConfirmSuccessEvent>().listen(
        [this](const SalesOrdersCartListConfirmSuccessEvent& event) {
            // The listener captures this bloc, so a confirmation that arrives after closing is
            // ignored.
            if (!isClosed()) add(GoodsOrdersUpdateSkuList{event.skuList});
        }));
}

GoodsOrdersBloc::~GoodsOrdersBloc() {
    // Closes the bloc if its owner has not done so; the test keeps close() from being called a
    // second time.
    if (!isClosed()) close();
}

uint64_t GoodsOrdersBloc::startReload() {
    return ++generation_;
}

QCoro::Task<GoodsOrdersBloc::ListResult> GoodsOrdersBloc::loadPage(ListUpdateType type, uint64_t generation) {
    const auto alive = lifetime();
    // A refresh asks page 1 whatever page_ holds, and page_ itself moves only once an answer
    // succeeds.
    const int64_t requested = type == ListUpdateType::refresh ? 1 : page_;
    GoodsListVoEntity filter = goodsPickerFilter(keyword_, goodsPickerCategory(state()), requested);
    filter.priceGradeId = parameter_.priceGradeId;
    filter.warehouseId = parameter_.warehouseId;
    // The local pointer keeps the repository alive through the wait, even if the bloc and its own
    // pointer are gone by then.
    const auto repository = repository_;
    ListResult result;
    // Without a repository the default result is returned: status failure, no rows and not
    // superseded, so the caller still shows the failure.
    if (!repository) co_return result;
    auto request = repository->crmAppGoodsPage(std::move(filter));
    const auto answer = co_await std::move(request);
    if (!alive) {
        // A closed bloc is reported as superseded, and no member is read on this path.
        result.superseded = true;
        co_return result;
    }
    ++settledLoads_;
    // Example: a refresh makes the number 5 and a further page is requested under 5; a search then
    // makes it 6, and both earlier answers are dropped here whenever they arrive.
    if (generation != generation_) {
        result.superseded = true;
        co_return result;
    }
    // the rows shown stay on a failure
    static_cast<GoodsPickerPage&>(result) = goodsPickerPage(
        answer, requested, state().pagingState.itemCount() > 0,
        [this](const SkuEntity& record) { return SpuItem::of(record, parameter_.rate, cart_); });
    // Moved only after a success, so a further page that failed is asked again under the same
    // number.
    if (result.success) page_ = result.nextPage;
    co_return result;
}

void GoodsOrdersBloc::merge(GoodsOrdersState& next, ListUpdateType type, const ListResult& result) const {
    next.dataStatus = result.dataStatus;
    if (result.success) goodsPickerAppend(next.pagingState, type, result);
}

QCoro::Task<> GoodsOrdersBloc::loadList(ListUpdateType type) {
    const auto alive = lifetime();
    // Only a refresh takes a new number. A further page joins the current one, so it does not
    // cancel the reload it continues but is dropped when a later reload starts.
    const uint64_t generation = type == ListUpdateType::refresh ? startReload() : generation_;
    auto loading = loadPage(type, generation);
    const ListResult result = co_await std::move(loading);
    if (!alive || result.superseded) co_return;
    // The state is read after the wait, so edits emitted while the request ran are kept.
    auto next = state();
    merge(next, type, result);
    emit(std::move(next));
}

QCoro::Task<> GoodsOrdersBloc::onInitial(const GoodsOrdersInitialEvent&) {
    const auto alive = lifetime();
    // The document's lines enter the cart before the first page is requested, because SpuItem::of
    // reads the row quantities from it.
    cart_.addSkuList(parameter_.skuList);
    auto loading = state();
    loading.pageLoading = true;
    emit(loading);
    if (!repository_) co_return;
    const auto repository = repository_;
    // The first load is numbered like a refresh, so a search or category choice made while it runs
    // supersedes it.
    const uint64_t generation = startReload();
    // both requests run at once
    auto treeRequest = repository->crmAppCategoryTree();
    auto pageLoad = loadPage(ListUpdateType::refresh, generation);
    const auto tree = co_await std::move(treeRequest);
    const ListResult result = co_await std::move(pageLoad);
    if (!alive) co_return;
    // Brings in the totals of the lines the picker was opened with. If a later reload took over,
    // null is passed below: the categories are still filled in, but the rows of that reload stay.
    auto next = withCart(state(), std::nullopt);
    goodsPickerShowFirstLoad(
        next, tree.isRight() && tree.right() ? *tree.right() : std::vector<BaseCategoryEntity>{},
        result.superseded ? nullptr : &result);
    emit(std::move(next));
}

QCoro::Task<> GoodsOrdersBloc::onUpdateQuantity(const GoodsOrdersUpdateQuantity& event) {
    // Copies, so that nothing after the wait depends on how long the event lives.
    const SpuItem row = event.spuItem;
    const core_module::QuantityElement wanted = event.quantity;
    if (wanted.value == row.quantity.value) co_return;
    // The cart is edited by the difference from the row's quantity. Going from 5 to 2 passes 3 to
    // updateSkuQuantity; going from 2 to 5 adds a line with quantity 3.
    if (row.quantity > wanted) {
        cart_.updateSkuQuantity(row.goodsId, row.quantity - wanted);
    } else {
        const auto alive = lifetime();
        // Adding needs the goods' details to build a line. The first increase of a goods asks the
        // server, and later ones are answered from goodsInfo_.
        auto loading = goodsInfo_.get(lifetime(), repository_, row.goodsId, parameter_.priceGradeId);
        const std::optional<GoodsInfoEntity> info = co_await std::move(loading);
        if (!alive) co_return;
        // The first sku stands for the goods, which fits the rule that this event is sent only for
        // single-specification rows. Without any sku no line is added.
        if (info && !info->skuData.empty()) {
            SkuItem line =
                SkuItem::fromSpuSku(parameter_.rate, info->skuData.front(), info->spuData.value_or(SpuData{}),
                                    row.stock, parameter_.warehouseName, parameter_.warehouseId,
                                    info->spuData ? info->spuData->saleTaxTypeData : std::nullopt);
            goodsOrdersDebug(QStringLiteral("skuItem.price:") + QString::fromStdString(line.price.price));
            line.quantity = wanted - row.quantity;
            cart_.addSkuList({line});
        }
    }
    // Also reached when no details came: the cart is then unchanged, and the row is set back to
    // the quantity the cart holds.
    emit(withCart(state(), row.goodsId));
}

void GoodsOrdersBloc::onAddSkuList(const GoodsOrdersAddSkuList& event) {
    cart_.addSkuList(event.skuList);
    // Only the rows of this goods are recounted, while the totals are taken from the whole cart.
    emit(withCart(state(), event.goodsId));
}

void GoodsOrdersBloc::onUpdateSkuList(const GoodsOrdersUpdateSkuList& event) {
    cart_.replaceAll(event.skuList);
    // A replacement can touch any goods, so no goods id is given and all loaded rows are
    // recounted.
    emit(withCart(state(), std::nullopt));
}

// Quantities are read again from the cart rather than adjusted, so calling this twice gives the
// same result. Before the first page is loaded only the totals change. spuItemLength counts cart
// lines, not goods: one goods with two lines counts 2.
GoodsOrdersState GoodsOrdersBloc::withCart(GoodsOrdersState next, std::optional<int64_t> goodsId) const {
    if (next.pagingState.pages)
        for (auto& page : *next.pagingState.pages)
            page = page.edited([&](std::vector<SpuItem>& rows) {
                for (auto& row : rows)
                    if (!goodsId || row.goodsId == *goodsId) row.quantity = cart_.quantityOf(row.goodsId);
            });
    next.spuItemLength = int64_t(cart_.skuList().size());
    next.skuItemLength = cart_.skuQuantity();
    next.totalPrice = cart_.totalPrice();
    return next;
}

}  // namespace erp_module
