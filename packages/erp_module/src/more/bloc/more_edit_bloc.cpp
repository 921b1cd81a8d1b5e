/*
 * Edits which modules fill the middle tabs. Init loads the stored layout into the state, and drops
 * then go through two pure functions that return either the new slots or nothing; a refused drop
 * emits no state. The changes stay in the state until save passes them to the repository.
 */
#include "erp_module/src/more/bloc/more_edit_bloc.h"

#include "core_base/src/bloc/state_text.h"

#include <algorithm>

namespace erp_module {

QString MoreEditState::toString() const {
    return core_module::stateText(*this, core_module::StateWords{[](MoreItem item) {
        return QString::fromLatin1(moreItemConfig(item).name);
    }});
}

QString moreEditEventText(const MoreEditEvent& event) {
    if (std::holds_alternative<MoreEditInitEvent>(event)) return QStringLiteral("MoreEditEvent.init()");
    if (const auto* replace = std::get_if<MoreEditReplaceByPoolEvent>(&event))
        return QStringLiteral("MoreEditEvent.replaceByPool(item: %1, slotIndex: %2)")
            .arg(QString::fromLatin1(moreItemConfig(replace->item).name))
            .arg(replace->slotIndex);
    // The last alternative left; a further event type needs its own branch above, or std::get
    // throws here.
    const auto& swap = std::get<MoreEditSwapEvent>(event);
    return QStringLiteral("MoreEditEvent.swap(from: %1, to: %2)").arg(swap.from).arg(swap.to);
}

std::optional<std::vector<MoreItem>> moreEditReplacedByPool(std::vector<MoreItem> tabs, MoreItem item,
                                                            int slotIndex) {
    // A module may fill only one slot, so a drop of one already present is refused, even onto its
    // own slot.
    if (std::find(tabs.begin(), tabs.end(), item) != tabs.end()) return std::nullopt;
    const int filled = static_cast<int>(tabs.size());
    // With two slots filled, index 1 replaces the second module, while index 2 falls through and
    // appends a third.
    if (slotIndex >= 0 && slotIndex < filled) {
        tabs[slotIndex] = item;
        return tabs;
    }
    if (slotIndex >= static_cast<int>(MoreTabLayoutStore::kMiddleItemCount) ||
        tabs.size() >= MoreTabLayoutStore::kMiddleItemCount)
        return std::nullopt;
    tabs.push_back(item);
    return tabs;
}

std::optional<std::vector<MoreItem>> moreEditSwapped(std::vector<MoreItem> tabs, int from, int to) {
    const int filled = static_cast<int>(tabs.size());
    if (from < 0 || from >= filled || to < 0 || to >= filled) return std::nullopt;
    std::swap(tabs[from], tabs[to]);
    return tabs;
}

MoreEditBloc::MoreEditBloc() : Bloc(MoreEditState{MoreTabLayoutStore::allowedItems(), {}}) {
    on<MoreEditInitEvent>(&MoreEditBloc::onInit);
    on<MoreEditReplaceByPoolEvent>(&MoreEditBloc::onReplaceByPool);
    on<MoreEditSwapEvent>(&MoreEditBloc::onSwap);
}

QCoro::Task<> MoreEditBloc::onInit(const MoreEditInitEvent&) {
    // A copy in the coroutine's frame, readable even after the bloc is destroyed. It is tested
    // first after the wait, so isClosed() is not called on a dead object.
    const std::weak_ptr<const char> alive = alive_;
    auto loading = MoreTabLayoutStore::load();
    co_await std::move(loading);
    if (alive.expired() || isClosed()) co_return;
    // The state is read after the load, so the copy starts from its current value.
    auto next = state();
    next.selectedMiddleItems = MoreTabLayoutStore::middleItemsCopy();
    emit(std::move(next));
}

void MoreEditBloc::onReplaceByPool(const MoreEditReplaceByPoolEvent& event) {
    auto tabs = moreEditReplacedByPool(state().selectedMiddleItems, event.item, event.slotIndex);
    if (!tabs) return;
    emitWith(&MoreEditState::selectedMiddleItems, std::move(*tabs));
}

void MoreEditBloc::onSwap(const MoreEditSwapEvent& event) {
    auto tabs = moreEditSwapped(state().selectedMiddleItems, event.from, event.to);
    if (!tabs) return;
    emitWith(&MoreEditState::selectedMiddleItems, std::move(*tabs));
}

QCoro::Task<bool> MoreEditBloc::save() {
    auto saving = repository_.save(state().selectedMiddleItems);
    co_return co_await std::move(saving);
}

}  // namespace erp_module
