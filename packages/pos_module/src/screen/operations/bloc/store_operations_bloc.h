#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "pos_module/src/screen/operations/model/store_operations_item.h"
#include "zq_json_kit/src/state_fields.h"

#include <QString>

#include <optional>
#include <variant>
#include <vector>

namespace pos_module {

struct StoreOperationsAddTabEvent {
    StoreOperationsItem item = StoreOperationsItem::all;
    std::optional<data_module::MemberEntity> customer;
};

struct StoreOperationsRemoveTabEvent {
    int index = 0;
};

struct StoreOperationsChangeTabEvent {
    int index = 0;
};

using StoreOperationsEvent =
    std::variant<StoreOperationsChangeTabEvent, StoreOperationsAddTabEvent, StoreOperationsRemoveTabEvent>;

// The open tabs in display order; position 0 is always the home tab.
struct StoreOperationsState {
    PAVU_STATE(StoreOperationsState);
    PAVU_FIELD(int, currentIndex) = 0;
    PAVU_FIELD(std::vector<StoreOperationsParameter>, parameter){StoreOperationsParameter{}};

    QString toString() const;
};

// The tabs of the store-operations page. Adding an open item re-activates its tab in place; the
// shift handover tab asks its page to reload whenever it becomes current.
class StoreOperationsBloc : public core_module::BaseBloc<StoreOperationsEvent, StoreOperationsState> {
public:
    StoreOperationsBloc();

private:
    void changeTab(const StoreOperationsChangeTabEvent& event);
    void addTab(const StoreOperationsAddTabEvent& event);
    void removeTab(const StoreOperationsRemoveTabEvent& event);
};

// The tab list after an add: the tab already open for the item takes the new parameter in its
// place, a new item is appended; answers the new current index.
int storeOperationsAddedTab(std::vector<StoreOperationsParameter>& tabs, StoreOperationsParameter added);

}  // namespace pos_module
