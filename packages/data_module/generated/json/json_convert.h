#pragma once

// The data module's converter: decoded JSON into entities, lists of entities and plain values.
// One global converter per execution context (thread), reached through jsonConvert().

#include "core_base/src/value_object/quantity_element.h"
#include "data_module/generated/json/json_field.h"
#include "data_module/generated/json/json_value.h"
#include "zq_json_kit/src/convert_rules.h"

#include <nlohmann/json.hpp>

#include <QDateTime>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace data_module::json {

using core_module::QuantityElement;

// JsonTypeError, kindName and requireObject come with json_value.h (zq_json_kit).

// The JSON text of a value for debug lines and text forms. Invalid UTF-8 in a text (possible in
// JSON built in code, e.g. from database rows) becomes U+FFFD instead of failing the dump. A
// value of any depth: a goods field may hold lists nested far deeper than a stack.
std::string dumpText(const Json& value);

// The text form of a value: a text is itself, a whole number its digits, a real number its
// shortest form with ".0" when whole (12.0 gives "12.0"), a flag "true" or "false".
std::string textForm(const Json& value);

template <class T>
concept EntityType = requires {
    { T::kName } -> std::convertible_to<std::string_view>;
};

template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<std::vector<T>> : std::true_type {
    using Element = T;
};

// The name a requested type is known by: the names the conversion rules compare.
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
    else if constexpr (std::is_same_v<T, Number>)
        return "num";
    else if constexpr (std::is_same_v<T, QDateTime>)
        return "DateTime";
    else if constexpr (std::is_same_v<T, QuantityElement>)
        return "QuantityElement";
    else if constexpr (std::is_same_v<T, JsonMap>)
        return "Map<String, dynamic>";
    else if constexpr (std::is_same_v<T, JsonValue> || std::is_same_v<T, Json>)
        return "dynamic";
    else if constexpr (IsList<T>::value) {
        // Appended, not "List<" + name + ">": GCC 12 at -O3 reports a false array-bounds error there.
        std::string name = "List<";
        name += typeName<typename IsList<T>::Element>();
        name += '>';
        return name;
    } else if constexpr (EntityType<T>)
        return std::string(T::kName);
    else
        static_assert(sizeof(T) == 0, "no JSON conversion for this type");
}

template <class T>
constexpr bool isQuantityElementType() {
    if constexpr (std::is_same_v<T, QuantityElement>)
        return true;
    else if constexpr (EntityType<T>)
        return T::kName == std::string_view("QuantityElement");
    else
        return false;
}

// Type name -> reader, filled once in registry order and only looked up afterwards.
class JsonConvertClassCollection {
public:
    // Reads one JSON object into *static_cast<std::optional<Entity>*>(out); throws on failure.
    using Reader = void (*)(const Json& map, void* out);
    struct Entry {
        std::string_view name;
        std::type_index type;
        Reader read;
        // Asked for as one record (fromJsonAsT), a reading failure reaches the caller instead of
        // giving nothing: for pull pages, where nothing would read as the end of the pull.
        bool readFailurePassesThrough = false;
    };

    template <EntityType E>
    void add() {
        byName_.emplace(E::kName, entries_.size());
        entries_.push_back(
            Entry{E::kName, std::type_index(typeid(E)),
                  [](const Json& map, void* out) { *static_cast<std::optional<E>*>(out) = E::fromJson(map); },
                  readFailurePassesThrough<E>()});
    }

    bool isRegistered(std::string_view name) const { return byName_.count(name) != 0; }
    const Entry* find(std::string_view name) const {
        auto it = byName_.find(name);
        return it == byName_.end() ? nullptr : &entries_[it->second];
    }
    const std::vector<Entry>& entries() const { return entries_; }

private:
    // An entity opts in with `static constexpr bool kReadFailurePassesThrough = true;`.
    template <class E>
    static constexpr bool readFailurePassesThrough() {
        if constexpr (requires { E::kReadFailurePassesThrough; })
            return E::kReadFailurePassesThrough;
        else
            return false;
    }

    std::vector<Entry> entries_;
    std::unordered_map<std::string_view, std::size_t> byName_;
};

// Fills the registry with the data module's entity types in their fixed order.
void fillDataModuleRegistry(JsonConvertClassCollection& registry);

class JsonConvert {
public:
    JsonConvert();  // over the data module's registry
    explicit JsonConvert(JsonConvertClassCollection registry);
    virtual ~JsonConvert();
    JsonConvert(const JsonConvert&) = delete;
    JsonConvert& operator=(const JsonConvert&) = delete;

    const JsonConvertClassCollection& registry() const { return registry_; }

    // A T, or nothing for null and for a value that does not convert. Never throws: a failure
    // is one "asT<...>" line on the debug output.
    template <class T>
    std::optional<T> convert(const Json& value) const {
        if (value.is_null()) return std::nullopt;
        if constexpr (isQuantityElementType<T>()) {
            return convertQuantity(value);
        } else {
            if constexpr (std::is_same_v<T, JsonValue>) return JsonValue(value);
            if (auto same = alreadyA<T>(value)) return same;
            try {
                return asT<T>(value);
            } catch (const std::exception& e) {
                reportFailure(typeName<T>(), e.what(), value);
                return std::nullopt;
            }
        }
    }

    // As convert, but a failure is thrown on after its debug line instead of giving nothing.
    template <class T>
    std::optional<T> convertOrThrow(const Json& value) const {
        if (value.is_null()) return std::nullopt;
        if (auto same = alreadyA<T>(value)) return same;
        try {
            return asT<T>(value);
        } catch (const std::exception& e) {
            reportFailure(typeName<T>(), e.what(), value);
            throw;
        }
    }

    // The value is not null and not already a T. Throws when it cannot be converted.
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
            return asBool(value);
        } else if constexpr (std::is_same_v<T, JsonMap>) {
            return JsonMap(value);
        } else if constexpr (EntityType<T>) {
            const auto* entry = registry_.find(T::kName);
            if (!entry || entry->type != std::type_index(typeid(T))) throw unimplemented(typeName<T>());
            std::optional<T> out;
            entry->read(requireObject(value, "Map<String, dynamic>"), &out);
            return out;
        } else {
            throw unimplemented(typeName<T>());
        }
    }

    // A value that already has the requested type passes unchanged.
    template <class T>
    static std::optional<T> alreadyA(const Json& value) {
        if constexpr (std::is_same_v<T, Number>) {
            if (value.is_number_float()) return Number(value.get<double>());
            if (value.is_number()) return Number(value.get<int64_t>());
            return std::nullopt;
        } else {
            return zq_json_kit::alreadyAPlain<T>(value);
        }
    }

protected:
    // A quantity requested from a non-null value. Here, with no quantity rule, by its type
    // name, which is not registered: nothing, with the debug line.
    virtual std::optional<QuantityElement> convertQuantity(const Json& value) const;

    static std::optional<int64_t> asInt(const Json& value);
    static double asDouble(const Json& value);
    static QDateTime asDateTime(const Json& value);
    static bool asBool(const Json& value);
    static std::runtime_error unimplemented(const std::string& name);
    static void reportFailure(const std::string& name, std::string_view error, const Json& value);

private:
    JsonConvertClassCollection registry_;
};

// The data module's converter: quantities by QuantityElement.from, the rest as JsonConvert.
class DataModuleJsonConvert : public JsonConvert {
public:
    using JsonConvert::JsonConvert;

protected:
    std::optional<QuantityElement> convertQuantity(const Json& value) const override;
};

// The converter of the calling thread. Before initDataJsonConvert ran there, a plain
// JsonConvert (without the quantity rule) is made on first use.
JsonConvert& jsonConvert();
// Makes a new DataModuleJsonConvert over a new registry the calling thread's converter.
void initDataJsonConvert();

// One line on the debug output (not the application log).
void debugPrint(const std::string& line);

// Decoded JSON into the requested type M (typically an entity or a List<entity>).
// A list must hold objects only (a JsonTypeError otherwise) and goes to convertListByType,
// whose readers' errors reach the caller; any other value goes to convert and yields nothing
// when it does not convert, except for a registered type whose entry lets failures through:
// then the reading error reaches the caller too (a request turns it into its failure).
template <class M>
std::optional<M> convertListByType(const Json& maps);

template <class M>
std::optional<M> fromJsonAsT(const Json& value) {
    if (value.is_null()) return std::nullopt;
    if (auto same = JsonConvert::alreadyA<M>(value)) return same;
    if (value.is_array()) {
        for (const auto& element : value) {
            if (!element.is_object())
                throw JsonTypeError("type '" + kindName(element) +
                                    "' is not a subtype of type 'Map<String, dynamic>' in type cast");
        }
        return convertListByType<M>(value);
    }
    if constexpr (EntityType<M>) {
        const JsonConvert& convert = jsonConvert();
        const auto* entry = convert.registry().find(M::kName);
        if (entry && entry->readFailurePassesThrough) return convert.convertOrThrow<M>(value);
    }
    return jsonConvert().convert<M>(value);
}

// The first registered type X, in registry order, for which M is a list of X reads each map.
template <class M>
std::optional<M> convertListByType(const Json& maps) {
    if constexpr (IsList<M>::value) {
        using X = typename IsList<M>::Element;
        const std::type_index wanted(typeid(X));
        for (const auto& entry : jsonConvert().registry().entries()) {
            if (entry.type != wanted) continue;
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
    debugPrint(typeName<M>() + " not found");
    return std::nullopt;
}

}  // namespace data_module::json

namespace data_module {
using json::fromJsonAsT;
using json::initDataJsonConvert;
using json::jsonConvert;
}  // namespace data_module
