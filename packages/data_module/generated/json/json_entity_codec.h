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
#include "zq_json_kit/src/field_walk.h"

#include <cstdint>
#include <utility>

namespace data_module::json::codec {

using zq_json_kit::fieldCount;
using zq_json_kit::forEachField;
using zq_json_kit::IsOptional;
using zq_json_kit::IsRequired;
using zq_json_kit::lookup;

template <class X>
std::vector<X> readList(const JsonConvert& convert, const Json& value) {
    if (!value.is_array())
        throw JsonTypeError("type '" + kindName(value) + "' is not a subtype of type 'List<dynamic>'");
    std::vector<X> out;
    out.reserve(value.size());
    for (const auto& element : value) {
        auto one = convert.convert<X>(element);
        if (!one) throw JsonTypeError("type 'Null' is not a subtype of type '" + typeName<X>() + "' in type cast");
        out.push_back(std::move(*one));
    }
    return out;
}

// One value into a field; a null value has been filtered out by the caller.
template <class V>
void readValue(const JsonConvert& convert, const Json& value, V& field) {
    // a value that already has the field's type is what the converter would hand back: take it
    // without the round trip (whole numbers as the converter takes them: unsigned ones up to INT64_MAX)
    if constexpr (std::is_same_v<V, std::string> || std::is_same_v<V, std::optional<std::string>>) {
        if (value.is_string()) {
            field = value.get_ref<const std::string&>();
            return;
        }
    } else if constexpr (std::is_same_v<V, int64_t> || std::is_same_v<V, std::optional<int64_t>>) {
        if (const auto* u = value.get_ptr<const Json::number_unsigned_t*>()) {
            if (*u <= static_cast<uint64_t>(INT64_MAX)) {
                field = static_cast<int64_t>(*u);
                return;
            }
        } else if (const auto* i = value.get_ptr<const Json::number_integer_t*>()) {
            field = *i;
            return;
        }
    }
    if constexpr (IsRequired<V>::value) {
        readValue(convert, value, field.slot());
    } else if constexpr (std::is_same_v<V, JsonValue>) {
        field = JsonValue(value);
    } else if constexpr (IsOptional<V>::value) {
        using T = typename V::value_type;
        if constexpr (IsList<T>::value) {
            field = readList<typename IsList<T>::Element>(convert, value);
        } else if constexpr (std::is_same_v<T, JsonMap>) {
            field = JsonMap(value);
        } else if (auto r = convert.convert<T>(value)) {
            field = std::move(r);
        }
    } else if constexpr (IsList<V>::value) {
        field = readList<typename IsList<V>::Element>(convert, value);
    } else if constexpr (std::is_same_v<V, JsonMap>) {
        field = JsonMap(value);
    } else if (auto r = convert.convert<V>(value)) {
        field = std::move(*r);
    }
}

std::string dateTimeText(const QDateTime& time);

// Writing builds every value in its final place: `emplace(args...)` constructs the Json there and
// returns it. A temporary Json would cost a call of nlohmann's destroy when it goes, and a page of
// records makes tens of thousands of values.
template <class V, class Emplace>
void put(const V& v, Emplace&& emplace) {
    using Kind = Json::value_t;
    if constexpr (IsOptional<V>::value) {
        if (v) put(*v, emplace);
        else emplace(nullptr);
    } else if constexpr (IsList<V>::value) {
        auto& array = emplace(Kind::array).template get_ref<Json::array_t&>();
        array.reserve(v.size());
        for (const auto& element : v) {
            put(element, [&array](auto&&... args) -> Json& {
                return array.emplace_back(std::forward<decltype(args)>(args)...);
            });
        }
    } else if constexpr (std::is_same_v<V, std::string>) {
        emplace(Kind::string).template get_ref<std::string&>() = v;
    } else if constexpr (std::is_same_v<V, QuantityElement>) {
        emplace(Kind::string).template get_ref<std::string&>() = v.toJson();
    } else if constexpr (std::is_same_v<V, QDateTime>) {
        emplace(Kind::string).template get_ref<std::string&>() = dateTimeText(v);
    } else if constexpr (std::is_same_v<V, int64_t>) {
        emplace(Kind::number_integer).template get_ref<Json::number_integer_t&>() = v;
    } else if constexpr (std::is_same_v<V, double>) {
        emplace(Kind::number_float).template get_ref<Json::number_float_t&>() = v;
    } else if constexpr (std::is_same_v<V, bool>) {
        emplace(Kind::boolean).template get_ref<Json::boolean_t&>() = v;
    } else if constexpr (std::is_same_v<V, Number>) {
        std::visit([&](auto n) { put(n, emplace); }, v);
    } else if constexpr (std::is_same_v<V, JsonValue> || std::is_same_v<V, JsonMap>) {
        emplace(v.json());
    } else if constexpr (EntityType<V>) {
        emplace(v.toJson());
    } else {
        emplace(v);
    }
}

template <class V>
Json writeValue(const V& v) {
    Json out;
    put(v, [&out](auto&&... args) -> Json& { return out = Json(std::forward<decltype(args)>(args)...); });
    return out;
}

template <class V>
bool isUnset(const V& v) {
    if constexpr (IsOptional<V>::value) return !v.has_value();
    else if constexpr (std::is_same_v<V, JsonValue> || std::is_same_v<V, JsonMap>) return v.isNull();
    else if constexpr (IsRequired<V>::value) return !v.isSet();
    else return false;
}

template <class E>
E readEntity(const Json& map) {
    const auto& object = requireObject(map, "Map<String, dynamic>").template get_ref<const Json::object_t&>();
    const JsonConvert& convert = jsonConvert();
    E entity;
    std::size_t hint = 0;
    forEachField<E>([&](const auto& field) {
        const Json* value = lookup(object, field.key, hint);
        if (value && !value->is_null()) readValue(convert, *value, entity.*field.member);
    });
    if constexpr (requires { E::afterRead(entity, map); }) E::afterRead(entity, map);
    return entity;
}

template <class E>
Json writeEntity(const E& entity) {
    Json out(Json::value_t::object);
    auto& object = out.get_ref<Json::object_t&>();
    object.reserve(static_cast<std::size_t>(fieldCount<E>()));
    forEachField<E>([&](const auto& field) {
        const auto& value = entity.*field.member;
        if ((field.options & kOmitWhenNull) && isUnset(value)) return;
        // keys are unique per entity: append without the ordered map's duplicate search
        auto emplace = [&](auto&&... args) -> Json& {
            return object.Container::emplace_back(std::piecewise_construct, std::forward_as_tuple(field.key),
                                                  std::forward_as_tuple(std::forward<decltype(args)>(args)...))
                .second;
        };
        if constexpr (IsRequired<std::remove_cvref_t<decltype(value)>>::value) {
            if (!value.isSet()) throw RequiredFieldError(value.name());
            put(*value.slot(), emplace);
        } else {
            put(value, emplace);
        }
    });
    if constexpr (requires { entity.afterWrite(out); }) entity.afterWrite(out);
    return out;
}

}  // namespace data_module::json::codec

#define PAVU_DEFINE_ENTITY(Entity)                                                                                \
    Entity Entity::fromJson(const ::data_module::json::Json& map) {                                              \
        return ::data_module::json::codec::readEntity<Entity>(map);                                              \
    }                                                                                                             \
    ::data_module::json::Json Entity::toJson() const { return ::data_module::json::codec::writeEntity(*this); }
