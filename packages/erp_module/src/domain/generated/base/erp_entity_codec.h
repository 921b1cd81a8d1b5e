#pragma once

// The reader and writer of every ERP record, made from its field declarations. Included by record
// .cpp files only; each defines its records with PAVU_DEFINE_ERP_ENTITY(Name).
//
// Reading: every field's key is looked up (missing and null alike leave the default); a typed
// value goes through convert of the global jsonConvert (read anew for every record) and is kept
// when it converts; a raw field (JsonValue) takes the value as it came. A list field must be a list
// whose every element converts, else the record fails with a JsonConvertError.
// Writing: every key in declaration order, null for an absent value, a nested record as its map,
// a quantity as a quantity (erp_json_encoder.h); a required field unset fails with its error.

#include "erp_module/src/domain/generated/base/json_convert_content.h"

#include <utility>

namespace erp_module::codec {

using zq_json_kit::IsOptional;
using zq_json_kit::IsRequired;

template <class X>
std::vector<X> readList(const JsonConvert& convert, const Json& value) {
    if (!value.is_array())
        throw JsonConvertError("type '" + zq_json_kit::kindName(value) +
                               "' is not a subtype of type 'List<dynamic>'");
    std::vector<X> out;
    out.reserve(value.size());
    for (const auto& element : value) {
        if constexpr (std::is_same_v<X, JsonValue>) {
            out.emplace_back(element);  // any JSON value, null elements included
        } else {
            auto one = convert.convert<X>(element);
            if (!one)
                throw JsonConvertError("type 'Null' is not a subtype of type '" + typeName<X>() +
                                       "' in type cast");
            out.push_back(std::move(*one));
        }
    }
    return out;
}

// One value into a field; a null value has been filtered out by the caller.
template <class V>
void readValue(const JsonConvert& convert, const Json& value, V& field) {
    // a text or whole number that already has the field's type: what convert would hand back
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
        } else if (auto r = convert.convert<T>(value)) {
            field = std::move(r);
        }
    } else if constexpr (IsList<V>::value) {
        field = readList<typename IsList<V>::Element>(convert, value);
    } else if (auto r = convert.convert<V>(value)) {
        field = std::move(*r);
    }
}

// 2024-03-05T14:07:09.120Z: milliseconds always, "Z" for a UTC time.
inline std::string erpDateTimeText(const QDateTime& time) {
    QString text = time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    if (time.timeSpec() == Qt::UTC) text += QLatin1Char('Z');
    return text.toStdString();
}

// Builds the value in its final place: emplace(args...) constructs the Json there.
template <class V, class Emplace>
void put(const V& v, Emplace&& emplace) {
    using Kind = Json::value_t;
    if constexpr (IsOptional<V>::value) {
        if (v)
            put(*v, emplace);
        else
            emplace(nullptr);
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
        emplace(quantityJson(v));
    } else if constexpr (std::is_same_v<V, QDateTime>) {
        emplace(Kind::string).template get_ref<std::string&>() = erpDateTimeText(v);
    } else if constexpr (std::is_same_v<V, int64_t>) {
        emplace(Kind::number_integer).template get_ref<Json::number_integer_t&>() = v;
    } else if constexpr (std::is_same_v<V, double>) {
        emplace(Kind::number_float).template get_ref<Json::number_float_t&>() = v;
    } else if constexpr (std::is_same_v<V, bool>) {
        emplace(Kind::boolean).template get_ref<Json::boolean_t&>() = v;
    } else if constexpr (std::is_same_v<V, JsonValue> || std::is_same_v<V, JsonMap>) {
        emplace(v.json());
    } else if constexpr (EntityType<V>) {
        emplace(v.toJson());
    } else {
        static_assert(sizeof(V) == 0, "no ERP JSON form for this field type");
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

template <class E>
E readEntity(const Json& map) {
    if (!map.is_object())
        throw JsonConvertError("type '" + zq_json_kit::kindName(map) +
                               "' is not a subtype of type 'Map<String, dynamic>'");
    const auto& object = map.get_ref<const Json::object_t&>();
    const JsonConvert& convert = jsonConvert();
    E entity;
    std::size_t hint = 0;
    zq_json_kit::forEachField<E>([&](const auto& field) {
        const Json* value = zq_json_kit::lookup(object, field.key, hint);
        if (value && !value->is_null()) readValue(convert, *value, entity.*field.member);
    });
    if constexpr (requires { E::afterRead(entity, map); }) E::afterRead(entity, map);
    return entity;
}

template <class E>
Json writeEntity(const E& entity) {
    Json out(Json::value_t::object);
    auto& object = out.get_ref<Json::object_t&>();
    object.reserve(static_cast<std::size_t>(zq_json_kit::fieldCount<E>()));
    zq_json_kit::forEachField<E>([&](const auto& field) {
        const auto& value = entity.*field.member;
        if ((field.options & zq_json_kit::kOmitWhenNull) && isUnset(value)) return;
        auto emplace = [&](auto&&... args) -> Json& {
            return zq_json_kit::appendEntry(object, field.key, std::forward<decltype(args)>(args)...);
        };
        if constexpr (IsRequired<std::remove_cvref_t<decltype(value)>>::value)
            put(value.get(), emplace);
        else
            put(value, emplace);
    });
    if constexpr (requires { entity.afterWrite(out); }) entity.afterWrite(out);
    return out;
}

}  // namespace erp_module::codec

#define PAVU_DEFINE_ERP_ENTITY(Entity)                        \
    Entity Entity::fromJson(const ::zq_json_kit::Json& map) { \
        return ::erp_module::codec::readEntity<Entity>(map);  \
    }                                                         \
    ::zq_json_kit::Json Entity::toJson() const {              \
        return ::erp_module::codec::writeEntity(*this);       \
    }
