/*
 * Keeps invoices in memory and answers reading, saving and approving them under one path prefix.
 * load fills the array; serve takes the action from the rest of the path and works on the kept
 * invoices through Impl while holding the mutex. When a request does not concern a kept invoice,
 * serve returns false with res untouched, so it can go on to another handler. A save merges the
 * body into the kept record, and a later "info" answers the merged one.
 */
#include "tools/devserver/invoice_edit_stand_in.h"
#include "tools/devserver/seed_file.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <mutex>
#include <string>

namespace devserver {

namespace {

using InvoiceJson = nlohmann::ordered_json;

constexpr const char* kInvoicePrefix = "/api/business/fnSaleOrderInvoice/";
constexpr int64_t kInvoicePendingStatus = 5;
constexpr int64_t kInvoiceApprovedStatus = 10;

// Ids come as numbers or as texts; a text that std::stoll cannot read or that does not fit gives
// the fallback, as does any other type.
int64_t invoiceInteger(const InvoiceJson& value, int64_t fallback) {
    if (value.is_number_integer()) return value.get<int64_t>();
    if (value.is_string()) try {
            return std::stoll(value.get<std::string>());
        } catch (const std::exception&) {
        }
    return fallback;
}

int64_t invoiceIdOf(const InvoiceJson& invoice) {
    const auto form = invoice.value("form", InvoiceJson::object());
    return form.is_object() ? invoiceInteger(form.value("id", InvoiceJson()), -1) : -1;
}

// "yyyy-MM-dd HH:mm:ss" shown as the detail's "dd/MM/yyyy"; empty for anything else.
std::string invoiceShownDate(const InvoiceJson& text) {
    // Just the length and the two dashes are checked, then the parts change places: "2024-03-05
    // 10:00:00" gives "05/03/2024".
    if (!text.is_string()) return {};
    const auto value = text.get<std::string>();
    if (value.size() < 10 || value[4] != '-' || value[7] != '-') return {};
    return value.substr(8, 2) + "/" + value.substr(5, 2) + "/" + value.substr(0, 4);
}

// The saved line that a body line updates: the first not yet taken with its SKU and unit.
InvoiceJson invoiceMergedLine(InvoiceJson& stored, std::vector<bool>& taken, const InvoiceJson& sent) {
    for (std::size_t i = 0; i < stored.size(); ++i) {
        if (taken[i]) continue;
        // A key missing on both sides compares as null with null and so matches.
        if (stored[i].value("goodSpecificsInfoId", InvoiceJson()) !=
                sent.value("goodSpecificsInfoId", InvoiceJson()) ||
            stored[i].value("multiUnitInfoId", InvoiceJson()) != sent.value("multiUnitInfoId", InvoiceJson()))
            continue;
        // Marks the line as used, so two sent lines of the same SKU and unit update two kept lines
        // in order instead of the first one twice.
        taken[i] = true;
        InvoiceJson line = stored[i];
        // Sent fields win and fields the body leaves out stay; a null "relation" does not wipe the
        // kept one.
        for (const auto& [key, value] : sent.items())
            if (!(key == "relation" && value.is_null())) line[key] = value;
        return line;
    }
    return sent;
}

}  // namespace

struct InvoiceEditStandIn::Impl {
    mutable std::mutex mutex;
    InvoiceJson invoices = InvoiceJson::array();

    // The caller holds the mutex. The pointer leads into invoices, so it must not be used after
    // load replaces the array.
    InvoiceJson* find(int64_t id) {
        for (auto& invoice : invoices)
            if (invoiceIdOf(invoice) == id) return &invoice;
        return nullptr;
    }

    // The body's head over the kept one, its lines over the kept lines of the same SKU.
    static void update(InvoiceJson& invoice, const InvoiceJson& body) {
        auto& form = invoice["form"];
        const auto sent = body.value("form", InvoiceJson::object());
        for (const auto& [key, value] : sent.items()) {
            // The kept detail holds a number where the body sends a flag: true becomes 1, anything
            // else 2.
            if (key == "goodPriceInTax")
                form[key] = value.is_boolean() && value.get<bool>() ? 1 : 2;
            else if (!(key == "id" && value.is_null()))
                form[key] = value;
        }
        // Derived after the merge, so the shown dates follow a changed time and replace those the
        // body sent.
        form["timeStr"] = invoiceShownDate(form.value("time", InvoiceJson()));
        form["accountPeriodTimeStr"] = invoiceShownDate(form.value("accountPeriodTime", InvoiceJson()));
        if (form.value("orderStatus", InvoiceJson()).is_null()) form["orderStatus"] = kInvoicePendingStatus;
        auto stored = invoice.value("info", InvoiceJson::array());
        std::vector<bool> taken(stored.size(), false);
        InvoiceJson lines = InvoiceJson::array();
        for (const auto& line : body.value("info", InvoiceJson::array()))
            lines.push_back(invoiceMergedLine(stored, taken, line));
        // The body decides which lines exist and in what order: kept lines it does not name are
        // dropped, and a body without "info" leaves none.
        invoice["info"] = std::move(lines);
    }

    // The id the save answers, or -1 when the body names no invoice this stand-in keeps (new ones are
    // kept by ErpDocumentStore).
    int64_t save(const InvoiceJson& body) {
        const auto form = body.value("form", InvoiceJson::object());
        const auto sentId = form.is_object() ? form.value("id", InvoiceJson()) : InvoiceJson();
        if (sentId.is_null()) return -1;
        const int64_t id = invoiceInteger(sentId, -1);
        auto* kept = find(id);
        if (!kept) return -1;
        update(*kept, body);
        return id;
    }

    // Approves or revokes when every id is kept here.
    bool examine(const InvoiceJson& body) {
        const auto list = body.is_object() ? body.value("id", InvoiceJson::array()) : InvoiceJson::array();
        if (!list.is_array() || list.empty()) return false;
        // Looks up all ids before changing one, so a list with an unknown id changes nothing and
        // the request goes on whole; the loop below can then use find without a null check.
        for (const auto& id : list)
            if (!find(invoiceInteger(id, -1))) return false;
        // 1 or "1" approves; another value, or none, revokes.
        const bool approve = invoiceInteger(body.value("changeStatus", InvoiceJson()), 0) == 1;
        for (const auto& id : list) {
            auto& form = (*find(invoiceInteger(id, -1)))["form"];
            form["examine"] = approve;
            form["orderStatus"] = approve ? kInvoiceApprovedStatus : kInvoicePendingStatus;
        }
        return true;
    }
};

InvoiceEditStandIn::InvoiceEditStandIn() : d(std::make_unique<Impl>()) {}

InvoiceEditStandIn::~InvoiceEditStandIn() = default;

bool InvoiceEditStandIn::load(const std::filesystem::path& file) {
    const auto in = readSeedBytes(file);
    if (!in) return true;
    // With exceptions off, broken text parses to a discarded value, which is no object and so
    // fails the next check.
    const auto seed = InvoiceJson::parse(*in, nullptr, false);
    if (!seed.is_object() || !seed.value("invoices", InvoiceJson()).is_array()) return false;
    std::lock_guard lock(d->mutex);
    d->invoices = seed["invoices"];
    return true;
}

bool InvoiceEditStandIn::serve(const httplib::Request& req, httplib::Response& res) {
    if (req.path.rfind(kInvoicePrefix, 0) != 0) return false;
    const auto name = req.path.substr(std::string(kInvoicePrefix).size());
    const auto body = InvoiceJson::parse(req.body.empty() ? "{}" : req.body, nullptr, false);
    InvoiceJson info;
    {
        std::lock_guard lock(d->mutex);
        if (name == "info" && req.method == "GET") {
            const auto* invoice = d->find(invoiceInteger(InvoiceJson(req.get_param_value("id")), -1));
            if (!invoice) return false;
            // Copied while the lock is held, because the answer is written after its release.
            info = *invoice;
        } else if (name == "save" && req.method == "POST") {
            const int64_t id = d->save(body);
            if (id < 0) return false;
            info = id;
        } else if (name == "examine" && req.method == "POST") {
            if (!d->examine(body)) return false;
            info = true;
        } else {
            return false;
        }
    }
    InvoiceJson envelope = InvoiceJson::object();
    envelope["code"] = "1";
    envelope["message"] = "success";
    envelope["info"] = std::move(info);
    // Invalid UTF-8 in a kept text would make dump throw; replace writes a substitute character
    // instead.
    res.set_content(envelope.dump(-1, ' ', false, InvoiceJson::error_handler_t::replace),
                    "application/json;charset=UTF-8");
    return true;
}

}  // namespace devserver
