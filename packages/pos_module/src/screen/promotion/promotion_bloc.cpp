/*
 * Holds which promotions and serial numbers are chosen for one cart line and answers events by
 * emitting a new state. The constructor queues the initial event, whose coroutine loads the
 * promotions, hydrates them and restores the line's current choice. The other handlers copy or
 * patch the current state and emit the result. The two static helpers keep no data, so the layouts
 * can ask for a gift refusal before they send a toggle.
 */
#include "pos_module/src/screen/promotion/promotion_bloc.h"

#include "core_base/src/di/di.h"
#include "core_module/src/ui/component/toast.h"
#include "data_module/src/domain/exception/pricing_failure.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/helper/utils/display_text.h"
#include "pos_module/src/repository/goods_repository.h"
#include "pos_module/src/screen/promotion/promotion_tax_contracts.h"

#include <algorithm>

namespace pos_module {

PromotionBloc::PromotionBloc(PromotionParameter parameter, Options options)
    : BaseBloc(PromotionState{}), parameter_(std::move(parameter)), options_(std::move(options)) {
    if (!options_.toast) options_.toast = [](const QString& text) { core_module::showToast(text); };
    repository_ = core_module::DI::tryGet<GoodsRepository>();
    // Falls back to a repository of its own when none is registered, so the handlers can use
    // repository_ without a null test.
    if (!repository_) repository_ = std::make_shared<GoodsRepository>();
    on<PromotionInitialEvent>(&PromotionBloc::initial);
    on<PromotionToggleSelectStatus>(&PromotionBloc::onToggleSelectStatus);
    on<PromotionSelectSerialEvent>(&PromotionBloc::onSelectSerial);
    on<PromotionRemoveSerialEvent>(&PromotionBloc::onRemoveSerial);
    // Queued after the registrations above, so the event finds its handler.
    add(PromotionInitialEvent{});
}

QCoro::Task<> PromotionBloc::initial(const PromotionInitialEvent&) {
    // The bloc may be destroyed while the coroutine is suspended. The repository and parameter are
    // therefore copied into locals, and alive is tested after each wait before a member is
    // touched.
    const auto alive = lifetime();
    const auto repository = repository_;
    const auto parameter = parameter_;
    auto loading =
        loadPromotionActions(repository, parameter.goodsId, parameter.skuId, parameter.unitId, false);
    auto actions = co_await std::move(loading);
    if (!alive) co_return;
    auto hydrating = hydrateStorePromotions(repository, std::move(actions));
    auto promotions = co_await std::move(hydrating);
    if (!alive) co_return;
    // A failed hydration ends loading with no promotions, which the layouts show as their empty
    // view.
    if (!promotions) {
        options_.toast(pos_module::PosTexts::current().tax_contract_sync_required());
        emit(PromotionState{.isLoading = false});
        co_return;
    }
    // the line's current promotion comes back chosen, with its items' serials
    PromotionState next{.isLoading = false, .promotions = std::move(*promotions)};
    for (const auto& current : parameter.promotions) {
        if (!current) continue;
        next.selectedPromotions.push_back(current->id);
        for (const auto& item : current->bundledItems)
            next.selectedSerials[item.id] = item.serial.value_or(std::vector<std::string>{});
    }
    emit(std::move(next));
}

// With a single choice, tapping 5 while 3 is chosen gives {5}, and tapping 5 again gives {}.
// Otherwise {3, 5} becomes {5} after tapping 3.
std::vector<int64_t> PromotionBloc::toggledSelection(const PromotionState& state, int64_t promotionId,
                                                     bool singleChoice) {
    const bool chosen = state.isSelected(promotionId);
    if (singleChoice) return chosen ? std::vector<int64_t>{} : std::vector<int64_t>{promotionId};
    auto selection = state.selectedPromotions;
    if (chosen)
        selection.erase(std::find(selection.begin(), selection.end(), promotionId));
    else
        selection.push_back(promotionId);
    return selection;
}

std::optional<QString> PromotionBloc::giftRefusal(const PromotionParameter& parameter,
                                                  const data_module::PromotionAction& promotion) {
    // The kind is tested before the cast below relies on it.
    if (!parameter.isSerial || promotion.kind() != data_module::PromotionKind::gift) return std::nullopt;
    const auto qty = static_cast<const data_module::PromotionGift&>(promotion).qty;
    // A gift quantity of 2 refuses a line of 1, while a line of exactly 2 passes.
    if (!(parameter.quantity < qty)) return std::nullopt;
    return formatWithArgs(pos_module::PosTexts::current().hint_no_condition_gift_quantity(),
                          {QString::fromStdString(promotion.name), QString::number(qty)});
}

void PromotionBloc::onToggleSelectStatus(const PromotionToggleSelectStatus& event) {
    if (!event.promotion) return;
    emitWith(&PromotionState::selectedPromotions,
             toggledSelection(state(), event.promotion->id, parameter_.isSerial));
}

void PromotionBloc::onSelectSerial(const PromotionSelectSerialEvent& event) {
    auto next = state();
    next.selectedSerials[event.item.id] = event.serials;
    emit(std::move(next));
}

// Removes the first match only; an unknown serial leaves the list as it was, and the state is
// still emitted.
void PromotionBloc::onRemoveSerial(const PromotionRemoveSerialEvent& event) {
    auto next = state();
    auto& serials = next.selectedSerials[event.itemId];
    const auto found = std::find(serials.begin(), serials.end(), event.serial);
    if (found != serials.end()) serials.erase(found);
    emit(std::move(next));
}

}  // namespace pos_module
