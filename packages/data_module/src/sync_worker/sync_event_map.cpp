#include "data_module/src/sync_worker/sync_event_map.h"

#include "core_base/src/base/event_hub.h"
#include "data_module/src/sync_worker/message/sync_codec.h"
#include "data_module/src/sync_worker/message/sync_events.h"

namespace data_module {

template <class E>
SyncEventMap& SyncEventMap::add() {
    entries_[std::string(E::kName)] = [](const JsonValue& fields, const std::string& id) {
        E event = readSyncValue<E>(fields);
        event.setId(id);
        core_module::EventHub::fire(std::move(event));
    };
    return *this;
}

bool SyncEventMap::fire(std::string_view type, const JsonValue& fields, const std::string& id) const {
    auto it = entries_.find(type);
    if (it == entries_.end()) return false;
    it->second(fields, id);
    return true;
}

SyncEventMap syncEvents() {
    SyncEventMap map;
#define PAVU_ADD_SYNC_EVENT(Event) map.add<Event>();
    PAVU_SYNC_EVENTS(PAVU_ADD_SYNC_EVENT)
#undef PAVU_ADD_SYNC_EVENT
    return map;
}

}  // namespace data_module
