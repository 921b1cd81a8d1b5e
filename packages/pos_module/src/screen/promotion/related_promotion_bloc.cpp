/*
 * Runs the related-promotion dialog from loading the offers to answering the line to add. Starting
 * loads the promotions, keeps bundles and add-ons, hydrates their tax data and drops those whose
 * main product cannot be built locally. Selecting only records an id; confirming rebuilds the line
 * from the local goods, attaches the promotion and asks for a serial number where needed. Both
 * coroutines copy what they need before they suspend and check the lifetime token after each
 * await, before touching the bloc again.
 */
#include "pos_module/src/screen/promotion/related_promotion_bloc.h"

#include "core_base/src/bloc/state_text.h"
#include "core_base/src/di/di.h"
#include "core_module/src/ui/component/toast.h"
#include "data_module/src/domain/exception/pricing_failure.h"
#include "data_module/src/domain/policy/goods_item_either.h"
#include "data_module/src/entity/goods_entity.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/repository/goods_repository.h"
#include "pos_module/src/repository/pos_session_ids.h"
#include "pos_module/src/screen/promotion/promotion_tax_contracts.h"
#include "pos_module/src/screen/serial_selector/serial_selector_page.h"
#include "pos_module/src/screen/serial_selector/serial_selector_query.h"

namespace pos_module {
namespace {

// The line of the goods' SKU row with that store SKU id; none when the goods, the row or its line is missing.
std::optional<data_module::SkuItem> relatedPromotionLine(const std::optional<data_module::GoodsEntity>& goods,
                                                         int64_t storeSkuId) {
    if (!goods || !goods->skuData) return std::nullopt;
    for (const auto& sku : *goods->skuData) {
        // The match is on the row's own id, not its skuId. The first such row decides: if it does
        // not convert, no other row is tried.
        if (sku.id != storeSkuId) continue;
        auto built = data_module::GoodsItemEither::fromSkuData(*goods, sku);
        if (built.isRight()) return built.right();
        return std::nullopt;
    }
    return std::nullopt;
}

// The repository pointer comes by value so that the coroutine keeps it alive during the read.
QCoro::Task<std::optional<data_module::SkuItem>> relatedPromotionBuild(
    std::shared_ptr<GoodsRepository> repository, int64_t goodsId, int64_t storeSkuId) {
    auto reading = repository->queryGoodsById(goodsId, sessionStoreId());
    const auto goods = co_await std::move(reading);
    co_return relatedPromotionLine(goods, storeSkuId);
}

}  // namespace

QString RelatedPromotionSelectPromotion::toString() const {
    return QStringLiteral("RelatedPromotionEvent.selectPromotion(promotionId: %1)")
        .arg(promotionId ? QString::number(*promotionId) : QStringLiteral("null"));
}

QString RelatedPromotionState::toString() const {
    // an offer by its kind
    return core_module::stateText(
        *this,
        core_module::StateWords{[](const std::shared_ptr<const data_module::PromotionAction>& promotion) {
            // onStarted lets only bundles and add-ons into the list, so whatever is not a bundle
            // is printed as an add-on.
            return promotion && promotion->kind() == data_module::PromotionKind::bundle
                       ? QStringLiteral("Instance of 'PromotionBundle'")
                       : QStringLiteral("Instance of 'PromotionAddOn'");
        }});
}

// Missing options are filled in first and the handlers registered next, because the last step adds
// the started event that uses them.
RelatedPromotionBloc::RelatedPromotionBloc(RelatedPromotionParameter parameter, Options options)
    : BaseBloc(RelatedPromotionState{}), parameter_(std::move(parameter)), options_(std::move(options)) {
    if (!options_.toast) options_.toast = [](const QString& text) { core_module::showToast(text); };
    if (!options_.pickSerials) options_.pickSerials = &showSerialSelectorPage;
    repository_ = core_module::DI::tryGet<GoodsRepository>();
    if (!repository_) repository_ = std::make_shared<GoodsRepository>();
    on<RelatedPromotionStarted>(&RelatedPromotionBloc::onStarted);
    on<RelatedPromotionSelectPromotion>(&RelatedPromotionBloc::onSelectPromotion);
    on<RelatedPromotionFinished>(&RelatedPromotionBloc::onFinished);
    add(RelatedPromotionStarted{});
}

QCoro::Task<> RelatedPromotionBloc::onStarted(const RelatedPromotionStarted&) {
    const auto alive = lifetime();
    const auto repository = repository_;
    const auto item = parameter_.skuItem;
    // The loading state carries over the current offers and choice, so they do not vanish while
    // the request runs.
    emit(RelatedPromotionState{
        .isLoading = true, .promotions = state().promotions, .promotionId = state().promotionId});
    auto loading = loadPromotionActions(repository, item.goodsId, item.skuId, item.unitId, true);
    auto actions = co_await std::move(loading);
    if (!alive) co_return;
    // Other kinds are removed before the hydration, so a tax mismatch in a promotion that would
    // not be shown cannot block the whole dialog.
    std::vector<std::shared_ptr<data_module::PromotionAction>> offered;
    for (auto& action : actions) {
        const auto kind = action->kind();
        if (kind == data_module::PromotionKind::bundle || kind == data_module::PromotionKind::addOn)
            offered.push_back(std::move(action));
    }
    auto hydrating = hydrateStorePromotions(repository, std::move(offered));
    const auto hydrated = co_await std::move(hydrating);
    if (!alive) co_return;
    if (!hydrated) {
        options_.toast(pos_module::PosTexts::current().tax_contract_sync_required());
        // The default state has no offers, no choice and isLoading false, which ends the loading
        // and leaves the regular price as the way to go on.
        emit(RelatedPromotionState{});
        co_return;
    }
    // only what the local goods data can sell as the main product is offered
    PromotionList kept;
    // The goods are read one promotion at a time, which keeps the order of the offers. The built
    // line serves only as a test here; onFinished builds it again.
    for (const auto& promotion : *hydrated) {
        auto building = relatedPromotionBuild(repository, promotion->goodsId, promotion->storeSkuId);
        const auto line = co_await std::move(building);
        if (!alive) co_return;
        if (line) kept.push_back(promotion);
    }
    // promotionId is left out, so a choice made during the loading falls back to the regular
    // price.
    emit(RelatedPromotionState{.isLoading = false, .promotions = std::move(kept)});
}

// The id is stored unchecked. One that matches no offer is caught in onFinished, which then does
// nothing.
void RelatedPromotionBloc::onSelectPromotion(const RelatedPromotionSelectPromotion& event) {
    emitWith(&RelatedPromotionState::promotionId, event.promotionId);
}

QCoro::Task<> RelatedPromotionBloc::onFinished(const RelatedPromotionFinished&) {
    const auto alive = lifetime();
    const auto repository = repository_;
    const auto item = parameter_.skuItem;
    const auto chosenId = state().promotionId;
    if (!chosenId) {
        auto building = relatedPromotionBuild(repository, item.goodsId, item.id);
        const auto line = co_await std::move(building);
        if (!alive) co_return;
        // At the regular price the line is rebuilt from the local goods where possible; otherwise
        // the tapped item itself is the answer, so this path does not fail for lack of goods data.
        finish(line.value_or(item));
        co_return;
    }
    // The shared pointer is copied out of the state, so the promotion stays valid even if a new
    // state replaces the list during the awaits below.
    std::shared_ptr<const data_module::PromotionAction> promotion;
    for (const auto& offered : state().promotions)
        if (offered->id == *chosenId) {
            promotion = offered;
            break;
        }
    if (!promotion) co_return;
    auto building = relatedPromotionBuild(repository, promotion->goodsId, promotion->storeSkuId);
    const auto built = co_await std::move(building);
    if (!alive) co_return;
    if (!built) {
        options_.toast(pos_module::PosTexts::current().select_product());
        co_return;
    }
    // Kept as a separate override because it is applied twice: to the line built here and to the
    // one the serial selector returns.
    data_module::SkuItemOverrides withPromotion;
    withPromotion.promotion = promotion;
    const auto line = built->copyWith(withPromotion);
    // A line without serial numbers is complete at this point. A serial one goes through the
    // selector first, since its serial number has to be chosen.
    if (!line.isSerial) {
        finish(line);
        co_return;
    }
    auto query = std::make_shared<SerialSelectorQuerySku>();
    query->skuId = line.skuId;
    query->goodsId = line.goodsId;
    query->preselectCartSerials = true;
    query->requireOnSale = true;
    std::shared_ptr<const SerialSelectorQuery> asked = query;
    // Copied out of the options, so that the function object outlives the bloc if the dialog goes
    // away while the picker is open.
    const auto picker = options_.pickSerials;
    auto picking = picker(asked);
    const auto picked = co_await std::move(picking);
    // Leaving the selector without a pick keeps the dialog open with its choice intact, and the
    // user can confirm again. Of several picked lines only the first is used.
    if (!alive || !picked || picked->empty()) co_return;
    finish(picked->front().copyWith(withPromotion));
}

void RelatedPromotionBloc::finish(data_module::SkuItem line) {
    // Confirming twice can leave two onFinished runs waiting at the same time; only the first to
    // arrive here answers. The flag is set before the callback so that a nested call is stopped as
    // well. It is set even without a callback, so setOnFinished must come before the first
    // confirmation.
    if (finished_) return;
    finished_ = true;
    if (onFinished_) onFinished_(std::move(line));
}

}  // namespace pos_module
