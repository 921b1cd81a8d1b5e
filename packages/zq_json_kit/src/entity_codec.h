#pragma once

// The record reader and writer the modules' codecs share, made from the field declarations.
// Included by the modules' codec headers only. What differs between the modules comes from a
// policy P:
//   using Convert;                                   the module's converter (convert<T>(json))
//   static const Convert& converter();               the one to read with
//   [[noreturn]] static void typeError(const std::string& message);   throws the module's error
//   template <class T> static std::string typeName();                 names in error texts
//   static constexpr bool kRawListElements;          a List<JsonValue> keeps null elements
//   static constexpr bool kStrictMaps;               a map field that is no map fails the record
//   template <class V, class Emplace> static void putOwn(const V& v, Emplace& emplace);
//                                                    values of the module's own kinds
//
// Reading: every field's key is looked up (missing and null alike leave the default); a typed
// value goes through the converter and is kept when it converts; a list must be a list whose every
// element converts, else the whole record fails with the module's error.
// Writing: every key in declaration order, null for an absent value, a nested record as its map;
// a required field unset fails with its own error. The same walk writes the record's text straight
// (writeEntityText), as the tree's compact text would read.

#include "zq_json_kit/src/field_walk.h"
#include "zq_json_kit/src/json_text_writer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace zq_json_kit::codec {

template <class T>
concept Record = requires {
    { T::kName } -> std::convertible_to<std::string_view>;
};

template <class P, class X>
std::vector<X> readList(const typename P::Convert& convert, const Json& value) {
    if (!value.is_array())
        P::typeError("type '" + kindName(value) + "' is not a subtype of type 'List<dynamic>'");
    std::vector<X> out;
    out.reserve(value.size());
    for (const auto& element : value) {
        if constexpr (P::kRawListElements && std::is_same_v<X, JsonValue>) {
            out.emplace_back(element);  // any JSON value, null elements included
        } else {
            auto one = convert.template convert<X>(element);
            if (!one)
                P::typeError("type 'Null' is not a subtype of type '" + P::template typeName<X>() +
                             "' in type cast");
            out.push_back(std::move(*one));
        }
    }
    return out;
}

// One value into a field; a null value has been filtered out by the caller.
template <class P, class V>
void readValue(const typename P::Convert& convert, const Json& value, V& field) {
    // a text or whole number that already has the field's type is what the converter would hand
    // back: take it without the round trip (unsigned whole numbers up to INT64_MAX)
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
        readValue<P>(convert, value, field.slot());
    } else if constexpr (std::is_same_v<V, JsonValue>) {
        field = JsonValue(value);
    } else if constexpr (IsOptional<V>::value) {
        using T = typename V::value_type;
        if constexpr (IsList<T>::value) {
            field = readList<P, typename IsList<T>::Element>(convert, value);
        } else if constexpr (P::kStrictMaps && std::is_same_v<T, JsonMap>) {
            field = JsonMap(value);
        } else if (auto r = convert.template convert<T>(value)) {
            field = std::move(r);
        }
    } else if constexpr (IsList<V>::value) {
        field = readList<P, typename IsList<V>::Element>(convert, value);
    } else if constexpr (P::kStrictMaps && std::is_same_v<V, JsonMap>) {
        field = JsonMap(value);
    } else if (auto r = convert.template convert<V>(value)) {
        field = std::move(*r);
    }
}

// Builds the value in its final place: `emplace(args...)` constructs the Json there and returns
// it. A temporary Json would cost a call of nlohmann's destroy when it goes, and a page of records
// makes tens of thousands of values.
template <class P, class V, class Emplace>
void put(const V& v, Emplace&& emplace) {
    using Kind = Json::value_t;
    if constexpr (IsOptional<V>::value) {
        if (v)
            put<P>(*v, emplace);
        else
            emplace(nullptr);
    } else if constexpr (IsList<V>::value) {
        auto& array = emplace(Kind::array).template get_ref<Json::array_t&>();
        array.reserve(v.size());
        for (const auto& element : v) {
            put<P>(element, [&array](auto&&... args) -> Json& {
                return array.emplace_back(std::forward<decltype(args)>(args)...);
            });
        }
    } else if constexpr (std::is_same_v<V, std::string>) {
        emplace(Kind::string).template get_ref<std::string&>() = v;
    } else if constexpr (std::is_same_v<V, int64_t>) {
        emplace(Kind::number_integer).template get_ref<Json::number_integer_t&>() = v;
    } else if constexpr (std::is_same_v<V, double>) {
        emplace(Kind::number_float).template get_ref<Json::number_float_t&>() = v;
    } else if constexpr (std::is_same_v<V, bool>) {
        emplace(Kind::boolean).template get_ref<Json::boolean_t&>() = v;
    } else if constexpr (std::is_same_v<V, JsonValue> || std::is_same_v<V, JsonMap>) {
        emplace(v.json());
    } else if constexpr (Record<V>) {
        emplace(v.toJson());
    } else {
        P::putOwn(v, emplace);
    }
}

template <class V>
bool isUnset(const V& v) {
    if constexpr (IsOptional<V>::value)
        return !v.has_value();
    else if constexpr (std::is_same_v<V, JsonValue> || std::is_same_v<V, JsonMap>)
        return v.isNull();
    else if constexpr (IsRequired<V>::value)
        return !v.isSet();
    else
        return false;
}

// Per-record exceptions live beside the record as hooks, used when declared:
//   static void afterRead(Record& e, const Json& map);   // after the generic read
//   void afterWrite(Json& map) const;                     // after the generic write
//   void afterWriteText(JsonTextWriter& out) const;       // the same keys, for the text walk
template <class P, class E>
E readEntity(const Json& map) {
    if (!map.is_object())
        P::typeError("type '" + kindName(map) + "' is not a subtype of type 'Map<String, dynamic>'");
    const auto& object = map.get_ref<const Json::object_t&>();
    const auto& convert = P::converter();
    E entity;
    std::size_t hint = 0;
    forEachField<E>([&](const auto& field) {
        const Json* value = lookup(object, field.key, hint);
        if (value && !value->is_null()) readValue<P>(convert, *value, entity.*field.member);
    });
    if constexpr (requires { E::afterRead(entity, map); }) E::afterRead(entity, map);
    return entity;
}

template <class P, class E>
Json writeEntity(const E& entity) {
    Json out(Json::value_t::object);
    auto& object = out.get_ref<Json::object_t&>();
    object.reserve(static_cast<std::size_t>(allFieldCount<E>()));
    forEachField<E>([&](const auto& field) {
        const auto& value = entity.*field.member;
        if ((field.options & kOmitWhenNull) && isUnset(value)) return;
        auto emplace = [&](auto&&... args) -> Json& {
            return appendEntry(object, field.key, std::forward<decltype(args)>(args)...);
        };
        if constexpr (IsRequired<std::remove_cvref_t<decltype(value)>>::value)
            put<P>(value.get(), emplace);  // unset: the field's own error
        else
            put<P>(value, emplace);
    });
    if constexpr (requires { entity.afterWrite(out); }) entity.afterWrite(out);
    return out;
}

template <class P, class V>
Json writeValue(const V& v) {
    Json out;
    put<P>(v, [&out](auto&&... args) -> Json& { return out = Json(std::forward<decltype(args)>(args)...); });
    return out;
}

template <class P, class E>
void writeEntityText(const E& entity, JsonTextWriter& out);

// One value of the text walk. Values of the module's own kinds and real numbers go through their
// tree form, so their text is the tree's by construction.
template <class P, class V>
void putText(const V& v, JsonTextWriter& out) {
    if constexpr (IsOptional<V>::value) {
        if (v)
            putText<P>(*v, out);
        else
            out.null();
    } else if constexpr (IsList<V>::value) {
        out.beginArray();
        for (const auto& element : v) putText<P>(element, out);
        out.endArray();
    } else if constexpr (std::is_same_v<V, std::string>) {
        out.text(v);
    } else if constexpr (std::is_same_v<V, int64_t>) {
        out.integer(v);
    } else if constexpr (std::is_same_v<V, bool>) {
        out.boolean(v);
    } else if constexpr (std::is_same_v<V, JsonValue> || std::is_same_v<V, JsonMap>) {
        out.value(v.json());
    } else if constexpr (Record<V>) {
        writeEntityText<P>(v, out);
    } else {
        out.value(writeValue<P>(v));
    }
}

// The record's compact text. A record nested in it is walked the same way, so only records whose
// toJson is writeEntity's (with their hooks) belong here; one with an afterWrite hook but no
// afterWriteText goes through its tree.
template <class P, class E>
void writeEntityText(const E& entity, JsonTextWriter& out) {
    constexpr bool hasTreeHook = requires(Json & map) {
        entity.afterWrite(map);
    };
    constexpr bool hasTextHook = requires {
        entity.afterWriteText(out);
    };
    if constexpr (hasTreeHook && !hasTextHook) {
        out.value(entity.toJson());
    } else {
        out.beginObject();
        forEachField<E>([&](const auto& field) {
            const auto& value = entity.*field.member;
            if ((field.options & kOmitWhenNull) && isUnset(value)) return;
            out.ownKey(field.key);
            if constexpr (IsRequired<std::remove_cvref_t<decltype(value)>>::value)
                putText<P>(value.get(), out);  // unset: the field's own error
            else
                putText<P>(value, out);
        });
        if constexpr (hasTextHook) entity.afterWriteText(out);
        out.endObject();
    }
}

}  // namespace zq_json_kit::codec
