/*
 * Answers the expense type list from a JSON array read once into memory. Each request filters that
 * array by ids and by name, then cuts one page out of what is left, so the totals describe the
 * filtered list and not the whole seed. No lock guards the array, so load has to be finished
 * before requests are served on other threads.
 */
#include "tools/devserver/expense_type_stand_in.h"
#include "tools/devserver/seed_file.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <string>

namespace devserver {

namespace {

using ExpenseTypeJson = nlohmann::ordered_json;

constexpr const char* kExpenseTypePath = "/api/base/expensesType/expElect";
constexpr const char* kExpenseTypeJsonType = "application/json;charset=UTF-8";

std::string expenseTypeLowered(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // the bytes of UTF-8 text can be where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

int64_t expenseTypeNumber(const ExpenseTypeJson& body, const char* key, int64_t fallback) {
    return body.contains(key) && body[key].is_number_integer() ? body[key].get<int64_t>() : fallback;
}

bool expenseTypeAskedFor(const ExpenseTypeJson& type, const ExpenseTypeJson& ids) {
    // An absent, empty or non-array "ids" means no restriction, not an empty result.
    if (!ids.is_array() || ids.empty()) return true;
    // The comparison is between JSON values, so the number 5 finds the id 5 but the string "5"
    // does not.
    return std::any_of(ids.begin(), ids.end(),
                       [&type](const ExpenseTypeJson& id) { return id == type["id"]; });
}

bool expenseTypeMatches(const ExpenseTypeJson& type, const std::string& query) {
    if (query.empty()) return true;
    const std::string name =
        type.contains("name") && type["name"].is_string() ? type["name"].get<std::string>() : "";
    return expenseTypeLowered(name).find(expenseTypeLowered(query)) != std::string::npos;
}

}  // namespace

struct ExpenseTypeStandIn::Impl {
    ExpenseTypeJson types = ExpenseTypeJson::array();
};

ExpenseTypeStandIn::ExpenseTypeStandIn() : d(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares it.
ExpenseTypeStandIn::~ExpenseTypeStandIn() = default;

bool ExpenseTypeStandIn::load(const std::filesystem::path& file) {
    const auto in = readSeedBytes(file);
    if (!in) return true;
    auto types = ExpenseTypeJson::parse(*in, nullptr, false);
    // A text that does not parse gives a discarded value, which is no array either; the types
    // already held stay as they were.
    if (!types.is_array()) return false;
    d->types = std::move(types);
    return true;
}

bool ExpenseTypeStandIn::serve(const httplib::Request& req, httplib::Response& res) const {
    if (req.path != kExpenseTypePath || req.method != "POST") return false;
    auto body = ExpenseTypeJson::parse(req.body, nullptr, false);
    // A body that is no object is treated as an empty one and gets the first page of everything.
    if (!body.is_object()) body = ExpenseTypeJson::object();
    const std::string query =
        body.contains("query") && body["query"].is_string() ? body["query"].get<std::string>() : "";
    const ExpenseTypeJson ids = body.contains("ids") ? body["ids"] : ExpenseTypeJson();
    ExpenseTypeJson kept = ExpenseTypeJson::array();
    for (const auto& type : d->types)
        if (expenseTypeAskedFor(type, ids) && expenseTypeMatches(type, query)) kept.push_back(type);

    // Raising both values to at least 1 keeps the divisions below from dividing by zero and the
    // first index from going negative.
    const int64_t size = std::max<int64_t>(expenseTypeNumber(body, "size", 20), 1);
    const int64_t page = std::max<int64_t>(expenseTypeNumber(body, "page", 1), 1);
    const auto total = int64_t(kept.size());
    // With 45 matches and size 20, page 3 starts at 40 and returns 5 rows; page 4 has 3 > 45 / 20,
    // so it starts at 45 and returns an empty list.
    ExpenseTypeJson data = ExpenseTypeJson::array();
    // a size larger than the list is a whole-list request: no product may overflow
    const int64_t first = page - 1 > total / size ? total : (page - 1) * size;
    for (int64_t i = first; i < total && i - first < size; ++i) data.push_back(kept[std::size_t(i)]);
    ExpenseTypeJson info = ExpenseTypeJson::object();
    info["total"] = total;
    info["size"] = size;
    info["current"] = page;
    info["pages"] = (total + size - 1) / size;
    info["data"] = std::move(data);
    ExpenseTypeJson answer = ExpenseTypeJson::object();
    answer["code"] = "1";
    answer["message"] = "success";
    answer["info"] = std::move(info);
    res.set_content(answer.dump(-1, ' ', false, ExpenseTypeJson::error_handler_t::replace),
                    kExpenseTypeJsonType);
    return true;
}

}  // namespace devserver
