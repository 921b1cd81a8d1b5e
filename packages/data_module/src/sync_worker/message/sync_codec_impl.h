/*
 * Converts values to JSON and back by choosing a branch on the type at compile time.
 * writeSyncValue and readSyncValue are the entry points; they pass a top-level JsonValue or
 * JsonMap straight through and hand other types to toSyncJson and fromSyncJson, which call
 * themselves for optionals and list elements. The two sides must stay in step: a type added to one
 * needs a matching branch in the other. Reading reports a wrong kind of JSON through
 * throwSyncFormat, so a bad value ends in a MessageFormatError and not in a default.
 */
#pragma once

// Definitions of the sync codec. Include only in .cpp files.

#include "data_module/generated/json/json_convert.h"
#include "data_module/src/sync_worker/message/sync_codec.h"

#include <optional>
#include <type_traits>

namespace data_module::detail {

template <class T>
struct IsSyncOptional : std::false_type {};
template <class T>
struct IsSyncOptional<std::optional<T>> : std::true_type {};

template <class T>
json::Json toSyncJson(const T& value) {
    using json::Json;
    if constexpr (IsSyncOptional<T>::value) {
        // Null stands for "absent", so a present value that itself writes null, such as an
        // optional JsonValue holding null, reads back as absent.
        return value ? toSyncJson(*value) : Json(nullptr);
    } else if constexpr (json::IsList<T>::value) {
        // Created as an array up front so that an empty list writes []. A default Json is null,
        // which the reader's is_array check would refuse.
        Json out(Json::value_t::array);
        for (const auto& element : value) out.push_back(toSyncJson(element));
        return out;
    } else if constexpr (std::is_base_of_v<JsonValue, T>) {
        return value.json();
    } else if constexpr (json::EntityType<T>) {
        return value.toJson();
    } else if constexpr (std::is_same_v<T, Number>) {
        // Number is a variant; visiting it writes the alternative it holds, so an integer stays an
        // integer and a double stays a double.
        return std::visit([](auto n) { return Json(n); }, value);
    } else {
        static_assert(std::is_same_v<T, std::string> || std::is_same_v<T, int64_t> ||
                          std::is_same_v<T, bool> || std::is_same_v<T, double>,
                      "no sync codec for this type");
        return Json(value);
    }
}

// Must not return: callers read the value right after their check, relying on a mismatch having
// left the function.
[[noreturn]] void throwSyncFormat(const std::string& wanted, const json::Json& value);

// Our own writer made the value on the other side: read strictly, no lenient conversions.
template <class T>
T fromSyncJson(const json::Json& value) {
    if constexpr (IsSyncOptional<T>::value) {
        if (value.is_null()) return std::nullopt;
        return fromSyncJson<typename T::value_type>(value);
    } else if constexpr (json::IsList<T>::value) {
        if (!value.is_array()) throwSyncFormat("List", value);
        T out;
        out.reserve(value.size());
        for (const auto& element : value)
            out.push_back(fromSyncJson<typename json::IsList<T>::Element>(element));
        return out;
    } else if constexpr (std::is_same_v<T, JsonMap>) {
        if (!value.is_object()) throwSyncFormat("Map", value);
        return JsonMap(value);
    } else if constexpr (std::is_same_v<T, JsonValue>) {
        return JsonValue(value);
    } else if constexpr (json::EntityType<T>) {
        if (!value.is_object()) throwSyncFormat(std::string(T::kName), value);
        try {
            return T::fromJson(value);
        } catch (const std::exception& e) {
            // Any standard exception from the entity's reader becomes a MessageFormatError that
            // starts with the entity's name. syncErrorFromCurrentException then reports it under
            // that one type, whatever was thrown inside.
            throw MessageFormatError(std::string(T::kName) + ": " + e.what());
        }
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) throwSyncFormat("String", value);
        return value.template get<std::string>();
    } else if constexpr (std::is_same_v<T, bool>) {
        // Strict: the numbers 0 and 1 or the text "true" are refused.
        if (!value.is_boolean()) throwSyncFormat("bool", value);
        return value.template get<bool>();
    } else if constexpr (std::is_same_v<T, int64_t>) {
        // JSON keeps signed and unsigned integers apart. An unsigned 5 passes, but
        // 9223372036854775808 is one above INT64_MAX and throws here; without the check,
        // get<int64_t> would turn it into a negative number. A float such as 1.0 is refused too.
        if (!value.is_number_integer() ||
            (value.is_number_unsigned() && value.template get<uint64_t>() > INT64_MAX))
            throwSyncFormat("int", value);
        return value.template get<int64_t>();
    } else if constexpr (std::is_same_v<T, double>) {
        // Integers are accepted as well, so 3 reads as 3.0.
        if (!value.is_number()) throwSyncFormat("double", value);
        return value.template get<double>();
    } else if constexpr (std::is_same_v<T, Number>) {
        // Floats are tested first to keep the kind: 2.0 comes back as a double, 2 as an int64_t.
        if (value.is_number_float()) return Number(value.template get<double>());
        if (!value.is_number_integer()) throwSyncFormat("num", value);
        return Number(value.template get<int64_t>());
    } else {
        // The condition depends on T, so it fails only when an unsupported type is instantiated,
        // not whenever the header is compiled.
        static_assert(sizeof(T) == 0, "no sync codec for this type");
    }
}

}  // namespace data_module::detail

namespace data_module {

// A map or untyped value is never changed once made: it crosses as it is, not copied (a goods
// record's tree, copied on each side, cost a scan more than its look-up).
template <class T>
JsonValue writeSyncValue(const T& value) {
    if constexpr (std::is_base_of_v<JsonValue, T>)
        return JsonValue(value);
    else
        return JsonValue(detail::toSyncJson(value));
}

template <class T>
T readSyncValue(const JsonValue& value) {
    if constexpr (std::is_same_v<T, JsonValue>) {
        return value;
    } else if constexpr (std::is_same_v<T, JsonMap>) {
        // Checked here because the assignment below works on the JsonValue base, which may hold
        // any kind of JSON.
        if (!value.json().is_object()) detail::throwSyncFormat("Map", value.json());
        JsonMap map;
        // Assigns the existing value to the map's base part instead of building a JsonMap from the
        // raw tree, as fromSyncJson does for maps inside lists and optionals.
        static_cast<JsonValue&>(map) = value;
        return map;
    } else {
        return detail::fromSyncJson<T>(value.json());
    }
}

}  // namespace data_module

// Instantiates the codec of one type; once per type, in the type's .cpp.
#define PAVU_SYNC_CODEC(...)                                                                        \
    template ::data_module::JsonValue data_module::writeSyncValue<__VA_ARGS__>(const __VA_ARGS__&); \
    template __VA_ARGS__ data_module::readSyncValue<__VA_ARGS__>(const ::data_module::JsonValue&)
