#pragma once

#include "data_module/generated/json/json_value.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace data_module {

// UI side: event type name -> fires the rebuilt event on EventHub.
class SyncEventMap {
public:
    using Fire = std::function<void(const JsonValue& fields, const std::string& id)>;

    template <class E>
    SyncEventMap& add();

    // False when the type is unknown; throws MessageFormatError when the fields do not read.
    bool fire(std::string_view type, const JsonValue& fields, const std::string& id) const;

private:
    std::map<std::string, Fire, std::less<>> entries_;
};

// The events of the sync context (PAVU_SYNC_EVENTS).
SyncEventMap syncEvents();

}  // namespace data_module
