#include "data_module/src/db/table/app/damaged_order_body.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <optional>

namespace data_module {

namespace {

using DamagedBodyJson = nlohmann::json;

void damagedBodySkipBlanks(std::string_view text, std::size_t& at) {
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
}

// Where the object starting at `at` ("{") ends, just past its "}"; none when the text ends first.
std::optional<std::size_t> damagedBodyObjectEnd(std::string_view text, std::size_t at) {
    int depth = 0;
    bool inText = false;
    for (std::size_t i = at; i < text.size(); ++i) {
        const char c = text[i];
        if (inText) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inText = false;
        } else if (c == '"') {
            inText = true;
        } else if (c == '{') {
            ++depth;
        } else if (c == '}' && --depth == 0) {
            return i + 1;
        }
    }
    return std::nullopt;
}

// The objects of the list under `key`, each parsed alone, until one does not read.
std::vector<DamagedBodyJson> damagedBodyObjects(std::string_view text, std::string_view key, bool& whole) {
    whole = false;
    std::vector<DamagedBodyJson> objects;
    const std::string quoted = "\"" + std::string(key) + "\"";
    auto at = text.find(quoted);
    if (at == std::string_view::npos) return objects;
    at += quoted.size();
    damagedBodySkipBlanks(text, at);
    if (at >= text.size() || text[at] != ':') return objects;
    ++at;
    damagedBodySkipBlanks(text, at);
    if (at >= text.size() || text[at] != '[') return objects;
    ++at;
    for (;;) {
        damagedBodySkipBlanks(text, at);
        if (at < text.size() && text[at] == ']') {
            whole = true;
            return objects;
        }
        if (!objects.empty()) {
            if (at >= text.size() || text[at] != ',') return objects;
            ++at;
            damagedBodySkipBlanks(text, at);
        }
        if (at >= text.size() || text[at] != '{') return objects;
        const auto end = damagedBodyObjectEnd(text, at);
        if (!end) return objects;
        auto object = DamagedBodyJson::parse(text.substr(at, *end - at), nullptr, false);
        if (!object.is_object()) return objects;
        objects.push_back(std::move(object));
        at = *end;
    }
}

std::string damagedBodyText(const DamagedBodyJson& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end()) return {};
    if (found->is_string()) return found->get<std::string>();
    if (found->is_number()) return found->dump();
    return {};
}

}  // namespace

DamagedOrderList<DamagedOrderLine> damagedOrderLines(std::string_view body) {
    DamagedOrderList<DamagedOrderLine> lines;
    for (const auto& line : damagedBodyObjects(body, "posInfoList", lines.whole))
        lines.read.push_back({.name = damagedBodyText(line, "goodsName"),
                              .goodsId = damagedBodyText(line, "goodsId"),
                              .quantity = damagedBodyText(line, "nums"),
                              .total = damagedBodyText(line, "total")});
    return lines;
}

DamagedOrderList<DamagedOrderPayment> damagedOrderPayments(std::string_view body) {
    DamagedOrderList<DamagedOrderPayment> payments;
    for (const auto& payment : damagedBodyObjects(body, "settlementList", payments.whole))
        payments.read.push_back({.method = damagedBodyText(payment, "paymentTypeDesc"),
                                 .amount = damagedBodyText(payment, "amount")});
    return payments;
}

}  // namespace data_module
