#pragma once

// The ERP module's converter: decoded JSON into ERP records, lists of records and plain values.
// Its own registry and global, apart from the data module's converter; it runs in the UI context
// only. Heavy: for record .cpp files (through erp_entity_codec.h), converters and tests.

#include "core_base/src/base/either.h"
#include "erp_module/src/json/erp_json_encoder.h"
#include "erp_module/src/json/erp_json_field.h"
#include "erp_module/src/json/erp_type_order.h"
#include "zq_json_kit/src/convert_rules.h"
#include "zq_json_kit/src/field_walk.h"

#include <nlohmann/json.hpp>

#include <QDateTime>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace erp_module {

using zq_json_kit::IsList;

template <class T>
concept EntityType = requires {
    { T::kName } -> std::convertible_to<std::string_view>;
};

template <class T>
struct IsOptionalElement : std::false_type {
    using Element = T;
};
template <class T>
struct IsOptionalElement<std::optional<T>> : std::true_type {
    using Element = T;
};

// The name a requested type is known by: the texts the conversion rules compare.
template <class T>
std::string typeName() {
    if constexpr (std::is_same_v<T, std::string>)
        return "String";
    else if constexpr (std::is_same_v<T, int64_t>)
        return "int";
    else if constexpr (std::is_same_v<T, double>)
        return "double";
    else if constexpr (std::is_same_v<T, bool>)
        return "bool";
    else if constexpr (std::is_same_v<T, QDateTime>)
        return "DateTime";
    else if constexpr (std::is_same_v<T, QuantityElement>)
        return "QuantityElement";
    else if constexpr (std::is_same_v<T, JsonMap>)
        return "Map<String, dynamic>";
    else if constexpr (std::is_same_v<T, JsonValue> || std::is_same_v<T, Json>)
        return "dynamic";
    else if constexpr (IsOptionalElement<T>::value)
        return typeName<typename IsOptionalElement<T>::Element>() + "?";
    else if constexpr (IsList<T>::value)
        return "List<" + typeName<typename IsList<T>::Element>() + ">";
    else if constexpr (EntityType<T>)
        return std::string(T::kName);
    else
        static_assert(sizeof(T) == 0, "no ERP JSON conversion for this type");
}

// Where the debug-console lines ("asT<...> ...", "... not found") go: stderr unless replaced.
using DebugSink = std::function<void(const std::string& line)>;
// Installs a sink (an empty one restores stderr) and returns the one it replaces.
DebugSink setDebugSink(DebugSink sink);
void debugPrint(const std::string& line);

// The text form of a value: a text is itself, a whole number its digits, a real number its
// shortest form with ".0" when whole, a flag "true" or "false", a quantity its decimal text.
std::string textForm(const Json& value);

// Type name -> reader: the 162 names of kErpTypeOrder in that order, each with the reader of its
// class once the class is entered. Filled when made, only looked up afterwards.
class JsonConvertClassCollection {
public:
    // Reads one JSON object into *static_cast<std::optional<Entity>*>(out); throws on failure.
    using Reader = void (*)(const Json& map, void* out);
    struct Entry {
        std::string_view name;
        const std::type_info* type = nullptr;  // null while the class is not built
        Reader read = nullptr;
    };

    JsonConvertClassCollection();  // every name, every built class entered

    bool contains(std::string_view name) const { return byName_.count(name) != 0; }
    // The entry of a name with a reader, or null.
    const Entry* operator[](std::string_view name) const;
    const std::vector<Entry>& entries() const { return entries_; }
    std::size_t size() const { return entries_.size(); }

    template <EntityType E>
    void enter() {
        constexpr std::size_t place = erpTypeIndex(E::kName);
        static_assert(place < kErpTypeOrder.size(), "an ERP record must have its place in kErpTypeOrder");
        entries_[place].type = &typeid(E);
        entries_[place].read = [](const Json& map, void* out) {
            *static_cast<std::optional<E>*>(out) = E::fromJson(map);
        };
    }

private:
    std::vector<Entry> entries_;
    std::unordered_map<std::string_view, std::size_t> byName_;
};

class JsonConvert {
public:
    JsonConvert();  // with a newly filled registry
    virtual ~JsonConvert();
    JsonConvert(const JsonConvert&) = delete;
    JsonConvert& operator=(const JsonConvert&) = delete;

    const JsonConvertClassCollection& classCollection() const { return classCollection_; }

    // A T, or nothing for null and for a value that does not convert. Never throws: a failure
    // is one "asT<...>" line on the debug sink.
    template <class T>
    std::optional<T> convert(const Json& value) const {
        if (value.is_null()) return std::nullopt;
        if constexpr (std::is_same_v<T, QuantityElement>) {
            if (auto same = quantityIn(value)) return same;
            return convertQuantity(value);
        } else if constexpr (std::is_same_v<T, JsonValue>) {
            return JsonValue(value);
        } else {
            if (auto same = alreadyA<T>(value)) return same;
            try {
                return asT<T>(value);
            } catch (const std::exception& e) {
                reportFailure(typeName<T>(), e.what(), value);
                return std::nullopt;
            }
        }
    }

    // The value is not null and not already a T. Throws a JsonConvertError when it cannot be
    // converted; an integer text that reads as no number is nothing without an error.
    template <class T>
    std::optional<T> asT(const Json& value) const {
        if constexpr (std::is_same_v<T, std::string>) {
            return textForm(value);
        } else if constexpr (std::is_same_v<T, int64_t>) {
            return asInt(value);
        } else if constexpr (std::is_same_v<T, double>) {
            return asDouble(value);
        } else if constexpr (std::is_same_v<T, QDateTime>) {
            return asDateTime(value);
        } else if constexpr (std::is_same_v<T, bool>) {
            return textForm(value) == "1" || textForm(value) == "true";
        } else if constexpr (std::is_same_v<T, JsonMap>) {
            throw JsonConvertError("type '" + zq_json_kit::kindName(value) + "' is not a subtype of type '" +
                                   typeName<T>() + "'");
        } else if constexpr (EntityType<T>) {
            const auto* entry = classCollection_[T::kName];
            if (!entry || *entry->type != typeid(T)) throw unimplemented(typeName<T>());
            if (!value.is_object())
                throw JsonConvertError("type '" + zq_json_kit::kindName(value) +
                                       "' is not a subtype of type 'Map<String, dynamic>'");
            std::optional<T> out;
            entry->read(value, &out);
            return out;
        } else {
            throw unimplemented(typeName<T>());
        }
    }

    // A value that already has the requested type passes unchanged.
    template <class T>
    static std::optional<T> alreadyA(const Json& value) {
        if constexpr (std::is_same_v<T, List<Json>> || std::is_same_v<T, List<JsonValue>>) {
            // a list of dynamic values is the decoded list as it is
            if (value.is_array()) return T(value.begin(), value.end());
            return std::nullopt;
        } else {
            return zq_json_kit::alreadyAPlain<T>(value);
        }
    }

protected:
    // A quantity requested from a value that is not null and no quantity yet. Here, without the
    // quantity rule: nothing, with the "unimplemented" line.
    virtual std::optional<QuantityElement> convertQuantity(const Json& value) const;

    static std::optional<int64_t> asInt(const Json& value);
    static double asDouble(const Json& value);
    static QDateTime asDateTime(const Json& value);
    static JsonConvertError unimplemented(const std::string& name);
    static void reportFailure(const std::string& name, std::string_view error, const Json& value);

private:
    JsonConvertClassCollection classCollection_;
};

// Enters every built ERP record class into the registry (json_convert_content.cpp).
void enterErpRecordTypes(JsonConvertClassCollection& collection);

// The module's global converter. Read before initErpJsonConvert ran, it becomes a plain
// JsonConvert (without the quantity rule) with its own filled registry.
JsonConvert& jsonConvert();

namespace detail {
// Start-up's one assignment of the global (initErpJsonConvert).
void installJsonConvert(std::unique_ptr<JsonConvert> converter);
// Tests only: forget the global, so that the next read makes a plain converter again.
void resetJsonConvertForTests();
}  // namespace detail

template <class M>
std::optional<M> convertListByType(const Json& maps);

namespace detail {
// fromJsonAsT with the errors it lets through thrown as JsonConvertError.
template <class M>
std::optional<M> fromJsonAsTOrThrow(const Json& value) {
    if (value.is_null()) return std::nullopt;
    if (auto same = JsonConvert::alreadyA<M>(value)) return same;
    if (value.is_array()) {
        for (const auto& element : value) {
            if (!element.is_object())
                throw JsonConvertError("type '" + zq_json_kit::kindName(element) +
                                       "' is not a subtype of type 'Map<String, dynamic>' in type cast");
        }
        return convertListByType<M>(value);
    }
    return jsonConvert().convert<M>(value);
}
}  // namespace detail

// What the top-level conversion gives a caller: the error that reached it, or the value (nothing
// for null, for an unconvertible single value and for an unregistered list type).
template <class M>
using ConvertResult = core_module::Either<JsonConvertError, std::optional<M>>;

// Decoded JSON into the requested type M (a record, a List of records, a plain value). A list must
// hold objects only and is read by convertListByType, whose readers' errors reach the caller as
// the Left; any other value goes through convert and gives nothing when it does not convert.
template <class M>
ConvertResult<M> fromJsonAsT(const Json& value) {
    try {
        return core_module::Right<std::optional<M>>{detail::fromJsonAsTOrThrow<M>(value)};
    } catch (const JsonConvertError& e) {
        return core_module::Left<JsonConvertError>{e};
    }
}

// A record's map, or the error that its writing met (a required field never set).
template <EntityType E>
core_module::Either<JsonConvertError, Json> checkedToJson(const E& record) {
    try {
        return core_module::Right<Json>{record.toJson()};
    } catch (const JsonConvertError& e) {
        return core_module::Left<JsonConvertError>{e};
    }
}

// The first registered type X, in registry order, for which M is a list of X (or of X-or-nothing)
// reads each map; a reader's error is not caught here.
template <class M>
std::optional<M> convertListByType(const Json& maps) {
    if constexpr (IsList<M>::value) {
        using Element = typename IsList<M>::Element;
        using X = typename IsOptionalElement<Element>::Element;
        if constexpr (EntityType<X>) {
            for (const auto& entry : jsonConvert().classCollection().entries()) {
                if (!entry.read || *entry.type != typeid(X)) continue;
                M out;
                out.reserve(maps.size());
                for (const auto& map : maps) {
                    std::optional<X> one;
                    entry.read(map, &one);
                    out.push_back(std::move(*one));
                }
                return out;
            }
        }
    }
    debugPrint(typeName<M>() + " not found");
    return std::nullopt;
}

}  // namespace erp_module
