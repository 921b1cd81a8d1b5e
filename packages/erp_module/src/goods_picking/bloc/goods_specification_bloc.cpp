/*
 * Drives the specification sheet of one goods: it loads the details, builds a GoodsSpecAggregate
 * from them and publishes data states copied out of that aggregate. Edits go to the aggregate
 * first, and the changed parts are then copied into a new state through publish. Tax is the
 * exception: its selection lives in the state alone and reaches the lines only in
 * goodsSpecificationConfirmedLines. Edits have an effect only while shown() answers a state, that
 * is after a successful load.
 */
#include "erp_module/src/goods_picking/bloc/goods_specification_bloc.h"

#include "core_base/src/di/di.h"
#include "erp_module/src/entity/goods_info_entity.h"
#include "erp_module/src/entity/tax_type_entity.h"
#include "erp_module/src/http/erp_goods_api.h"
#include "zq_http_kit/src/api_service.h"

#include <utility>

namespace erp_module {

namespace {

// The first of: the edited line's saved snapshot, its selection, the goods' selection, the
// selection made from the tax type (the line's, else the goods').
std::optional<SaleTaxSelection> goodsSpecificationInitialTax(const GoodsInfoEntity& goods,
                                                             const std::optional<SkuItem>& edited) {
    // The goods must have spuData; loadData turns an answer without it into an error before
    // calling this.
    const SpuData& spu = *goods.spuData;
    if (edited && edited->taxSnapshot) return edited->taxSnapshot->toSelection();
    if (edited && edited->saleTaxSelection) return edited->saleTaxSelection;
    if (spu.saleTaxSelectionData) return spu.saleTaxSelectionData;
    // Type and rate fall back separately: an edited line with a tax type but an empty rate keeps
    // its type and takes the goods' rate.
    const std::optional<TaxTypeEntity> taxType =
        edited && edited->taxType ? edited->taxType : spu.saleTaxTypeData;
    const std::string rate = edited && !edited->taxRate.empty() ? edited->taxRate : spu.saleTaxRate;
    return SaleTaxSelection::fromTaxType(taxType, rate);
}

}  // namespace

// publish drops a state that equals the current one, so a field left out of this comparison would
// not reach the listeners when it alone changes.
bool GoodsSpecificationDataSource::operator==(const GoodsSpecificationDataSource& other) const {
    return infoData == other.infoData && units == other.units && unit == other.unit &&
           warehouseName == other.warehouseName && panel == other.panel && totalPrice == other.totalPrice &&
           skuItemLength == other.skuItemLength && skuQuantity == other.skuQuantity &&
           taxRate == other.taxRate && note == other.note && saleTaxSelection == other.saleTaxSelection;
}

// The selection's rate wins when it has one: a selection with "9" over a state rate of "13" gives
// "9". With no selection, or an empty rate in it, the state's rate is used.
std::string goodsSpecificationTaxRate(const GoodsSpecificationDataSource& state) {
    const std::optional<SaleTaxSelection>& selection = state.saleTaxSelection;
    return selection && !selection->aggregateRate().empty() ? selection->aggregateRate() : state.taxRate;
}

std::vector<SkuItem> goodsSpecificationConfirmedLines(const GoodsSpecificationDataSource& state,
                                                      const GoodsSpecAggregate& aggregate,
                                                      const std::string& note) {
    const std::optional<SaleTaxSelection>& selection = state.saleTaxSelection;
    const std::string rate = goodsSpecificationTaxRate(state);
    std::optional<TaxTypeEntity> taxType;
    // Only a single rate can be written as a tax type. For other kinds of selection taxType stays
    // empty, and the lines carry the selection alone.
    if (selection && selection->selectionType() == SaleTaxSelectionType::singleRate) {
        TaxTypeEntity made;
        made.id = selection->selectionId() ? std::to_string(*selection->selectionId()) : std::string();
        made.taxName = selection->selectionName();
        made.taxRate = selection->aggregateRate();
        made.emptyRateFlag = 0;
        taxType = std::move(made);
    }
    // A local list: the rate, note and tax are written into these lines, and the aggregate keeps
    // its own unchanged.
    std::vector<SkuItem> lines = aggregate.filterSkus();
    for (auto& line : lines) {
        line.taxRate = rate;
        line.note = note;
        line.taxType = taxType;  // none clears the line's own
        line.saleTaxSelection = selection;
    }
    return lines;
}

GoodsSpecificationBloc::GoodsSpecificationBloc(GoodsSpecificationParameter parameter)
    : BaseBloc(GoodsSpecificationLoading{}), parameter_(std::move(parameter)) {
    on<GoodsSpecificationLoad>(&GoodsSpecificationBloc::loadData);
    on<GoodsSpecificationWarehouse>(&GoodsSpecificationBloc::onSelectWarehouse);
    on<GoodsSpecificationUnit>(&GoodsSpecificationBloc::onSelectUnit);
    on<GoodsSpecUpdateQuantity>(&GoodsSpecificationBloc::updateSkuQuantity);
    on<GoodsSpecPatchUpdateQuantity>(&GoodsSpecificationBloc::updateAllQuantity);
    on<GoodsSpecPatchUpdatePrice>(&GoodsSpecificationBloc::updateAllPrice);
    on<GoodsSpecSkuUpdatePriceDiscount>(&GoodsSpecificationBloc::updateSkuPriceAndDiscount);
    on<GoodsSpecificationTaxType>(&GoodsSpecificationBloc::onSelectTaxType);
}

GoodsSpecificationBloc::~GoodsSpecificationBloc() {
    if (!isClosed()) close();
}

void GoodsSpecificationBloc::publish(GoodsSpecificationState next) {
    if (next == state()) return;  // the first state too: the initial loading is not sent again
    emit(std::move(next));
}

// Both conditions are needed. While a reload runs, or after one failed to get an answer, the
// earlier aggregate can still exist although the state shows no data; the answer is then null and
// edits are ignored. The pointer leads into the current state, so callers copy from it before
// publishing.
const GoodsSpecificationDataSource* GoodsSpecificationBloc::shown() const {
    if (!aggregate_) return nullptr;
    return std::get_if<GoodsSpecificationDataSource>(&state());
}

// Call only after shown() answered non-null, as its result is dereferenced here. Fields other than
// the four read from the aggregate keep their shown values.
GoodsSpecificationDataSource GoodsSpecificationBloc::withTotals() const {
    GoodsSpecificationDataSource next = *shown();
    next.panel = aggregate_->panel();
    next.totalPrice = aggregate_->totalPrice();
    next.skuItemLength = aggregate_->skuItemLength();
    next.skuQuantity = aggregate_->skuQuantity();
    return next;
}

QCoro::Task<> GoodsSpecificationBloc::loadData(const GoodsSpecificationLoad&) {
    // With two loads started, the first holds 1 and the second 2; the answer to the first finds
    // loadGeneration_ at 2 and is dropped, even if it arrives last.
    const uint64_t generation = ++loadGeneration_;
    const auto alive = lifetime();
    publish(GoodsSpecificationLoading{});
    const auto api = core_module::DI::tryGet<zq_http_kit::ApiService>();
    if (!api) {
        publish(GoodsSpecificationError{});
        co_return;
    }
    const int64_t goodsId = parameter_.goodsId;
    const std::optional<int64_t> priceGradeId = parameter_.priceGradeId;
    auto request = crmAppGoodsInfoV2(*api, goodsId, priceGradeId);
    const auto answer = co_await std::move(request);
    if (!alive || generation != loadGeneration_) co_return;  // closed, or a newer load owns the state
    // spuData is required here because the note and the initial tax below dereference it.
    if (answer.isLeft() || !answer.right() || !answer.right()->spuData) {
        publish(GoodsSpecificationError{});
        co_return;
    }
    const GoodsInfoEntity& goods = *answer.right();
    auto built = GoodsSpecAggregate::fromGoodsInfo(goods, parameter_.exchangeRate, parameter_.skuItem,
                                                   parameter_.warehouseId, parameter_.warehouseName);
    if (built.isLeft()) {  // no units, or no row of the unit it opens in: nothing to show
        aggregate_.reset();
        publish(GoodsSpecificationError{});
        co_return;
    }
    // Set before the data state is published, so a listener that reacts with an edit finds the
    // aggregate in place.
    aggregate_.emplace(std::move(built).right());
    GoodsSpecificationDataSource data;
    data.infoData = aggregate_->infoData();
    data.units = aggregate_->units();
    data.unit = aggregate_->unit();
    data.warehouseName = aggregate_->warehouseName();
    data.panel = aggregate_->panel();
    data.totalPrice = aggregate_->totalPrice();
    data.skuItemLength = aggregate_->skuItemLength();
    data.skuQuantity = aggregate_->skuQuantity();
    // Empty for a new line; goodsSpecificationTaxRate falls back to it only when the selection
    // brings no rate.
    data.taxRate = parameter_.skuItem ? parameter_.skuItem->taxRate : std::string();
    data.note = goods.spuData->note;
    data.saleTaxSelection = goodsSpecificationInitialTax(goods, parameter_.skuItem);
    publish(GoodsSpecificationState(std::move(data)));
}

void GoodsSpecificationBloc::onSelectWarehouse(const GoodsSpecificationWarehouse& event) {
    // A warehouse without an id cannot be selected and is ignored; one without a name is taken
    // with an empty name.
    if (!shown() || !event.warehouse.id) return;
    aggregate_->selectWarehouse(*event.warehouse.id, event.warehouse.name.value_or(std::string()));
    GoodsSpecificationDataSource next = *shown();
    next.panel = aggregate_->panel();
    next.infoData = aggregate_->infoData();
    next.warehouseName = aggregate_->warehouseName();
    publish(std::move(next));
}

void GoodsSpecificationBloc::onSelectUnit(const GoodsSpecificationUnit& event) {
    if (!shown()) return;
    // The aggregate must switch first, since withTotals reads the panel and totals of whichever
    // unit it is in.
    aggregate_->selectUnit(event.unit);
    GoodsSpecificationDataSource next = withTotals();
    next.infoData = aggregate_->infoData();
    next.unit = aggregate_->unit();
    publish(std::move(next));
}

void GoodsSpecificationBloc::updateSkuQuantity(const GoodsSpecUpdateQuantity& event) {
    if (!shown()) return;
    aggregate_->updateSkuQuantity(event.skuItem, event.quantity);
    // An edit that leaves the aggregate's figures as they were produces an equal state, which
    // publish does not send. The three handlers below work the same way.
    publish(withTotals());
}

void GoodsSpecificationBloc::updateAllQuantity(const GoodsSpecPatchUpdateQuantity& event) {
    if (!shown()) return;
    aggregate_->updateAllQuantity(event.quantity);
    publish(withTotals());
}

void GoodsSpecificationBloc::updateAllPrice(const GoodsSpecPatchUpdatePrice& event) {
    if (!shown()) return;
    aggregate_->updateAllPrice(event.price);
    publish(withTotals());
}

void GoodsSpecificationBloc::updateSkuPriceAndDiscount(const GoodsSpecSkuUpdatePriceDiscount& event) {
    if (!shown()) return;
    aggregate_->updateSkuPriceAndDiscount(event.skuItem, event.price);
    publish(withTotals());
}

void GoodsSpecificationBloc::onSelectTaxType(const GoodsSpecificationTaxType& event) {
    if (!shown()) return;
    GoodsSpecificationDataSource next = *shown();
    // Both fields are replaced together. Were the old rate kept, choosing a selection with an
    // empty rate would make goodsSpecificationTaxRate fall back to the rate of the previous
    // choice.
    next.taxRate = event.selection.aggregateRate();
    next.saleTaxSelection = event.selection;
    publish(std::move(next));
}

}  // namespace erp_module
