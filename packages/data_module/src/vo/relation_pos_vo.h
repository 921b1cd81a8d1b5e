#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace zq_json_kit {
class JsonTextWriter;
}  // namespace zq_json_kit

namespace data_module {

// The link of a refund line to the sold line: "form" is the sale order's id, "info" the sold
// line's id. Written only; the other fields are never set and go out as null.
struct RelationPosVo {
    std::optional<int64_t> form;
    std::optional<int64_t> id;
    std::optional<std::string> model;
    std::optional<int64_t> user;
    std::optional<int64_t> info;
    std::optional<int64_t> type;
    std::optional<std::string> time;
    std::optional<std::string> timeStr;
    std::optional<std::string> number;
    std::optional<int64_t> state;
    std::optional<int64_t> ainfoId;

    // All eleven keys, in the order of the fields.
    nlohmann::ordered_json toJson() const;
    void writeJsonText(zq_json_kit::JsonTextWriter& out) const;
    bool operator==(const RelationPosVo&) const = default;
};

}  // namespace data_module
