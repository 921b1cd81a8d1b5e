#pragma once

// The writing side of the local order body. Each part lists its keys once, in a function template
// over an output: TreeOut builds the part's JSON tree (toJson), TextOut writes its compact text
// straight (writeJsonText), byte for byte the tree's dump. Included by .cpp files only.

#include "data_module/src/vo/vo_read_rules.h"
#include "zq_json_kit/src/json_text_writer.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace data_module {

struct MemberEntity;
struct TaxTypeEntity;
struct PromotionBundledItem;

namespace vo_rules {

// The texts of the records a body holds that are not body parts themselves.
void writePartText(zq_json_kit::JsonTextWriter& out, const MemberEntity& member);
void writePartText(zq_json_kit::JsonTextWriter& out, const TaxTypeEntity& type);
void writePartText(zq_json_kit::JsonTextWriter& out, const PromotionBundledItem& item);

template <class Part>
void writeAnyPartText(zq_json_kit::JsonTextWriter& out, const Part& part) {
    if constexpr (requires { part.writeJsonText(out); })
        part.writeJsonText(out);
    else
        writePartText(out, part);
}

// Values a part writes: texts, whole numbers and lists of texts, null for none.
class TreeOut {
public:
    explicit TreeOut(std::size_t keys) : map_(Json::object()) {
        // room for every key at once: a growing map copies its entries whole (their keys are const)
        map_.get_ref<Json::object_t&>().reserve(keys);
    }

    template <class T>
    void field(std::string_view key, const T& value) {
        put(map_, key, Json(value));
    }
    template <class T>
    void field(std::string_view key, const std::optional<T>& value) {
        put(map_, key, jsonOrNull(value));
    }
    template <class T>
    void fieldIfSet(std::string_view key, const std::optional<T>& value) {
        if (value) put(map_, key, *value);
    }
    template <class Part>
    void part(std::string_view key, const std::optional<Part>& value) {
        put(map_, key, value ? value->toJson() : Json(nullptr));
    }
    template <class Part>
    void parts(std::string_view key, const std::vector<Part>& list) {
        put(map_, key, partList(list));
    }
    template <class Part>
    void parts(std::string_view key, const std::optional<std::vector<Part>>& list) {
        put(map_, key, list ? partList(*list) : Json(nullptr));
    }
    template <class Part>
    void partsIfSet(std::string_view key, const std::optional<std::vector<Part>>& list) {
        if (list) put(map_, key, partList(*list));
    }

    Json take() { return std::move(map_); }

private:
    template <class Part>
    static Json partList(const std::vector<Part>& list) {
        Json array = Json::array();
        array.get_ref<Json::array_t&>().reserve(list.size());
        for (const auto& element : list) array.push_back(element.toJson());
        return array;
    }

    Json map_;
};

class TextOut {
public:
    // Opens the part's map; close() ends it.
    explicit TextOut(zq_json_kit::JsonTextWriter& out) : out_(out) { out_.beginObject(); }
    void close() { out_.endObject(); }

    void field(std::string_view key, const std::string& value) {
        out_.ownKey(key);
        out_.text(value);
    }
    void field(std::string_view key, int64_t value) {
        out_.ownKey(key);
        out_.integer(value);
    }
    template <class T>
    void field(std::string_view key, const std::optional<T>& value) {
        out_.ownKey(key);
        if (value)
            write(*value);
        else
            out_.null();
    }
    template <class T>
    void fieldIfSet(std::string_view key, const std::optional<T>& value) {
        if (value) field(key, *value);
    }
    template <class Part>
    void part(std::string_view key, const std::optional<Part>& value) {
        out_.ownKey(key);
        if (value)
            writeAnyPartText(out_, *value);
        else
            out_.null();
    }
    template <class Part>
    void parts(std::string_view key, const std::vector<Part>& list) {
        out_.ownKey(key);
        partList(list);
    }
    template <class Part>
    void parts(std::string_view key, const std::optional<std::vector<Part>>& list) {
        out_.ownKey(key);
        if (list)
            partList(*list);
        else
            out_.null();
    }
    template <class Part>
    void partsIfSet(std::string_view key, const std::optional<std::vector<Part>>& list) {
        if (list) parts(key, *list);
    }

private:
    void write(const std::string& value) { out_.text(value); }
    void write(int64_t value) { out_.integer(value); }
    void write(const std::vector<std::string>& values) {
        out_.beginArray();
        for (const auto& value : values) out_.text(value);
        out_.endArray();
    }
    template <class Part>
    void partList(const std::vector<Part>& list) {
        out_.beginArray();
        for (const auto& element : list) writeAnyPartText(out_, element);
        out_.endArray();
    }

    zq_json_kit::JsonTextWriter& out_;
};

}  // namespace vo_rules

}  // namespace data_module
