/*
 * Holds the table from request type name to handler entry: add fills it through put, merge joins
 * families, and find hands out the entry whose run starts the handler.
 */
#include "data_module/src/sync_worker/message_handler.h"

#include "core_base/src/base/type_text.h"

namespace data_module {

void MessageHandlerMap::merge(const MessageHandlerMap& later) {
    for (const auto& [type, entry] : later.entries_) entries_[type] = entry;
}

const MessageHandlerMap::Entry* MessageHandlerMap::find(std::string_view type) const {
    auto it = entries_.find(type);
    // The pointer goes into the map's own node: later insertions leave it valid, while a put or
    // merge of the same type changes the entry behind it.
    return it == entries_.end() ? nullptr : &it->second;
}

std::vector<std::string> MessageHandlerMap::typeNames() const {
    std::vector<std::string> names;
    names.reserve(entries_.size());
    for (const auto& [type, entry] : entries_) names.push_back(type);
    return names;
}

std::string MessageHandlerMap::shortHandlerName(const std::type_info& type) {
    return core_module::shortTypeName(type).toStdString();
}

void MessageHandlerMap::put(std::string type, std::string handlerName, Run run) {
    entries_[std::move(type)] = Entry{std::move(handlerName), std::move(run)};
}

}  // namespace data_module
