#pragma once

#include "core_base/src/bloc/bloc.h"
#include "erp_module/src/more/screen/more_item.h"
#include "erp_module/src/more/screen/more_tab_layout_store.h"
#include "zq_json_kit/src/state_fields.h"

#include <QString>

#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace erp_module {

// The editor of the middle tabs: the pool of permitted modules and what the three slots hold.
struct MoreEditState {
    PAVU_STATE(MoreEditState);
    PAVU_FIELD(std::vector<MoreItem>, allItems);
    PAVU_FIELD(std::vector<MoreItem>, selectedMiddleItems);

    QString toString() const;
};

// Reads the stored layout into the slots.
struct MoreEditInitEvent {
    bool operator==(const MoreEditInitEvent&) const = default;
};
// A pool module dropped onto a slot.
struct MoreEditReplaceByPoolEvent {
    MoreItem item;
    int slotIndex = 0;
    bool operator==(const MoreEditReplaceByPoolEvent&) const = default;
};
// A slot dropped onto another.
struct MoreEditSwapEvent {
    int from = 0;
    int to = 0;
    bool operator==(const MoreEditSwapEvent&) const = default;
};
using MoreEditEvent = std::variant<MoreEditInitEvent, MoreEditReplaceByPoolEvent, MoreEditSwapEvent>;
QString moreEditEventText(const MoreEditEvent& event);

// The slots after a pool drop; none when the drop is refused (the module already in a slot, an
// empty slot past the filled ones when three are filled or the index is 3 or more). A drop on an
// empty slot appends after the filled ones.
std::optional<std::vector<MoreItem>> moreEditReplacedByPool(std::vector<MoreItem> tabs, MoreItem item,
                                                            int slotIndex);
// The slots after a slot drop; none when either index lies outside the filled slots.
std::optional<std::vector<MoreItem>> moreEditSwapped(std::vector<MoreItem> tabs, int from, int to);

class MoreEditBloc : public core_module::Bloc<MoreEditEvent, MoreEditState> {
public:
    MoreEditBloc();

    // Hands the slots to the repository; false when they could not be stored.
    QCoro::Task<bool> save();

private:
    QCoro::Task<> onInit(const MoreEditInitEvent& event);
    void onReplaceByPool(const MoreEditReplaceByPoolEvent& event);
    void onSwap(const MoreEditSwapEvent& event);

    MoreTabLayoutRepository repository_;
    // gone with the bloc: a handler waiting on the store asks it before it goes on
    std::shared_ptr<const char> alive_ = std::make_shared<const char>();
};

}  // namespace erp_module
