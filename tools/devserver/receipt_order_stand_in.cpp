#include "tools/devserver/receipt_order_stand_in.h"
#include "tools/devserver/seed_file.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace devserver {

namespace {

using ReceiptOrderJson = nlohmann::ordered_json;

constexpr const char* kReceiptOrderPrefix = "/api/business/receiptOrder/";
constexpr int64_t kReceiptOrderFirstNewId = 64100;
constexpr int64_t kReceiptOrderPending = 5;
constexpr int64_t kReceiptOrderApproved = 10;
constexpr int64_t kReceiptOrderRejected = 11;
constexpr int64_t kReceiptOrderVoided = 25;
constexpr int64_t kReceiptOrderPageSize = 30;

int64_t receiptOrderInteger(const ReceiptOrderJson& value, int64_t fallback) {
    if (value.is_number_integer()) return value.get<int64_t>();
    if (value.is_string()) try {
            return std::stoll(value.get<std::string>());
        } catch (const std::exception&) {
        }
    return fallback;
}

std::string receiptOrderLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

std::string receiptOrderText(const ReceiptOrderJson& object, const char* key) {
    if (!object.is_object()) return {};
    const auto value = object.value(key, ReceiptOrderJson());
    return value.is_string() ? value.get<std::string>() : std::string();
}

bool receiptOrderHasKeyword(const ReceiptOrderJson& receipt, const std::string& keyword) {
    if (keyword.empty()) return true;
    const std::string wanted = receiptOrderLower(keyword);
    for (const std::string& text :
         {receiptOrderText(receipt, "number"),
          receiptOrderText(receipt.value("customerData", ReceiptOrderJson()), "name"),
          receiptOrderText(receipt.value("storeDateDTO", ReceiptOrderJson()), "storeName")})
        if (receiptOrderLower(text).find(wanted) != std::string::npos) return true;
    return false;
}

// A list key narrows only when it holds values; null or empty lets every receipt through.
bool receiptOrderInList(const ReceiptOrderJson& body, const char* key, const ReceiptOrderJson& value) {
    const auto list = body.value(key, ReceiptOrderJson());
    if (!list.is_array() || list.empty()) return true;
    const int64_t wanted = receiptOrderInteger(value, -1);
    return std::any_of(list.begin(), list.end(),
                       [&](const ReceiptOrderJson& item) { return receiptOrderInteger(item, -2) == wanted; });
}

bool receiptOrderMatches(const ReceiptOrderJson& receipt, const ReceiptOrderJson& body) {
    if (!receiptOrderHasKeyword(receipt, receiptOrderText(body, "appKeyWord"))) return false;
    if (!receiptOrderInList(body, "orderStatusList", receipt.value("orderStatus", ReceiptOrderJson())))
        return false;
    if (!receiptOrderInList(body, "customerId", receipt.value("customerId", ReceiptOrderJson())))
        return false;
    if (!receiptOrderInList(body, "retailerId", receipt.value("retailerId", ReceiptOrderJson())))
        return false;
    for (const char* key : {"customerType", "nucleus"}) {
        const auto wanted = body.value(key, ReceiptOrderJson());
        if (!wanted.is_null() && receiptOrderInteger(wanted, -1) !=
                                     receiptOrderInteger(receipt.value(key, ReceiptOrderJson()), -2))
            return false;
    }
    return true;
}

// "yyyy-MM-dd HH:mm:ss" shown as the list's "dd/MM/yyyy HH:mm"; empty for anything else.
std::string receiptOrderShownTime(const ReceiptOrderJson& text) {
    if (!text.is_string()) return {};
    const auto value = text.get<std::string>();
    if (value.size() < 16 || value[4] != '-' || value[7] != '-') return {};
    return value.substr(8, 2) + "/" + value.substr(5, 2) + "/" + value.substr(0, 4) + " " +
           value.substr(11, 5);
}

int64_t receiptOrderIdOf(const ReceiptOrderJson& detail) {
    const auto form = detail.value("form", ReceiptOrderJson::object());
    return form.is_object() ? receiptOrderInteger(form.value("id", ReceiptOrderJson()), -1) : -1;
}

}  // namespace

struct ReceiptOrderStandIn::Impl {
    mutable std::mutex mutex;
    ReceiptOrderJson receipts = ReceiptOrderJson::array();
    ReceiptOrderJson details = ReceiptOrderJson::array();
    int64_t nextId = kReceiptOrderFirstNewId;
    std::map<int64_t, ReceiptOrderJson> accounts;  // the fund accounts by id
    Namer namer;

    ReceiptOrderJson nameOf(const char* what, const ReceiptOrderJson& id) const {
        const int64_t number = receiptOrderInteger(id, -1);
        return namer && number >= 0 ? namer(what, number) : ReceiptOrderJson();
    }

    // What the server adds to a receipt the editor sends: the names of its customer, salesperson
    // and fund accounts, and the company's own currency (the seed's companies: KES) when it has none.
    void describe(ReceiptOrderJson& kept) const {
        auto& form = kept["form"];
        const bool customerPayee =
            receiptOrderInteger(form.value("customerType", ReceiptOrderJson()), 1) == 1;
        if (customerPayee && form.value("cus", ReceiptOrderJson()).is_null()) {
            const auto customer = nameOf("customer", form.value("customerId", ReceiptOrderJson()));
            if (!customer.is_null()) {
                form["cus"] = customer;
                if (form.value("customerData", ReceiptOrderJson()).is_null()) form["customerData"] = customer;
            }
        }
        if (form.value("personData", ReceiptOrderJson()).is_null()) {
            const auto person = nameOf("person", form.value("peopleId", ReceiptOrderJson()));
            if (!person.is_null()) form["personData"] = person;
        }
        for (const auto& [key, value] :
             {std::pair{"foreignCurrencyCode", "KES"}, std::pair{"foreignCurrencySymbol", "KSh"},
              std::pair{"localCurrencyCode", "KES"}})
            if (receiptOrderText(form, key).empty()) form[key] = value;
        if (!kept["info"].is_array()) return;
        for (auto& line : kept["info"]) {
            if (!line.is_object() || !line.value("accountData", ReceiptOrderJson()).is_null()) continue;
            const auto account =
                accounts.find(receiptOrderInteger(line.value("accountId", ReceiptOrderJson()), -1));
            if (account == accounts.end()) continue;
            line["accountData"] = ReceiptOrderJson::object();
            for (const char* key : {"id", "name", "number"})
                line["accountData"][key] = account->second.value(key, ReceiptOrderJson());
        }
    }

    ReceiptOrderJson* detail(int64_t id) {
        for (auto& kept : details)
            if (receiptOrderIdOf(kept) == id) return &kept;
        return nullptr;
    }

    // The id of a body's one-element "id" list when this stand-in keeps that receipt; -1 else.
    int64_t keptId(const ReceiptOrderJson& body) {
        const auto ids = body.is_object() ? body.value("id", ReceiptOrderJson()) : ReceiptOrderJson();
        if (!ids.is_array() || ids.size() != 1) return -1;
        const int64_t id = receiptOrderInteger(ids[0], -1);
        return detail(id) ? id : -1;
    }

    // An approved receipt is offset against the invoices its lines name: every line one (offset),
    // some (partially), none (not offset); a receipt not approved offsets nothing.
    static int64_t offsetStateOf(const ReceiptOrderJson& kept, int64_t status) {
        if (status != kReceiptOrderApproved) return 0;
        std::size_t lines = 0;
        std::size_t againstInvoices = 0;
        for (const auto& line : kept.value("info", ReceiptOrderJson::array())) {
            if (!line.is_object()) continue;
            ++lines;
            const auto relation = line.value("relation", ReceiptOrderJson());
            if (relation.is_object() && relation.value("model", ReceiptOrderJson()) == "fnSaleOrderInvoice")
                ++againstInvoices;
        }
        if (againstInvoices == 0) return 0;
        return againstInvoices == lines ? 2 : 1;
    }

    void setStatus(int64_t id, int64_t status) {
        auto& kept = *detail(id);
        auto& form = kept["form"];
        form["orderStatus"] = status;
        form["examine"] = status == kReceiptOrderApproved ? 1 : 0;
        form["nucleus"] = offsetStateOf(kept, status);
        for (auto& row : receipts)
            if (receiptOrderInteger(row.value("id", ReceiptOrderJson()), -2) == id) {
                row["orderStatus"] = status;
                row["examine"] = form["examine"];
                row["nucleus"] = form["nucleus"];
            }
    }

    void destroy(int64_t id) {
        details.erase(
            std::remove_if(details.begin(), details.end(),
                           [id](const ReceiptOrderJson& kept) { return receiptOrderIdOf(kept) == id; }),
            details.end());
        receipts.erase(std::remove_if(receipts.begin(), receipts.end(),
                                      [id](const ReceiptOrderJson& row) {
                                          return receiptOrderInteger(row.value("id", ReceiptOrderJson()),
                                                                     -2) == id;
                                      }),
                       receipts.end());
    }

    // The row of the list that a saved receipt shows as; its payee's names are taken from a row of
    // the same customer or store.
    ReceiptOrderJson listRow(const ReceiptOrderJson& form) const {
        ReceiptOrderJson row = ReceiptOrderJson::object();
        for (const char* key :
             {"id", "customerType", "retailerId", "customerId", "time", "number", "foreignCurrencyId",
              "foreignCurrencyCode", "examine", "orderStatus", "nucleus", "total"})
            row[key] = form.value(key, ReceiptOrderJson());
        row["timeStr"] = receiptOrderShownTime(form.value("time", ReceiptOrderJson()));
        row["storeDateDTO"] = nullptr;
        // the receipt's own customer, as described at its save; a seed row of the same customer
        // names it for a receipt that came without one
        row["customerData"] = form.value("customerData", ReceiptOrderJson());
        for (const auto& other : receipts) {
            if (row["customerData"].is_null() && !form.value("customerId", ReceiptOrderJson()).is_null() &&
                other.value("customerId", ReceiptOrderJson()) == form.value("customerId", ReceiptOrderJson()))
                row["customerData"] = other.value("customerData", ReceiptOrderJson());
            if (!form.value("retailerId", ReceiptOrderJson()).is_null() &&
                other.value("retailerId", ReceiptOrderJson()) == form.value("retailerId", ReceiptOrderJson()))
                row["storeDateDTO"] = other.value("storeDateDTO", ReceiptOrderJson());
        }
        return row;
    }

    // A save: a body without id but with its payee makes a new receipt under the next id, one with
    // a kept id updates it; the id it answers, -1 for a body this stand-in does not keep.
    int64_t save(const ReceiptOrderJson& body) {
        const auto sent = body.value("form", ReceiptOrderJson::object());
        if (!sent.is_object()) return -1;
        const auto sentId = sent.value("id", ReceiptOrderJson());
        int64_t id = -1;
        if (sentId.is_null()) {
            // a receipt without payee is no receipt the editor makes: the seed route answers it
            if (sent.value("customerId", ReceiptOrderJson()).is_null() &&
                sent.value("retailerId", ReceiptOrderJson()).is_null())
                return -1;
            id = nextId++;
            details.push_back({{"form", {{"id", id}, {"orderStatus", 0}, {"nucleus", 0}}},
                               {"info", ReceiptOrderJson::array()}});
        } else {
            id = receiptOrderInteger(sentId, -1);
            if (!detail(id)) return -1;
        }
        auto& kept = *detail(id);
        // another customer or salesperson is named anew
        for (const auto& [idKey, names] :
             {std::pair{"customerId", std::vector<const char*>{"cus", "customerData"}},
              std::pair{"peopleId", std::vector<const char*>{"personData"}}})
            if (sent.contains(idKey) && sent[idKey] != kept["form"].value(idKey, ReceiptOrderJson()))
                for (const char* name : names) kept["form"].erase(name);
        for (const auto& [key, value] : sent.items())
            if (key != "id") kept["form"][key] = value;
        kept["form"]["timeStr"] = receiptOrderShownTime(kept["form"].value("time", ReceiptOrderJson()));
        kept["info"] = body.value("info", ReceiptOrderJson::array());
        describe(kept);
        auto row = listRow(kept["form"]);
        bool listed = false;
        for (auto& shown : receipts)
            if (receiptOrderInteger(shown.value("id", ReceiptOrderJson()), -2) == id) {
                shown = row;
                listed = true;
            }
        // the newest first, as the server lists them
        if (!listed) receipts.insert(receipts.begin(), std::move(row));
        return id;
    }

    // The answer's info for an action on a kept receipt; none for anything else.
    std::optional<ReceiptOrderJson> act(const std::string& name, const std::string& method,
                                        const ReceiptOrderJson& body) {
        const int64_t id = keptId(body);
        if (id < 0) return std::nullopt;
        if (name == "submit" && method == "POST") {
            setStatus(id, kReceiptOrderPending);
        } else if (name == "examine" && method == "POST") {
            const bool approve = receiptOrderInteger(body.value("type", ReceiptOrderJson()), 0) == 1;
            setStatus(id, approve ? kReceiptOrderApproved : kReceiptOrderPending);
        } else if (name == "reject" && method == "POST") {
            setStatus(id, kReceiptOrderRejected);
        } else if (name == "invalid" && method == "POST") {
            setStatus(id, kReceiptOrderVoided);
            (*detail(id))["form"]["invalidReason"] = body.value("type", ReceiptOrderJson());
        } else if (name == "destroy" && method == "DELETE") {
            destroy(id);
        } else {
            return std::nullopt;
        }
        return ReceiptOrderJson(true);
    }

    ReceiptOrderJson page(const ReceiptOrderJson& body) const {
        ReceiptOrderJson matched = ReceiptOrderJson::array();
        for (const auto& receipt : receipts)
            if (receiptOrderMatches(receipt, body)) matched.push_back(receipt);
        const int64_t number =
            std::max<int64_t>(1, receiptOrderInteger(body.value("page", ReceiptOrderJson()), 1));
        const int64_t size = std::max<int64_t>(
            1, receiptOrderInteger(body.value("size", ReceiptOrderJson()), kReceiptOrderPageSize));
        const int64_t total = int64_t(matched.size());
        ReceiptOrderJson data = ReceiptOrderJson::array();
        for (int64_t i = (number - 1) * size; i < std::min(total, number * size); ++i)
            data.push_back(matched[std::size_t(i)]);
        ReceiptOrderJson answer = ReceiptOrderJson::object();
        answer["total"] = total;
        answer["size"] = size;
        answer["current"] = number;
        answer["pages"] = (total + size - 1) / size;
        answer["data"] = std::move(data);
        return answer;
    }
};

ReceiptOrderStandIn::ReceiptOrderStandIn() : d(std::make_unique<Impl>()) {}

ReceiptOrderStandIn::~ReceiptOrderStandIn() = default;

bool ReceiptOrderStandIn::load(const std::filesystem::path& recordFile,
                               const std::filesystem::path& detailFile) {
    std::lock_guard lock(d->mutex);
    if (const auto in = readSeedBytes(recordFile)) {
        const auto seed = ReceiptOrderJson::parse(*in, nullptr, false);
        if (!seed.is_object() || !seed.value("data", ReceiptOrderJson()).is_array()) return false;
        d->receipts = seed["data"];
    }
    if (const auto in = readSeedBytes(detailFile)) {
        const auto seed = ReceiptOrderJson::parse(*in, nullptr, false);
        if (!seed.is_object() || !seed.value("receipts", ReceiptOrderJson()).is_array()) return false;
        d->details = seed["receipts"];
    }
    if (const auto in = readSeedBytes(recordFile.parent_path() / "account_elect.json")) {
        const auto page = ReceiptOrderJson::parse(*in, nullptr, false);
        const auto rows = page.is_object() ? page.value("data", ReceiptOrderJson()) : ReceiptOrderJson();
        if (rows.is_array())
            for (const auto& row : rows)
                if (row.is_object())
                    d->accounts[receiptOrderInteger(row.value("id", ReceiptOrderJson()), -1)] = row;
    }
    return true;
}

nlohmann::ordered_json ReceiptOrderStandIn::state() const {
    std::lock_guard lock(d->mutex);
    ReceiptOrderJson details = ReceiptOrderJson::array();
    for (const auto& kept : d->details)
        if (receiptOrderIdOf(kept) >= kReceiptOrderFirstNewId) details.push_back(kept);
    ReceiptOrderJson rows = ReceiptOrderJson::array();
    for (const auto& row : d->receipts)
        if (receiptOrderInteger(row.value("id", ReceiptOrderJson()), -1) >= kReceiptOrderFirstNewId)
            rows.push_back(row);
    return {{"details", std::move(details)}, {"rows", std::move(rows)}, {"nextId", d->nextId}};
}

void ReceiptOrderStandIn::restore(const nlohmann::ordered_json& state) {
    if (!state.is_object()) return;
    std::lock_guard lock(d->mutex);
    const auto details = state.value("details", ReceiptOrderJson::array());
    const auto rows = state.value("rows", ReceiptOrderJson::array());
    if (!details.is_array() || !rows.is_array()) return;
    for (const auto& kept : details) {
        const int64_t id = receiptOrderIdOf(kept);
        if (id < kReceiptOrderFirstNewId) continue;
        d->destroy(id);
        d->details.push_back(kept);
    }
    // the newest first, as they were listed
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        if (it->is_object() && d->detail(receiptOrderInteger(it->value("id", ReceiptOrderJson()), -1)))
            d->receipts.insert(d->receipts.begin(), *it);
    d->nextId = std::max(d->nextId, receiptOrderInteger(state.value("nextId", ReceiptOrderJson()), 0));
}

void ReceiptOrderStandIn::setNamer(Namer namer) {
    std::lock_guard lock(d->mutex);
    d->namer = std::move(namer);
}

bool ReceiptOrderStandIn::serve(const httplib::Request& req, httplib::Response& res) {
    if (req.path.rfind(kReceiptOrderPrefix, 0) != 0) return false;
    const auto name = req.path.substr(std::string(kReceiptOrderPrefix).size());
    auto body = ReceiptOrderJson::parse(req.body.empty() ? "{}" : req.body, nullptr, false);
    if (!body.is_object()) body = ReceiptOrderJson::object();
    ReceiptOrderJson envelope = ReceiptOrderJson::object();
    envelope["code"] = "1";
    envelope["message"] = "success";
    {
        std::lock_guard lock(d->mutex);
        if (name == "record" && req.method == "POST") {
            envelope["info"] = d->page(body);
        } else if (name == "info" && req.method == "GET") {
            const auto* kept =
                d->detail(receiptOrderInteger(ReceiptOrderJson(req.get_param_value("id")), -1));
            if (!kept) return false;
            envelope["info"] = *kept;
        } else if (name == "save" && req.method == "POST") {
            const int64_t id = d->save(body);
            if (id < 0) return false;
            envelope["info"] = id;
        } else if (auto done = d->act(name, req.method, body)) {
            envelope["info"] = std::move(*done);
        } else {
            return false;
        }
    }
    res.set_content(envelope.dump(-1, ' ', false, ReceiptOrderJson::error_handler_t::replace),
                    "application/json;charset=UTF-8");
    return true;
}

}  // namespace devserver
