#pragma once

#include <optional>
#include <string>
#include <type_traits>

namespace data_module {

// Base of every request and event that crosses between the UI context and the sync context.
// The id is made when it is first read (a canonical version 4 UUID) and kept from then on.
class BaseMessage {
public:
    const std::string& id() const;
    // The receiving side keeps the sender's id.
    void setId(std::string id) { id_ = std::move(id); }

    bool operator==(const BaseMessage&) const = default;

private:
    mutable std::optional<std::string> id_;
};

// A one-way message, never answered: from the sync context to the UI context only.
class BaseEventMessage : public BaseMessage {
public:
    bool operator==(const BaseEventMessage&) const = default;
};

template <class M>
inline constexpr bool kIsSyncEvent = std::is_base_of_v<BaseEventMessage, M>;

// Opens a message without fields (the field walk needs a name to look up).
#define PAVU_NO_FIELDS static void pavuField(::data_module::json::FieldIndex<-1>)

// A new canonical version 4 UUID ("xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx").
std::string newMessageId();

}  // namespace data_module
