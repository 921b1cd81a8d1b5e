#pragma once

// The generated reader and writer of every entity, made from its field declarations. Included
// by entity .cpp files only; each defines its entities with PAVU_DEFINE_ENTITY(Name).
//
// Reading: every field's key is looked up (missing and null alike leave the default); a typed
// value goes through convert of the thread's converter and is kept when it converts; a list must
// be a list whose every element converts, a map field must be a map, else the whole read fails.
// Writing: every key in declaration order, null for an absent value, quantities as decimal text.
//
// Per-entity exceptions live beside the entity as hooks, used when declared:
//   static void afterRead(Entity& e, const Json& map);   // after the generic read
//   void afterWrite(Json& map) const;                     // after the generic write

#include "data_module/generated/json/json_convert.h"
#include "zq_json_kit/src/entity_codec.h"

#include <cstdint>
#include <utility>

namespace data_module::json::codec {

using zq_json_kit::fieldCount;
using zq_json_kit::forEachField;
using zq_json_kit::IsOptional;
using zq_json_kit::IsRequired;
using zq_json_kit::lookup;

std::string dateTimeText(const QDateTime& time);

// The data module's rules for the shared codec: its thread's converter, JsonTypeError, strict
// map fields, quantities as decimal text and any other value as nlohmann makes it.
struct DataCodecPolicy {
    using Convert = JsonConvert;
    static const Convert& converter() { return jsonConvert(); }
    [[noreturn]] static void typeError(const std::string& message) { throw JsonTypeError(message); }
    template <class T>
    static std::string typeName() {
        return json::typeName<T>();
    }
    static constexpr bool kRawListElements = false;
    static constexpr bool kStrictMaps = true;

    template <class V, class Emplace>
    static void putOwn(const V& v, Emplace& emplace) {
        using Kind = Json::value_t;
        if constexpr (std::is_same_v<V, QuantityElement>) {
            emplace(Kind::string).template get_ref<std::string&>() = v.toJson();
        } else if constexpr (std::is_same_v<V, QDateTime>) {
            emplace(Kind::string).template get_ref<std::string&>() = dateTimeText(v);
        } else if constexpr (std::is_same_v<V, Number>) {
            std::visit([&](auto n) { zq_json_kit::codec::put<DataCodecPolicy>(n, emplace); }, v);
        } else {
            emplace(v);
        }
    }
};

template <class X>
std::vector<X> readList(const JsonConvert& convert, const Json& value) {
    return zq_json_kit::codec::readList<DataCodecPolicy, X>(convert, value);
}

// One value into a field; a null value has been filtered out by the caller.
template <class V>
void readValue(const JsonConvert& convert, const Json& value, V& field) {
    zq_json_kit::codec::readValue<DataCodecPolicy>(convert, value, field);
}

template <class V>
Json writeValue(const V& v) {
    return zq_json_kit::codec::writeValue<DataCodecPolicy>(v);
}

template <class E>
E readEntity(const Json& map) {
    return zq_json_kit::codec::readEntity<DataCodecPolicy, E>(map);
}

template <class E>
Json writeEntity(const E& entity) {
    return zq_json_kit::codec::writeEntity<DataCodecPolicy>(entity);
}

// The entity's compact text, as the dump of writeEntity's tree reads.
template <class E>
void writeEntityText(const E& entity, zq_json_kit::JsonTextWriter& out) {
    zq_json_kit::codec::writeEntityText<DataCodecPolicy>(entity, out);
}

}  // namespace data_module::json::codec

#define PAVU_DEFINE_ENTITY(Entity)                                  \
    Entity Entity::fromJson(const ::data_module::json::Json& map) { \
        return ::data_module::json::codec::readEntity<Entity>(map); \
    }                                                               \
    ::data_module::json::Json Entity::toJson() const {              \
        return ::data_module::json::codec::writeEntity(*this);      \
    }
