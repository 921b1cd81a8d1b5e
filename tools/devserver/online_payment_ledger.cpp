/*
 * Answers the save, info and confirm requests for online payments from in-memory scripts, and
 * keeps a record per business number of what was asked and answered. A save picks its script by
 * pay account, copies it into the new payment and answers script entry 0; info moves that payment
 * one entry on, and both answer through answerEntry. One mutex guards scripts, businesses and
 * payments; enter and leave take it themselves, so they have to be called with it free. Scripts
 * loaded later affect only payments created after that.
 */
#include "tools/devserver/online_payment_ledger.h"
#include "tools/devserver/seed_file.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace devserver {

namespace {

using PaymentJson = nlohmann::ordered_json;

constexpr const char* kPaymentJsonType = "application/json;charset=UTF-8";
constexpr const char* kSavePath = "/api/pos/posPayment/online/save";
constexpr const char* kInfoPath = "/api/pos/posPayment/online/info";
constexpr const char* kConfirmPath = "/api/pos/posPayment/online/cashierConfirmStatus";
constexpr int64_t kFirstPaymentId = 880001;
constexpr int kOpenStatus = 201;

// Bytes that are not valid UTF-8 come out as the replacement character; the default handler would
// throw on them, and request text is echoed here.
std::string paymentText(const PaymentJson& value) {
    return value.dump(-1, ' ', false, PaymentJson::error_handler_t::replace);
}

std::string paymentEnvelope(const std::string& code, const std::string& message, PaymentJson info) {
    PaymentJson body = PaymentJson::object();
    body["code"] = code;
    body["message"] = message;
    body["info"] = std::move(info);
    return paymentText(body);
}

// Numbers are dumped to text, so 123 and "123" give the same business number or script key.
// Missing, null and a body that is not an object all give an empty string.
std::string textOf(const PaymentJson& body, const char* key) {
    if (!body.is_object() || !body.contains(key)) return {};
    const auto& value = body[key];
    if (value.is_string()) return value.get<std::string>();
    return value.is_null() ? std::string() : value.dump();
}

// statuses is never empty: it starts with one open entry and loadScripts replaces it only with a
// filled list. step relies on this, since size() - 1 would wrap around on an empty vector.
struct PaymentScript {
    std::vector<PaymentJson> statuses{PaymentJson(kOpenStatus)};
    int createDelayMs = 0;

    const PaymentJson& step(std::size_t index) const {
        // The last entry repeats: with [201, 200], index 0 gives 201 and indexes 1, 2 and 50 all
        // give 200.
        return statuses[std::min(index, statuses.size() - 1)];
    }
};

struct Payment {
    int64_t id = 0;
    std::string businessNumber;
    PaymentJson request;
    PaymentScript script;
    std::size_t step = 0;  // the script entry of the latest answer
    int payStatus = kOpenStatus;
};

// One ledger entry. maxInFlight is the highest number of saves and info reads that were open for
// this number at the same moment; 2 or more shows that requests overlapped.
struct Business {
    std::string number;
    PaymentJson creates = PaymentJson::array();
    PaymentJson reads = PaymentJson::array();
    PaymentJson statusHistory = PaymentJson::array();
    PaymentJson confirmations = PaymentJson::array();
    int inFlight = 0;
    int maxInFlight = 0;
};

}  // namespace

struct OnlinePaymentLedger::Impl {
    mutable std::mutex mutex;
    std::map<std::string, PaymentScript> scripts;
    std::vector<Business> businesses;
    std::map<int64_t, Payment> payments;
    int64_t nextId = kFirstPaymentId;

    // Finds or appends, in order of first arrival. Call it with the mutex held; the reference
    // lasts until another number is appended, which may move the vector's elements.
    Business& business(const std::string& number) {
        auto it = std::find_if(businesses.begin(), businesses.end(),
                               [&](const auto& b) { return b.number == number; });
        if (it != businesses.end()) return *it;
        businesses.push_back(Business{number});
        return businesses.back();
    }

    PaymentJson record(const Payment& p) const {
        return {{"id", p.id},
                {"number", "OP" + std::to_string(p.id)},
                {"businessNumber", p.businessNumber},
                {"paymentIdentifier", "MP" + std::to_string(p.id)},
                {"payTypeChannelValue", p.request.value("payTypeChannelValue", PaymentJson())},
                {"payAccount", p.request.value("payAccount", PaymentJson())},
                {"payAmount", p.request.value("payAmount", PaymentJson())},
                {"payStatus", p.payStatus}};
    }

    // Moves the payment to its script entry and gives what that entry answers.
    PaymentJson advance(Payment& p, std::size_t step) {
        p.step = step;
        const PaymentJson& entry = p.script.step(step);
        // Only a number changes the status, and only a change reaches the history: entries 201,
        // 201, null, 200 leave the history at 201, 200.
        if (entry.is_number_integer() && entry.get<int>() != p.payStatus) {
            p.payStatus = entry.get<int>();
            business(p.businessNumber).statusHistory.push_back(p.payStatus);
        }
        return entry;
    }

    void enter(const std::string& number) {
        std::lock_guard lock(mutex);
        auto& b = business(number);
        // The count goes up before the comparison, so a lone request records 1.
        b.maxInFlight = std::max(b.maxInFlight, ++b.inFlight);
    }
    void leave(const std::string& number) {
        std::lock_guard lock(mutex);
        --business(number).inFlight;
    }

    void answerEntry(const PaymentJson& entry, const PaymentJson& recordJson, httplib::Response& res) const;
    void save(const httplib::Request& req, httplib::Response& res, const Pause& pause);
    void info(const httplib::Request& req, httplib::Response& res);
    void confirm(const httplib::Request& req, httplib::Response& res);
};

// A script entry as the answer: the record, no record, a refusal, or a connection cut short.
void OnlinePaymentLedger::Impl::answerEntry(const PaymentJson& entry, const PaymentJson& recordJson,
                                            httplib::Response& res) const {
    if (entry.is_object() && entry.value("drop", false)) {
        // The provider runs after this method has returned, so the shared pointer keeps the text
        // alive for it.
        auto text = std::make_shared<std::string>(paymentEnvelope("1", "success", recordJson));
        // The announced length is 1024 bytes more than the text, yet only half the text is written
        // before false aborts the transfer, so the client sees an incomplete body.
        res.set_content_provider(text->size() + 1024, kPaymentJsonType,
                                 [text](size_t offset, size_t, httplib::DataSink& sink) {
                                     if (offset == 0) sink.write(text->data(), text->size() / 2);
                                     return false;
                                 });
        return;
    }
    if (entry.is_object()) {
        res.set_content(paymentEnvelope(textOf(entry, "code"), textOf(entry, "message"), PaymentJson()),
                        kPaymentJsonType);
        return;
    }
    res.set_content(paymentEnvelope("1", "success", entry.is_null() ? PaymentJson() : recordJson),
                    kPaymentJsonType);
}

void OnlinePaymentLedger::Impl::save(const httplib::Request& req, httplib::Response& res,
                                     const Pause& pause) {
    const PaymentJson body = PaymentJson::parse(req.body, nullptr, false);
    const std::string number = textOf(body, "businessNumber");
    if (!body.is_object() || number.empty()) {
        res.set_content(paymentEnvelope("400", "the payment has no business number", PaymentJson()),
                        kPaymentJsonType);
        return;
    }
    enter(number);
    PaymentJson entry;
    PaymentJson recordJson;
    int delayMs = 0;
    {
        // The payment is made and recorded under the lock, but the pause below runs without it, so
        // other requests are served and counted during a delayed create.
        std::lock_guard lock(mutex);
        PaymentScript script;
        if (const auto found = scripts.find(textOf(body, "payAccount")); found != scripts.end())
            script = found->second;
        const PaymentJson& first = script.step(0);
        auto& b = business(number);
        // A refusal uses up no id, adds no status to the history and ignores createDelayMs; a drop
        // entry does make the payment, though the client never gets its full answer.
        if (first.is_object() && !first.value("drop", false)) {
            b.creates.push_back({{"id", nullptr}, {"body", body}});  // refused: no payment made
            entry = first;
        } else {
            Payment p{nextId++, number, body, script};
            // The status is set and logged here first, so advance(p, 0) finds it unchanged and
            // does not log it twice.
            if (first.is_number_integer()) p.payStatus = first.get<int>();
            b.creates.push_back({{"id", p.id}, {"body", body}});
            b.statusHistory.push_back(p.payStatus);
            entry = advance(p, 0);
            recordJson = record(p);
            delayMs = script.createDelayMs;
            payments.emplace(p.id, std::move(p));
        }
    }
    const bool stillServing = delayMs <= 0 || pause(delayMs);
    leave(number);
    if (!stillServing) {
        res.status = 503;
        return;
    }
    answerEntry(entry, recordJson, res);
}

void OnlinePaymentLedger::Impl::info(const httplib::Request& req, httplib::Response& res) {
    const std::string idText = req.has_param("id") ? req.get_param_value("id") : std::string();
    int64_t id = 0;
    try {
        id = std::stoll(idText);
    } catch (const std::exception&) {
        id = 0;  // not a number: answered as an unknown payment below
    }
    std::string number;
    {
        std::lock_guard lock(mutex);
        const auto found = payments.find(id);
        if (found == payments.end()) {
            res.set_content(paymentEnvelope("5004", "no such online payment: " + idText, PaymentJson()),
                            kPaymentJsonType);
            return;
        }
        // Only the number is taken here, because enter locks the mutex itself. The second lookup
        // cannot fail, as payments are never erased.
        number = found->second.businessNumber;
    }
    enter(number);
    PaymentJson entry;
    PaymentJson recordJson;
    {
        std::lock_guard lock(mutex);
        Payment& p = payments.at(id);
        // The create answered entry 0, so the first read answers entry 1. The step keeps counting
        // past the list's end, where the script repeats its last entry.
        entry = advance(p, p.step + 1);
        recordJson = record(p);
        PaymentJson answered =
            entry.is_object() ? PaymentJson(entry.value("drop", false) ? "dropped" : "refused") : entry;
        business(number).reads.push_back({{"id", id}, {"answer", answered}});
    }
    leave(number);
    answerEntry(entry, recordJson, res);
}

void OnlinePaymentLedger::Impl::confirm(const httplib::Request& req, httplib::Response& res) {
    const PaymentJson body = PaymentJson::parse(req.body, nullptr, false);
    const std::string number = textOf(body, "businessNumber");
    {
        std::lock_guard lock(mutex);
        // The raw text is kept when it is not JSON. Without a readable business number the
        // confirmation lands under the empty number, which then appears in the ledger.
        business(number).confirmations.push_back(body.is_discarded() ? PaymentJson(req.body) : body);
    }
    res.set_content(paymentEnvelope("1", "success", PaymentJson()), kPaymentJsonType);
}

OnlinePaymentLedger::OnlinePaymentLedger() : d(std::make_unique<Impl>()) {}
OnlinePaymentLedger::~OnlinePaymentLedger() = default;

bool OnlinePaymentLedger::loadScripts(const std::filesystem::path& file) {
    const auto in = readSeedBytes(file);
    if (!in) return true;
    const PaymentJson all = PaymentJson::parse(*in, nullptr, false);
    if (all.is_discarded() || !all.is_object()) return false;
    std::lock_guard lock(d->mutex);
    // A file loaded again replaces the accounts it names and leaves the others. A missing or empty
    // statuses list keeps the single 201 entry.
    for (const auto& [account, spec] : all.items()) {
        PaymentScript script;
        if (spec.contains("statuses") && spec["statuses"].is_array() && !spec["statuses"].empty())
            script.statuses = std::vector<PaymentJson>(spec["statuses"].begin(), spec["statuses"].end());
        script.createDelayMs = spec.value("createDelayMs", 0);
        d->scripts[account] = std::move(script);
    }
    return true;
}

bool OnlinePaymentLedger::serve(const httplib::Request& req, httplib::Response& res, const Pause& pause) {
    if (req.path == kSavePath && req.method == "POST") {
        d->save(req, res, pause);
    } else if (req.path == kInfoPath && req.method == "GET") {
        d->info(req, res);
    } else if (req.path == kConfirmPath && req.method == "POST") {
        d->confirm(req, res);
    } else {
        return false;
    }
    return true;
}

// Built under the lock, so no request changes a business halfway through the list.
std::string OnlinePaymentLedger::ledgerText() const {
    PaymentJson list = PaymentJson::array();
    std::lock_guard lock(d->mutex);
    for (const auto& b : d->businesses)
        list.push_back({{"businessNumber", b.number},
                        {"creates", b.creates},
                        {"reads", b.reads},
                        {"statusHistory", b.statusHistory},
                        {"confirmations", b.confirmations},
                        {"maxInFlight", b.maxInFlight}});
    return paymentEnvelope("1", "success", list);
}

}  // namespace devserver
