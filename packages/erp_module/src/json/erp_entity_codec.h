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

#include "erp_module/src/json/json_convert_content.h"
#include "zq_json_kit/src/entity_codec.h"

#include <utility>

namespace erp_module::codec {

using zq_json_kit::IsOptional;
using zq_json_kit::IsRequired;

// 2024-03-05T14:07:09.120Z: milliseconds always, "Z" for a UTC time.
inline std::string erpDateTimeText(const QDateTime& time) {
    QString text = time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    if (time.timeSpec() == Qt::UTC) text += QLatin1Char('Z');
    return text.toStdString();
}

// The ERP rules for the shared codec: the global converter, JsonConvertError, raw list elements
// kept as they came (null included), map fields that do not convert left empty instead of failing
// the record, quantities as quantities.
struct ErpCodecPolicy {
    using Convert = JsonConvert;
    static const Convert& converter() { return jsonConvert(); }
    [[noreturn]] static void typeError(const std::string& message) { throw JsonConvertError(message); }
    template <class T>
    static std::string typeName() {
        return erp_module::typeName<T>();
    }
    static constexpr bool kRawListElements = true;
    static constexpr bool kStrictMaps = false;

    template <class V, class Emplace>
    static void putOwn(const V& v, Emplace& emplace) {
        if constexpr (std::is_same_v<V, QuantityElement>) {
            emplace(quantityJson(v));
        } else if constexpr (std::is_same_v<V, QDateTime>) {
            emplace(Json::value_t::string).template get_ref<std::string&>() = erpDateTimeText(v);
        } else {
            static_assert(sizeof(V) == 0, "no ERP JSON form for this field type");
        }
    }
};

template <class X>
std::vector<X> readList(const JsonConvert& convert, const Json& value) {
    return zq_json_kit::codec::readList<ErpCodecPolicy, X>(convert, value);
}

template <class E>
E readEntity(const Json& map) {
    return zq_json_kit::codec::readEntity<ErpCodecPolicy, E>(map);
}

template <class E>
Json writeEntity(const E& entity) {
    return zq_json_kit::codec::writeEntity<ErpCodecPolicy>(entity);
}

}  // namespace erp_module::codec

#define PAVU_DEFINE_ERP_ENTITY(Entity)                        \
    Entity Entity::fromJson(const ::zq_json_kit::Json& map) { \
        return ::erp_module::codec::readEntity<Entity>(map);  \
    }                                                         \
    ::zq_json_kit::Json Entity::toJson() const {              \
        return ::erp_module::codec::writeEntity(*this);       \
    }
