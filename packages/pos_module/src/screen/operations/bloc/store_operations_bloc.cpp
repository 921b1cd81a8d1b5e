#include "pos_module/src/screen/operations/bloc/store_operations_bloc.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/bloc/state_text.h"
#include "pos_module/src/manager/pos_refresh_events.h"

#include <algorithm>

namespace pos_module {

namespace {

bool storeOperationsIsShiftTab(const StoreOperationsState& state) {
    const auto& tabs = state.parameter;
    return state.currentIndex >= 0 && state.currentIndex < static_cast<int>(tabs.size()) &&
           tabs[state.currentIndex].item == StoreOperationsItem::shiftHandover;
}

}  // namespace

QString StoreOperationsState::toString() const {
    return core_module::stateText(*this);
}

int storeOperationsAddedTab(std::vector<StoreOperationsParameter>& tabs, StoreOperationsParameter added) {
    const auto found = std::find_if(tabs.begin(), tabs.end(), [&](const StoreOperationsParameter& tab) {
        return tab.item == added.item;
    });
    if (found == tabs.end()) {
        tabs.push_back(std::move(added));
        return static_cast<int>(tabs.size()) - 1;
    }
    *found = std::move(added);
    return static_cast<int>(found - tabs.begin());
}

StoreOperationsBloc::StoreOperationsBloc() : BaseBloc(StoreOperationsState{}) {
    on<StoreOperationsChangeTabEvent>(&StoreOperationsBloc::changeTab);
    on<StoreOperationsAddTabEvent>(&StoreOperationsBloc::addTab);
    on<StoreOperationsRemoveTabEvent>(&StoreOperationsBloc::removeTab);
}

void StoreOperationsBloc::changeTab(const StoreOperationsChangeTabEvent& event) {
    auto next = state();
    next.currentIndex = event.index;
    emit(next);
    if (storeOperationsIsShiftTab(next)) core_module::EventHub::fire(RefreshShiftHandoverEvent{});
}

void StoreOperationsBloc::addTab(const StoreOperationsAddTabEvent& event) {
    auto next = state();
    next.currentIndex =
        storeOperationsAddedTab(next.parameter, {.item = event.item, .customer = event.customer});
    emit(next);
    const bool exportOpen = std::any_of(next.parameter.begin(), next.parameter.end(), [](const auto& tab) {
        return tab.item == StoreOperationsItem::exportHistory;
    });
    if (exportOpen) core_module::EventHub::fire(RefreshExportHistoryEvent{});
    if (storeOperationsIsShiftTab(next)) core_module::EventHub::fire(RefreshShiftHandoverEvent{});
}

void StoreOperationsBloc::removeTab(const StoreOperationsRemoveTabEvent& event) {
    const auto& current = state();
    // the home tab has no close mark; an index outside the list closes nothing
    if (event.index <= 0 || event.index >= static_cast<int>(current.parameter.size())) return;
    auto tabs = current.parameter;
    tabs.erase(tabs.begin() + event.index);
    if (event.index <= current.currentIndex) {
        auto moved = current;
        moved.currentIndex = current.currentIndex - 1;
        emit(moved);
    }
    auto next = state();
    next.parameter = std::move(tabs);
    emit(next);
}

}  // namespace pos_module
