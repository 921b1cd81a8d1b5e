#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace core_module::intl {

// One row of a message table file: key and text, both UTF-8, in file order.
using MessageRow = std::pair<std::string, std::string>;

struct MessageTableRead {
    std::vector<MessageRow> rows;  // every member as written, repeated keys included
    std::optional<std::string> error;
};

// Reads a table file: one JSON object whose members all hold text. Unlike a JSON
// object parse it keeps every member, so a repeated key stays visible to the checks.
MessageTableRead readMessageTable(std::string_view json);

// Rows must stand in strictly ascending byte order of their keys, which also rules
// out a repeated key; the answer names the first row out of place.
std::optional<std::string> checkTableOrder(const std::vector<MessageRow>& rows);

}  // namespace core_module::intl
