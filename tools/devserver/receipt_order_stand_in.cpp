#include "tools/devserver/receipt_order_stand_in.h"
#include "tools/devserver/book_money.h"
#include "tools/devserver/list_filter.h"
#include "tools/devserver/seed_file.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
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

// The value under `key`, null when there is none (looked up in place, not copied).
const ReceiptOrderJson& receiptOrderAt(const ReceiptOrderJson& object, const char* key) {
    static const ReceiptOrderJson none;
    if (!object.is_object()) return none;
    const auto it = object.find(key);
    return it == object.end() ? none : *it;
}

// The text under `key`, empty for any other value (not copied).
const std::string& receiptOrderText(const ReceiptOrderJson& object, const char* key) {
    static const std::string none;
    const auto& value = receiptOrderAt(object, key);
    return value.is_string() ? value.get_ref<const std::string&>() : none;
}

// Whether `text` holds `lowered` (lower case), in any case of its Latin letters, without a copy.
bool receiptOrderHolds(const std::string& text, const std::string& lowered) {
    return std::search(text.begin(), text.end(), lowered.begin(), lowered.end(), [](char have, char wanted) {
               return (have >= 'A' && have <= 'Z' ? char(have - 'A' + 'a') : have) == wanted;
           }) != text.end();
}

// A whole number as the lists send one: an integer or its text.
std::optional<int64_t> receiptOrderWhole(const ReceiptOrderJson& value) {
    if (value.is_number_integer()) return value.get<int64_t>();
    if (!value.is_string()) return std::nullopt;
    const auto text = value.get<std::string>();
    if (text.empty() || text.size() > 18 ||
        !std::all_of(text.begin() + (text[0] == '-' ? 1 : 0), text.end(),
                     [](unsigned char c) { return std::isdigit(c); }))
        return std::nullopt;
    return text == "-" ? std::nullopt : std::optional<int64_t>(std::stoll(text));
}

// The list's filter, read once from the body for every receipt it is matched against. A list of
// ids narrows only when it holds some; null or empty lets every receipt through.
struct ReceiptOrderFilter {
    std::string keyword;  // lower case, in the number or the payee's name
    std::optional<std::set<int64_t>> statuses, customers, stores;
    std::optional<int64_t> customerType, nucleus;
    std::string from, to;  // "yyyy-MM-dd HH:mm:ss" against "time"; empty: open

    bool keepsAll() const {
        return keyword.empty() && !statuses && !customers && !stores && !customerType && !nucleus &&
               from.empty() && to.empty();
    }

    bool keeps(const ReceiptOrderJson& receipt) const {
        const auto in = [&](const std::optional<std::set<int64_t>>& ids, const char* key) {
            return !ids || ids->count(receiptOrderWhole(receiptOrderAt(receipt, key)).value_or(-2)) > 0;
        };
        const auto equal = [&](const std::optional<int64_t>& wanted, const char* key) {
            return !wanted || receiptOrderWhole(receiptOrderAt(receipt, key)) == wanted;
        };
        if (!in(statuses, "orderStatus") || !in(customers, "customerId") || !in(stores, "retailerId") ||
            !equal(customerType, "customerType") || !equal(nucleus, "nucleus"))
            return false;
        if (!from.empty() || !to.empty()) {
            // a receipt without its time is in no range
            const std::string& time = receiptOrderText(receipt, "time");
            if (time.empty() || (!from.empty() && time < from) || (!to.empty() && time > to)) return false;
        }
        if (keyword.empty()) return true;
        return receiptOrderHolds(receiptOrderText(receipt, "number"), keyword) ||
               receiptOrderHolds(receiptOrderText(receiptOrderAt(receipt, "customerData"), "name"),
                                 keyword) ||
               receiptOrderHolds(receiptOrderText(receiptOrderAt(receipt, "storeDateDTO"), "storeName"),
                                 keyword);
    }
};

// The filter of a list or totals body; the reason it is refused when a key holds what no list sends.
std::optional<ReceiptOrderFilter> receiptOrderFilterOf(const ReceiptOrderJson& body, std::string& refusal) {
    using T = ListFilterType;
    static const std::vector<ListFilterKey> keys = {{"orderStatusList", T::Ids}, {"customerId", T::Ids},
                                                    {"retailerId", T::Ids},      {"customerType", T::Whole},
                                                    {"nucleus", T::Whole},       {"page", T::Whole},
                                                    {"size", T::Whole},          {"appKeyWord", T::Text},
                                                    {"startTime", T::From},      {"endTime", T::To}};
    const auto read = ListFilter::read(body, keys, refusal);
    if (!read) return std::nullopt;
    ReceiptOrderFilter filter;
    // a list of ids narrows only when it holds some
    for (const auto& [key, ids] :
         {std::pair{"orderStatusList", &filter.statuses}, std::pair{"customerId", &filter.customers},
          std::pair{"retailerId", &filter.stores}})
        if (const auto& sent = read->ids(key); !sent.empty())
            *ids = std::set<int64_t>(sent.begin(), sent.end());
    filter.customerType = read->whole("customerType");
    filter.nucleus = read->whole("nucleus");
    filter.keyword = receiptOrderLower(read->text("appKeyWord"));
    filter.from = read->text("startTime");
    filter.to = read->text("endTime");
    return filter;
}

// The lines' amount that is offset against invoices: what each line against one settles (a line
// that names no settled amount settles its money).
core_module::Decimal receiptOrderOffsetOfLines(const ReceiptOrderJson& lines) {
    core_module::Decimal offset;
    if (!lines.is_array()) return offset;
    for (const auto& line : lines) {
        if (receiptOrderText(receiptOrderAt(line, "relation"), "model") != "fnSaleOrderInvoice") continue;
        const auto& settle = receiptOrderAt(line, "settle");
        const bool named = !settle.is_null() && !(settle.is_string() && settle.get<std::string>().empty());
        offset = offset + bookDecimal(named ? settle : receiptOrderAt(line, "money"));
    }
    return offset;
}

// A receipt's total in the company currency: its total times its rate per unit ("exchangeRate"
// of "magnifyNum" units), to the cent.
std::string receiptOrderLocalTotal(const ReceiptOrderJson& form) {
    const auto& sentRate = receiptOrderAt(form, "exchangeRate");
    const auto rate = sentRate.is_null() ? core_module::parseDecimalOrZero("1") : bookDecimal(sentRate);
    const int64_t units = receiptOrderWhole(receiptOrderAt(form, "magnifyNum")).value_or(1);
    return bookCents(core_module::roundedQuotient(bookDecimal(receiptOrderAt(form, "total")) * rate,
                                                  bookDecimal(ReceiptOrderJson(units > 0 ? units : 1)), 2));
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
    std::map<int64_t, ReceiptOrderJson> details;  // by id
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
        const auto kept = details.find(id);
        return kept == details.end() ? nullptr : &kept->second;
    }
    const ReceiptOrderJson* detail(int64_t id) const { return const_cast<Impl*>(this)->detail(id); }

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
                refigure(row);
            }
    }

    void destroy(int64_t id) {
        details.erase(id);
        if (const auto known = figures.find(id); known != figures.end()) {
            count(known->second, -1);
            figures.erase(known);
        }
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
        row["localTotal"] = ReceiptOrderJson::parse(receiptOrderLocalTotal(form));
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
            details[id] = {{"form", {{"id", id}, {"orderStatus", 0}, {"nucleus", 0}}},
                           {"info", ReceiptOrderJson::array()}};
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
        refigure(row);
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

    std::vector<const ReceiptOrderJson*> kept(const ReceiptOrderFilter& filter) const {
        std::vector<const ReceiptOrderJson*> matched;
        for (const auto& receipt : receipts)
            if (filter.keeps(receipt)) matched.push_back(&receipt);
        return matched;
    }

    ReceiptOrderJson page(const ReceiptOrderJson& body, const ReceiptOrderFilter& filter) const {
        const auto matched = kept(filter);
        const int64_t number =
            std::max<int64_t>(1, receiptOrderWhole(receiptOrderAt(body, "page")).value_or(1));
        const int64_t size = std::max<int64_t>(
            1, receiptOrderWhole(receiptOrderAt(body, "size")).value_or(kReceiptOrderPageSize));
        const int64_t total = int64_t(matched.size());
        ReceiptOrderJson data = ReceiptOrderJson::array();
        const int64_t first = number - 1 > total / size ? total : (number - 1) * size;
        for (int64_t i = first; i < std::min(total, first + size); ++i)
            data.push_back(*matched[std::size_t(i)]);
        ReceiptOrderJson answer = ReceiptOrderJson::object();
        answer["total"] = total;
        answer["size"] = size;
        answer["current"] = number;
        answer["pages"] = (total + size - 1) / size;
        answer["data"] = std::move(data);
        return answer;
    }

    // A receipt's figures in the list's totals: its total in the company currency, and what of it
    // approved receipts offset against invoices, in its own currency and in the company's.
    struct Figures {
        core_module::Decimal local, offset, offsetLocal;
    };
    std::unordered_map<int64_t, Figures> figures;  // by id, worked out as each receipt changes
    Figures whole;                                 // theirs summed, for the totals of every receipt
    void count(const Figures& of, int sign) {
        const auto moved = [sign](core_module::Decimal& sum, const core_module::Decimal& by) {
            sum = sign > 0 ? sum + by : sum - by;
        };
        moved(whole.local, of.local);
        moved(whole.offset, of.offset);
        moved(whole.offsetLocal, of.offsetLocal);
    }

    Figures figuresOf(const ReceiptOrderJson& row) const {
        Figures of;
        const auto total = bookDecimal(receiptOrderAt(row, "total"));
        const auto& sentLocal = receiptOrderAt(row, "localTotal");
        of.local = sentLocal.is_null() ? total : bookDecimal(sentLocal);
        if (receiptOrderWhole(receiptOrderAt(row, "nucleus")).value_or(0) == 0) return of;
        // an offset receipt of the seed without its lines is offset whole
        const auto* kept = detail(receiptOrderWhole(receiptOrderAt(row, "id")).value_or(-1));
        of.offset = kept ? receiptOrderOffsetOfLines(receiptOrderAt(*kept, "info")) : total;
        of.offsetLocal = core_module::isZero(total)
                             ? of.offset
                             : core_module::roundedQuotient(of.offset * of.local, total, 2);
        return of;
    }
    void refigure(const ReceiptOrderJson& row) {
        const auto id = receiptOrderWhole(receiptOrderAt(row, "id"));
        if (!id) return;
        if (const auto known = figures.find(*id); known != figures.end()) count(known->second, -1);
        auto& of = figures[*id];
        of = figuresOf(row);
        count(of, 1);
    }

    // The totals of every receipt the list keeps under the filter, in decimals: "localTotal" their
    // totals in the company currency, "localAmount" what of them is offset against invoices
    // ("amount" the same in the receipts' own currencies), "localUat" what is not.
    ReceiptOrderJson totals(const ReceiptOrderFilter& filter) const {
        core_module::Decimal local, offset, offsetLocal;
        // every receipt, each with its figures once: their sums
        const bool whole = filter.keepsAll() && figures.size() == receipts.size();
        if (whole) {
            local = this->whole.local;
            offset = this->whole.offset;
            offsetLocal = this->whole.offsetLocal;
        }
        for (const auto* row : whole ? std::vector<const ReceiptOrderJson*>{} : kept(filter)) {
            const auto id = receiptOrderWhole(receiptOrderAt(*row, "id"));
            const auto known = id ? figures.find(*id) : figures.end();
            const Figures of = known != figures.end() ? known->second : figuresOf(*row);
            local = local + of.local;
            offset = offset + of.offset;
            offsetLocal = offsetLocal + of.offsetLocal;
        }
        ReceiptOrderJson answer = ReceiptOrderJson::object();
        answer["amount"] = bookCents(offset);
        answer["localTotal"] = bookCents(local);
        answer["localUat"] = bookCents(local - offsetLocal);
        answer["localAmount"] = bookCents(offsetLocal);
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
        for (const auto& kept : seed["receipts"])
            if (receiptOrderIdOf(kept) >= 0) d->details[receiptOrderIdOf(kept)] = kept;
    }
    if (const auto in = readSeedBytes(recordFile.parent_path() / "account_elect.json")) {
        const auto page = ReceiptOrderJson::parse(*in, nullptr, false);
        const auto rows = page.is_object() ? page.value("data", ReceiptOrderJson()) : ReceiptOrderJson();
        if (rows.is_array())
            for (const auto& row : rows)
                if (row.is_object())
                    d->accounts[receiptOrderInteger(row.value("id", ReceiptOrderJson()), -1)] = row;
    }
    for (const auto& row : d->receipts) d->refigure(row);
    return true;
}

nlohmann::ordered_json ReceiptOrderStandIn::state() const {
    std::lock_guard lock(d->mutex);
    ReceiptOrderJson details = ReceiptOrderJson::array();
    for (const auto& [id, kept] : d->details)
        if (id >= kReceiptOrderFirstNewId) details.push_back(kept);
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
        d->details[id] = kept;
    }
    // the newest first, as they were listed
    ReceiptOrderJson restored = ReceiptOrderJson::array();
    for (const auto& row : rows)
        if (row.is_object() && d->detail(receiptOrderInteger(row.value("id", ReceiptOrderJson()), -1))) {
            d->refigure(row);
            restored.push_back(row);
        }
    d->receipts.insert(d->receipts.begin(), restored.begin(), restored.end());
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
    const bool listed = req.method == "POST" && (name == "record" || name == "getTotalAmount");
    std::string refusal = body.is_object() ? std::string() : "The body is no JSON object";
    const auto filter = body.is_object() ? receiptOrderFilterOf(body, refusal) : std::nullopt;
    if (listed && !filter) {
        res.status = 400;
        res.set_content(ReceiptOrderJson{{"code", "400"}, {"message", refusal}, {"info", nullptr}}.dump(),
                        "application/json;charset=UTF-8");
        return true;
    }
    if (!body.is_object()) body = ReceiptOrderJson::object();
    ReceiptOrderJson envelope = ReceiptOrderJson::object();
    envelope["code"] = "1";
    envelope["message"] = "success";
    {
        std::lock_guard lock(d->mutex);
        if (name == "record" && req.method == "POST") {
            envelope["info"] = d->page(body, *filter);
        } else if (name == "getTotalAmount" && req.method == "POST") {
            envelope["info"] = d->totals(*filter);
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
