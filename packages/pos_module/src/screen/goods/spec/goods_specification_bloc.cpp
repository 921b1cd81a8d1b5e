/*
 * Holds the choice for one goods and answers the layouts' events with new states. Loading comes
 * first: the goods fills aggregate_, a ready state is emitted, and only then is the stock asked
 * for. Later events change aggregate_ and copy its results into the next state, except for the
 * pre-sale ticks, which live in the state alone. Handlers that wait for the repository check a
 * shared alive flag when they resume, before they use the bloc. Confirming collects the lines,
 * checks for zero prices and passes the lines to the callback.
 */
#include "pos_module/src/screen/goods/spec/goods_specification_bloc.h"

#include "core_base/src/di/di.h"
#include "core_base/src/helper/string_ext.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "data_module/src/domain/policy/goods_item_either.h"
#include "data_module/src/entity/goods_entity.h"
#include "data_module/src/entity/stock_entity.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/api/vo/goods_stock_vo.h"
#include "pos_module/src/manager/cart_data_manager.h"
#include "pos_module/src/manager/goods_retail_price_memory_cache.h"
#include "pos_module/src/repository/goods_repository.h"
#include "pos_module/src/repository/pos_session_ids.h"
#include "pos_module/src/screen/goods/spec/goods_specification_failure_text.h"

#include <QStringList>

#include <charconv>

namespace pos_module {

namespace {

using core_module::DI;

// Counts a handler as under way until it ends, however it ends.
class GoodsSpecInFlight {
public:
    explicit GoodsSpecInFlight(std::shared_ptr<int> count) : count_(std::move(count)) { ++*count_; }
    ~GoodsSpecInFlight() { --*count_; }
    GoodsSpecInFlight(const GoodsSpecInFlight&) = delete;
    GoodsSpecInFlight& operator=(const GoodsSpecInFlight&) = delete;

private:
    // Shared with the bloc, so a handler that ends after the bloc is gone can still count down.
    std::shared_ptr<int> count_;
};

// Cached retail prices win over the stored ones.
void specApplyCachedPrices(data_module::GoodsEntity& goods) {
    const auto cache = DI::tryGet<GoodsRetailPriceMemoryCache>();
    // Without a cache, or without the goods id that its prices are looked up by, the stored prices
    // stay.
    if (!cache || !goods.skuData || !goods.spuData || !goods.spuData->goodsId) return;
    for (auto& sku : *goods.skuData) {
        if (!sku.id) continue;
        if (auto price = cache->retailPrice(*goods.spuData->goodsId, *sku.id)) sku.retailPrice = *price;
    }
}

// The serial lines of the current cart for this goods.
std::vector<data_module::SkuItem> specCartSerialLines(int64_t goodsId) {
    std::vector<data_module::SkuItem> lines;
    const auto carts = DI::tryGet<CartDataManager>();
    if (!carts) return lines;
    for (const auto& line : carts->currentCart().items)
        if (line.goodsId == goodsId && line.isSerial && !line.serials.empty()) lines.push_back(line);
    return lines;
}

std::vector<PresaleItem> specPresaleItems(const data_module::GoodsEntity& goods) {
    std::vector<PresaleItem> items;
    // Pre-sale lines are offered for serial-tracked goods only; others get an empty list, and the
    // layout then leaves the section out.
    if (!goods.spuData || !goods.spuData->isSerial() || !goods.skuData) return items;
    for (const auto& sku : *goods.skuData) {
        if (!sku.isPresale) continue;
        const auto line = data_module::GoodsItemEither::fromSkuData(goods, sku);
        // A SKU that cannot be made into a line is left out and the others still show. Each line
        // starts unticked.
        if (line.isLeft()) continue;
        items.emplace_back(false, line.right().copyWith({.isTriggerPresale = true}));
    }
    return items;
}

std::vector<std::string> specSerialsOf(const std::vector<data_module::SkuItem>& lines) {
    std::vector<std::string> serials;
    // Joins the serials in line order: lines with A1, A2 and B1 give A1, A2, B1.
    for (const auto& line : lines) serials.insert(serials.end(), line.serials.begin(), line.serials.end());
    return serials;
}

// An unreadable price counts as 0.
bool specPriceIsZero(const std::string& text) {
    double value = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    // The whole text has to be a number: "12.50" reads as 12.5 and passes, while "0.00", "" and
    // "3.5x" all count as zero, the last because reading stops before the end.
    return error != std::errc() || ptr != end || value == 0;
}

}  // namespace

GoodsSpecificationBloc::GoodsSpecificationBloc(int64_t goodsId)
    : BaseBloc(GoodsSpecificationLoading{}), goodsId_(goodsId), repository_(DI::tryGet<GoodsRepository>()) {
    // Gives the handlers a repository even when none is registered, so they call it without a
    // test.
    if (!repository_) repository_ = std::make_shared<GoodsRepository>();
    on<GoodsSpecificationLoad>(&GoodsSpecificationBloc::onLoadData);
    on<GoodsSpecificationQueryStock>(&GoodsSpecificationBloc::onLoadStock);
    on<GoodsSpecificationUnit>(&GoodsSpecificationBloc::onSelectUnit);
    on<GoodsSpecificationAttribute>(&GoodsSpecificationBloc::onSelectAttribute);
    on<GoodsSpecificationQuantityEvent>(&GoodsSpecificationBloc::onUpdateQuantity);
    on<GoodsSpecificationSerials>(&GoodsSpecificationBloc::onUpdateSerials);
    on<GoodsSpecificationDeleteSerial>(&GoodsSpecificationBloc::onDeleteSerial);
    on<GoodsSpecificationTogglePresaleItem>(&GoodsSpecificationBloc::onTogglePresaleItem);
    on<GoodsSpecificationConfirmEvent>(&GoodsSpecificationBloc::onConfirm);
    // Captures the flag and not the bloc, so the callback does not depend on the bloc's other
    // members.
    disposeBag().add([alive = alive_] { *alive = false; });
    // Must come after the registrations above, as this event needs its handler.
    add(GoodsSpecificationLoad{});
}

GoodsSpecificationBloc::~GoodsSpecificationBloc() {
    *alive_ = false;
}

const GoodsSpecificationDataSource* GoodsSpecificationBloc::dataSource() const {
    return std::get_if<GoodsSpecificationDataSource>(&state());
}

QCoro::Task<> GoodsSpecificationBloc::onLoadData(const GoodsSpecificationLoad&) {
    const GoodsSpecInFlight inFlight(inFlight_);
    const auto alive = alive_;
    auto request = repository_->queryGoodsById(goodsId_, sessionStoreId());
    auto goods = co_await std::move(request);
    // Checked before anything else after the wait, because repository_, aggregate_ and emit all
    // belong to a bloc that may be gone.
    if (!*alive) co_return;
    if (!goods) {
        emit(GoodsSpecificationError{});
        co_return;
    }
    // Has to come before loadData, which takes the prices into the aggregate.
    specApplyCachedPrices(*goods);
    aggregate_ = data_module::GoodsSpecAggregate();
    aggregate_.loadData(*goods);
    // Serials already in the cart for this goods start out as chosen. They are set after loadData,
    // on the fresh aggregate.
    aggregate_.setSerialItems(specCartSerialLines(goodsId_));
    GoodsSpecificationDataSource ready;
    ready.info = aggregate_.specInfo();
    ready.units = aggregate_.units();
    ready.groupAttributes = aggregate_.groupAttributes();
    ready.preSaleItems = specPresaleItems(*goods);
    ready.isEffective = aggregate_.selectedSku().has_value();
    ready.isSerial = aggregate_.isSerial();
    ready.isMadeToOrder = aggregate_.isMadeToOrder();
    ready.serials = aggregate_.serialNumbers();
    emit(std::move(ready));
    // Asked for only now, since onLoadStock drops its answer when there is no ready state. The
    // goods can be shown meanwhile, with the stock not yet set.
    add(GoodsSpecificationQueryStock{});
}

QCoro::Task<> GoodsSpecificationBloc::onLoadStock(const GoodsSpecificationQueryStock&) {
    const GoodsSpecInFlight inFlight(inFlight_);
    const auto alive = alive_;
    GoodsStockVo query;
    query.goodsId = goodsId_;
    query.showAllWarehouse = false;
    auto request = repository_->fetchGoodsStock(query);
    const auto answer = co_await std::move(request);
    // A failed stock query leaves the page as it is, without an error state.
    if (!*alive || answer.isLeft() || !dataSource()) co_return;
    aggregate_.loadStock(answer.right());
    // the choice may have moved on while the answer was on its way
    emit(dataSource()->copyWith({.stock = aggregate_.stockQuantity()}));
}

void GoodsSpecificationBloc::emitChoice() {
    // Needs a ready state, which the callers check first. Price, units, attributes and stock are
    // all read again, since one new choice can change each of them; quantity, serials and pre-sale
    // ticks carry over.
    emit(dataSource()->copyWith({.info = aggregate_.specInfo(),
                                 .units = aggregate_.units(),
                                 .groupAttributes = aggregate_.groupAttributes(),
                                 .isEffective = aggregate_.selectedSku().has_value(),
                                 .isMadeToOrder = aggregate_.isMadeToOrder(),
                                 .stock = aggregate_.stockQuantity()}));
}

void GoodsSpecificationBloc::onSelectUnit(const GoodsSpecificationUnit& event) {
    if (!dataSource()) return;
    aggregate_.selectUnit(event.unit.id);
    emitChoice();
}

void GoodsSpecificationBloc::onSelectAttribute(const GoodsSpecificationAttribute& event) {
    if (!dataSource()) return;
    aggregate_.selectAttribute(event.attribute);
    emitChoice();
}

void GoodsSpecificationBloc::onUpdateQuantity(const GoodsSpecificationQuantityEvent& event) {
    if (!dataSource()) return;
    const auto one = core_module::QuantityElement::from(1);
    // A missing, zero or negative quantity becomes 1, so 0 and -2 both give 1 while 3 stays 3. The
    // aggregate and the state get the same value.
    const auto quantity = event.quantity && *event.quantity > 0 ? *event.quantity : one;
    aggregate_.setQuantity(quantity);
    emit(dataSource()->copyWith({.quantity = quantity}));
}

void GoodsSpecificationBloc::onUpdateSerials(const GoodsSpecificationSerials& event) {
    if (!dataSource()) return;
    aggregate_.setSerialItems(event.lines);
    // Read back from the aggregate and not from the event, so the state shows what confirm will
    // work with.
    emit(dataSource()->copyWith({.serials = specSerialsOf(aggregate_.serialItems())}));
}

void GoodsSpecificationBloc::onDeleteSerial(const GoodsSpecificationDeleteSerial& event) {
    if (!dataSource()) return;
    aggregate_.deleteSerial(event.serial);
    emit(dataSource()->copyWith({.serials = specSerialsOf(aggregate_.serialItems())}));
}

void GoodsSpecificationBloc::onTogglePresaleItem(const GoodsSpecificationTogglePresaleItem& event) {
    const auto* current = dataSource();
    if (!current) return;
    // The state is not changed in place: a copy of the list is toggled and goes out in a new
    // state.
    auto items = current->preSaleItems;
    for (auto& item : items)
        if (item.second.skuId == event.skuId) item.first = !item.first;
    emit(current->copyWith({.preSaleItems = std::move(items)}));
}

QCoro::Task<> GoodsSpecificationBloc::onConfirm(const GoodsSpecificationConfirmEvent&) {
    const GoodsSpecInFlight inFlight(inFlight_);
    const auto* current = dataSource();
    if (!current) co_return;
    std::vector<data_module::SkuItem> lines;
    for (const auto& [selected, line] : current->preSaleItems)
        if (selected) lines.push_back(line.copyWith({.quantity = core_module::QuantityElement::from(1)}));
    if (lines.empty()) {
        auto confirmed = aggregate_.confirm();
        if (confirmed.isLeft()) {
            // The page stays open with its choice unchanged, so the cashier can correct it and
            // confirm again.
            core_module::ToastUtils::showMsg(goodsSpecificationFailureText(confirmed.left()));
            co_return;
        }
        lines = std::move(confirmed.right());
    }
    QStringList zeroPriced;
    for (const auto& line : lines)
        if (specPriceIsZero(line.originPrice))
            zeroPriced << core_module::StringExt::format(
                pos_module::PosTexts::current().product_price_zero_not_for_sale(),
                QString::fromStdString(line.name));
    // The repository is asked only if some line has a zero price; otherwise confirming goes on
    // without a wait. If such sales are not allowed, one message names all the lines concerned and
    // none is passed on, not even the priced ones.
    if (!zeroPriced.isEmpty()) {
        const auto alive = alive_;
        auto request = repository_->isZeroPriceSaleAllowed(sessionCompanyId());
        const bool allowed = co_await std::move(request);
        if (!*alive) co_return;
        if (!allowed) {
            core_module::ToastUtils::showMsg(zeroPriced.join(QLatin1Char('\n')));
            co_return;
        }
    }
    if (onConfirmed_) onConfirmed_(std::move(lines));
}

}  // namespace pos_module
