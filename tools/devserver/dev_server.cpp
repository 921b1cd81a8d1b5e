#include "tools/devserver/dev_server.h"

#include "tools/devserver/body_tolerant_server.h"
#include "tools/devserver/carrier_stand_in.h"
#include "tools/devserver/channel_order_stand_in.h"
#include "tools/devserver/coupon_list_stand_in.h"
#include "tools/devserver/customer_status_stand_in.h"
#include "tools/devserver/day_book.h"
#include "tools/devserver/delivery_address_stand_in.h"
#include "tools/devserver/delivery_detail_stand_in.h"
#include "tools/devserver/dev_clock.h"
#include "tools/devserver/device_log_stand_in.h"
#include "tools/devserver/document_numbers.h"
#include "tools/devserver/erp_document_store.h"
#include "tools/devserver/erp_request_ledger.h"
#include "tools/devserver/expense_type_stand_in.h"
#include "tools/devserver/geo_stand_in.h"
#include "tools/devserver/goods_wizard_stand_in.h"
#include "tools/devserver/google_oauth_stand_in.h"
#include "tools/devserver/invoice_edit_stand_in.h"
#include "tools/devserver/member_balance_stand_in.h"
#include "tools/devserver/offline_package_stand_in.h"
#include "tools/devserver/online_payment_ledger.h"
#include "tools/devserver/other_stock_stand_in.h"
#include "tools/devserver/payment_terms_stand_in.h"
#include "tools/devserver/point_mall_stand_in.h"
#include "tools/devserver/pull_feed.h"
#include "tools/devserver/receipt_order_stand_in.h"
#include "tools/devserver/receipt_template_stand_in.h"
#include "tools/devserver/refund_ledger_stand_in.h"
#include "tools/devserver/seed_file.h"
#include "tools/devserver/shift_handover_stand_in.h"
#include "tools/devserver/transfer_receipt_stand_in.h"
#include "tools/devserver/visit_image_stand_in.h"
#include "tools/devserver/visit_process_stand_in.h"
#include "tools/devserver/visit_task_stand_in.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <thread>
#include <utility>

namespace devserver {

using Json = nlohmann::ordered_json;

namespace {

// With a charset the library leaves bodies uncompressed: its brotli is slow enough on
// large answers to trip the clients' time-outs, and the real API answers in this form.
constexpr const char* kJsonType = "application/json;charset=UTF-8";
// Server ids of the ledger's sales, in the order of their first post.
constexpr int64_t kFirstLedgerOrderId = 880001;
// The deepest body the server reads: the program's deepest is a handful of levels.
constexpr int kDeepestBody = 64;

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The seed files a load read, with the bytes it read from each.
using SeedFiles = std::vector<std::pair<std::filesystem::path, std::string>>;

std::optional<Json> readJsonFile(const std::filesystem::path& path, SeedFiles& read) {
    auto bytes = readSeedBytes(path);
    if (!bytes) return std::nullopt;
    Json value = Json::parse(*bytes, nullptr, false);
    read.emplace_back(path, std::move(*bytes));
    if (value.is_discarded()) return std::nullopt;
    return value;
}

bool unchangedSince(const SeedFiles& read) {
    return std::all_of(read.begin(), read.end(),
                       [](const auto& file) { return readSeedBytes(file.first) == file.second; });
}

// Paths, fields and bodies come from the client and need not be UTF-8 (an upload's bytes): the
// answer shows such bytes as U+FFFD instead of failing.
std::string jsonText(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json envelope(const std::string& code, const std::string& message, Json info) {
    Json body = Json::object();
    body["code"] = code;
    body["message"] = message;
    body["info"] = std::move(info);
    return body;
}

std::string reasonPhrase(int status) {
    switch (status) {
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        case 502:
            return "Bad Gateway";
        case 503:
            return "Service Unavailable";
        case 504:
            return "Gateway Timeout";
        default:
            return "Error";
    }
}

std::string statusPage(int status) {
    const std::string reason = reasonPhrase(status);
    return "<!DOCTYPE html><html><head><title>" + std::to_string(status) + " " + reason +
           "</title></head><body><h1>" + std::to_string(status) + " " + reason + "</h1></body></html>";
}

// A route's answer from its seed file, parsed when first asked and then kept: a server answers a
// few of the seed's routes, and parsing every file at its start was most of a test's set-up.
class SeedAnswer {
public:
    struct Pull {
        std::string idPointer;
        std::string timePointer;
    };
    SeedAnswer(std::string text, std::optional<Pull> pull) : text_(std::move(text)), pull_(std::move(pull)) {}

    bool pulled() const { return pull_.has_value(); }
    // False when the file does not parse, or a pull route's file has no list of records.
    bool readable() const {
        parse();
        return !info_.is_discarded() && (!pull_ || feed_);
    }
    const Json& info() const {
        parse();
        return info_;
    }
    std::shared_ptr<const PullFeed> feed() const {
        parse();
        return feed_;
    }

private:
    void parse() const {
        std::call_once(parsed_, [this] {
            info_ = Json::parse(text_, nullptr, false);
            if (pull_ && !info_.is_discarded())
                feed_ = PullFeed::fromSeedText(text_, pull_->idPointer, pull_->timePointer);
        });
    }

    std::string text_;
    std::optional<Pull> pull_;
    mutable std::once_flag parsed_;
    mutable Json info_;
    mutable std::shared_ptr<const PullFeed> feed_;
};

struct Route {
    std::string method;
    std::string path;
    Json info;                                   // the answer written in routes.json itself
    std::shared_ptr<const SeedAnswer> seed;      // set: the answer is a seed file's
    bool raw = false;                            // the seed value is the whole body, without the envelope
    std::map<std::string, std::string> query;    // parameters a request must carry
    std::string bodyContains;                    // text the request body must contain; empty: any body
    std::map<std::string, std::string> headers;  // headers a request must carry (the chosen company's id)
    // "select": {"<body list key>": "<entry key>"}: a list answer keeps only the entries whose key is in
    // the request body's list, as a query by ids answers only those asked for
    std::optional<std::pair<std::string, std::string>> select;
    std::shared_ptr<const EventStreamScript> stream;  // set: answered as an event stream
};

// The route's answer for this request body.
Json routeInfoFor(const Route& route, const std::string& body) {
    const Json& info = route.seed ? route.seed->info() : route.info;
    if (!route.select || !info.is_array()) return info;
    const Json request = Json::parse(body, nullptr, false);
    const auto& [listKey, entryKey] = *route.select;
    if (!request.is_object() || !request.contains(listKey) || !request[listKey].is_array()) return info;
    const Json& asked = request[listKey];
    Json kept = Json::array();
    for (const auto& entry : info)
        if (entry.is_object() && entry.contains(entryKey) &&
            std::find(asked.begin(), asked.end(), entry[entryKey]) != asked.end())
            kept.push_back(entry);
    return kept;
}

// True when the request carries every parameter of `wanted` with its value.
bool carriesQuery(const httplib::Request& req, const std::map<std::string, std::string>& wanted) {
    for (const auto& [key, value] : wanted)
        if (!req.has_param(key) || req.get_param_value(key) != value) return false;
    return true;
}

bool carriesHeaders(const httplib::Request& req, const std::map<std::string, std::string>& wanted) {
    for (const auto& [key, value] : wanted)
        if (!req.has_header(key) || req.get_header_value(key) != value) return false;
    return true;
}

std::map<std::string, std::string> queryOf(const Json& spec, const char* part = "query") {
    std::map<std::string, std::string> query;
    if (spec.contains(part) && spec[part].is_object())
        for (const auto& [key, value] : spec[part].items())
            query[key] = value.is_string() ? value.get<std::string>() : value.dump();
    return query;
}

std::string pullAnswer(const PullFeed& feed, const std::string& requestBody) {
    return R"({"code":"1","message":"success","info":)" + feed.page(requestBody) + "}";
}

}  // namespace

std::optional<std::string> RecordedRequest::header(const std::string& name) const {
    const std::string wanted = lower(name);
    for (const auto& [key, value] : headers)
        if (lower(key) == wanted) return value;
    return std::nullopt;
}

namespace {

// The server's pool, counting the connections it is serving.
class CountingTaskQueue : public httplib::TaskQueue {
public:
    explicit CountingTaskQueue(std::shared_ptr<std::atomic<int>> open)
        : pool_(CPPHTTPLIB_THREAD_POOL_COUNT), open_(std::move(open)) {}
    void enqueue(std::function<void()> task) override {
        ++*open_;
        pool_.enqueue([task = std::move(task), open = open_] {
            task();
            --*open;
        });
    }
    void shutdown() override { pool_.shutdown(); }

private:
    httplib::ThreadPool pool_;
    std::shared_ptr<std::atomic<int>> open_;
};

}  // namespace

struct DevServer::Impl {
    std::filesystem::path seedDir;
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    int port = 0;
    std::string host = "127.0.0.1";

    mutable std::mutex mutex;
    std::condition_variable stopSignal;
    bool stopping = false;
    int holdRound = 0;  // moved on by releaseHeld()
    int held = 0;
    std::shared_ptr<const std::vector<Route>> routes = std::make_shared<const std::vector<Route>>();
    std::vector<Fault> faults;
    std::vector<RecordedRequest> recorded;
    std::map<std::string, std::shared_ptr<const PullFeed>> feeds;             // by path, set while serving
    std::map<std::string, std::shared_ptr<const ServedFile>> files;           // by name
    std::map<std::string, std::shared_ptr<const EventStreamScript>> streams;  // by path
    std::multiset<std::string> openStreams;                                   // paths being written
    // Accepted connections not yet answered and closed (each is one task of the server's pool).
    std::shared_ptr<std::atomic<int>> openConnections = std::make_shared<std::atomic<int>>(0);

    bool loadRoutes();
    void makeServer();
    void listen();
    void handle(const httplib::Request& req, httplib::Response& res);
    std::optional<Fault> takeFault(const httplib::Request& req);  // under the mutex
    bool pause(int delayMs);
    // Waits until the hold round moves on from `round`, the one the request arrived in.
    bool holdUntilReleased(int round);
    void answer(const httplib::Request& req, httplib::Response& res);
    void answerKept(const httplib::Request& req, httplib::Response& res);
    void answerRequest(const httplib::Request& req, httplib::Response& res);
    void control(const httplib::Request& req, httplib::Response& res);
    bool serveFile(const httplib::Request& req, httplib::Response& res);
    void serveStream(const std::string& path, std::shared_ptr<const EventStreamScript> script,
                     httplib::Response& res);
    static Json echo(const httplib::Request& req);
    static std::string bulk(const httplib::Request& req);
    void uploadRandomName(const httplib::Request& req, httplib::Response& res);
    void saveOrder(const httplib::Request& req, httplib::Response& res);
    void subsequentPayment(const httplib::Request& req, httplib::Response& res);
    void pushMember(const httplib::Request& req, httplib::Response& res);
    bool answerLedgerRecord(const httplib::Request& req, httplib::Response& res);
    bool answerLedgerRedemptions(const Json& query, httplib::Response& res);
    std::optional<Json> ledgerRedemptionById(int64_t id);
    void orderDetail(const httplib::Request& req, httplib::Response& res);
    // The kept day (setStateFile): read at the start, written after each sale and return.
    bool restoreState();
    // Asks for the state file to be written, on its own thread (the whole file at 10,000 kept
    // documents takes some 200 ms): writes asked for while one is written make one. The request
    // that asked waits for it before it is answered (waitForKeptState): a change answered is a
    // change kept, as a back end's commit. stop() waits for the last.
    void keepState();
    void waitForKeptState();
    void writeState();
    void writeStatesAsAsked();
    void stopStateWriter();
    // GET /api/pos/posPull/serverTime by the clock, when it tells one (else the seed's route).
    bool answerServerTime(const httplib::Request& req, httplib::Response& res);
    // GET /api/system/numberRule/getNextNumberByModule: the module's next number (document_numbers.h).
    bool answerNextNumber(const httplib::Request& req, httplib::Response& res);
    std::optional<std::string> nextNumberOf(const std::string& module) const;
    // Where each rule's sequence of the day reached; the other stock documents' changes (any of
    // which may let a number go) start it over, as the store's numbers let go do.
    mutable DocumentNumberCounter numbers;
    std::atomic<std::uint64_t> otherStockChanges{0};
    std::filesystem::path stateFile;
    std::mutex stateMutex;  // one write of the state file at a time
    std::thread stateWriter;
    std::mutex stateWriteMutex;
    std::condition_variable stateWriteAsked;
    bool stateWritePending = false, stateWriterStopping = false;
    std::uint64_t stateAsked = 0, stateWritten = 0;  // generations of the changes
    std::condition_variable stateWrittenSeen;
    int uploads = 0;
    struct EtimsScriptRun {
        EtimsScript script;
        int reads = 0;
    };
    std::map<int64_t, EtimsScriptRun> etimsScripts;
    std::vector<LedgerOrder> ledger;
    std::vector<LedgerSubsequentPayment> payments;
    int paymentRequestIds = 0;
    int pushedMembers = 0;
    OnlinePaymentLedger onlinePayments;
    CouponListStandIn coupons;
    MemberBalanceStandIn balances;
    RefundLedgerStandIn refunds;
    DayBook day;
    DevClock clock;
    ReceiptTemplateStandIn receiptTemplates;
    PointMallStandIn pointMall;
    ShiftHandoverStandIn shifts;
    TransferReceiptStandIn transferReceipts;
    DeliveryDetailStandIn deliveryDetails;
    InvoiceEditStandIn invoiceEdits;
    ReceiptOrderStandIn receiptOrders;
    GoodsWizardStandIn goodsWizard;
    ChannelOrderStandIn channelOrders;
    GoogleOAuthStandIn googleOAuth;
    DeviceLogStandIn deviceLogs;
    OfflinePackageStandIn offlinePackages;
    ExpenseTypeStandIn expenseTypes;
    PaymentTermsStandIn paymentTerms;
    DeliveryAddressStandIn deliveryAddresses;
    CarrierStandIn carriers;
    GeoStandIn geo;
    VisitProcessStandIn visitProcess;
    VisitTaskStandIn visitTasks;
    VisitImageStandIn visitImages;
    OtherStockStandIn otherStocks;
    CustomerStatusStandIn customerStatus;
    ErpDocumentStore erpDocuments;
    ErpRequestLedger erpRequests;  // the ERP saves by request id
    std::mutex erpSaveMutex;
};

namespace {

using SeedRoutes = std::shared_ptr<const std::vector<Route>>;

// The route files of a seed: a feature's own in routes.d/ (by name), then routes.json. The first
// route that matches answers, so a feature's routes come before the general ones.
std::vector<std::filesystem::path> routeFiles(const std::filesystem::path& seedDir) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(seedDir / "routes.d", error))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    files.push_back(seedDir / "routes.json");
    return files;
}

bool appendRoutes(const std::filesystem::path& seedDir, const std::filesystem::path& file, SeedFiles& read,
                  std::vector<Route>& routes) {
    auto index = readJsonFile(file, read);
    if (!index || !index->is_array()) return false;
    for (const auto& entry : *index) {
        Route route;
        route.method = entry.value("method", "GET");
        route.path = entry.value("path", "");
        route.raw = entry.value("raw", false);
        route.query = queryOf(entry);
        route.bodyContains = entry.value("bodyContains", "");
        route.headers = queryOf(entry, "headers");
        if (entry.contains("select") && entry["select"].is_object() && entry["select"].size() == 1 &&
            entry["select"].begin().value().is_string())
            route.select = std::make_pair(entry["select"].begin().key(),
                                          entry["select"].begin().value().get<std::string>());
        if (entry.contains("file")) {
            const auto answer = seedDir / entry["file"].get<std::string>();
            auto text = readSeedBytes(answer);
            if (!text) return false;
            read.emplace_back(answer, *text);
            std::optional<SeedAnswer::Pull> pull;
            if (entry.contains("pull"))
                pull = SeedAnswer::Pull{entry["pull"].value("id", "/id"), entry["pull"].value("time", "")};
            route.seed = std::make_shared<const SeedAnswer>(std::move(*text), std::move(pull));
        } else if (entry.contains("stream")) {
            const auto& spec = entry["stream"];
            EventStreamScript script;
            for (const auto& piece : spec.value("chunks", Json::array()))
                script.chunks.push_back({piece.get<std::string>(), spec.value("delayMs", 0)});
            route.stream = std::make_shared<const EventStreamScript>(std::move(script));
        } else {
            route.info = entry.value("info", Json());
        }
        routes.push_back(std::move(route));
    }
    return true;
}

SeedRoutes parseSeedRoutes(const std::filesystem::path& seedDir, SeedFiles& read) {
    auto routes = std::make_shared<std::vector<Route>>();
    for (const auto& file : routeFiles(seedDir))
        if (!appendRoutes(seedDir, file, read, *routes)) return nullptr;
    return routes;
}

// The seed's routes by folder, read once for the process and shared by its servers, which only
// read them: a test program starts a server for each case. A folder whose files have changed
// since is read again.
SeedRoutes sharedSeedRoutes(const std::filesystem::path& seedDir) {
    static std::mutex mutex;
    static std::map<std::filesystem::path, std::pair<SeedFiles, SeedRoutes>> parsed;
    std::lock_guard lock(mutex);
    const auto found = parsed.find(seedDir);
    if (found != parsed.end() && unchangedSince(found->second.first)) return found->second.second;
    SeedFiles read;
    SeedRoutes routes = parseSeedRoutes(seedDir, read);
    if (routes) parsed[seedDir] = {std::move(read), routes};
    return routes;
}

}  // namespace

bool DevServer::Impl::loadRoutes() {
    routes = sharedSeedRoutes(seedDir);
    if (!routes) return false;
    if (!coupons.load(seedDir / "member_order_coupons.json")) return false;
    if (!balances.load(seedDir / "member_balances.json")) return false;
    if (!pointMall.load(seedDir / "point_mall_goods.json")) return false;
    if (!shifts.load(seedDir / "pos_handover_current.json")) return false;
    if (!transferReceipts.load(seedDir / "transfer_orders.json")) return false;
    if (!transferReceipts.loadDocuments(seedDir / "erp_transfer_orders.json")) return false;
    if (!transferReceipts.loadDocuments(seedDir / "erp_transfer_details.json")) return false;
    if (!transferReceipts.loadDocuments(seedDir / "erp_transfer_serials.json")) return false;
    if (!deliveryDetails.load(seedDir / "erp_delivery_details.json")) return false;
    if (!invoiceEdits.load(seedDir / "erp_invoice_edit_details.json")) return false;
    if (!receiptOrders.load(seedDir / "receipt_order_record.json", seedDir / "receipt_order_details.json"))
        return false;
    if (!goodsWizard.load(seedDir / "goods_wizard_stand_in.json")) return false;
    if (!channelOrders.load(seedDir / "sale_order_channel.json")) return false;
    if (!offlinePackages.load(seedDir / "company_pos_store.json")) return false;
    if (!receiptTemplates.load(seedDir / "company_pos_store.json")) return false;
    if (!day.loadGoods(seedDir / "store_goods_offline_record_v3.json")) return false;
    if (!day.loadSalespeople(seedDir / "salesman_person_elect.json")) return false;
    if (!expenseTypes.load(seedDir / "expense_types.json")) return false;
    if (!paymentTerms.load(seedDir / "payback_period_list.json")) return false;
    if (!deliveryAddresses.load(seedDir / "delivery_address_book.json")) return false;
    if (!carriers.load(seedDir / "carrier_list.json")) return false;
    if (!geo.load(seedDir / "geo_reverse_geocode.json")) return false;
    if (!visitProcess.load(seedDir / "visit_process.json")) return false;
    if (!otherStocks.load(seedDir)) return false;
    erpDocuments.load(seedDir);
    customerStatus.load(seedDir / "seed_customers.json");
    visitProcess.setCompletedCheck([this](int64_t subTaskId) { return visitTasks.completed(subTaskId); });
    return onlinePayments.loadScripts(seedDir / "online_payment_scripts.json");
}

std::optional<Fault> DevServer::Impl::takeFault(const httplib::Request& req) {
    for (auto it = faults.begin(); it != faults.end(); ++it) {
        if (!it->method.empty() && it->method != req.method) continue;
        if (it->path != "*" && it->path != req.path) continue;
        if (!carriesQuery(req, it->query)) continue;
        if (!it->bodyContains.empty() && req.body.find(it->bodyContains) == std::string::npos) continue;
        Fault chosen = *it;
        if (it->times > 0 && --it->times == 0) faults.erase(it);
        return chosen;
    }
    return std::nullopt;
}

bool DevServer::Impl::pause(int delayMs) {
    std::unique_lock lock(mutex);
    return !stopSignal.wait_for(lock, std::chrono::milliseconds(delayMs), [this] { return stopping; });
}

bool DevServer::Impl::holdUntilReleased(int round) {
    std::unique_lock lock(mutex);
    stopSignal.wait(lock, [&] { return stopping || holdRound != round; });
    --held;
    return !stopping;
}

namespace {
// The last change the request being served on this thread asked to be kept.
thread_local std::uint64_t changeAskedHere = 0;
}  // namespace

void DevServer::Impl::handle(const httplib::Request& incoming, httplib::Response& res) {
    changeAskedHere = 0;
    // run as the handler returns, before the library writes the answer
    struct AnsweredOnceKept {
        Impl* impl;
        ~AnsweredOnceKept() { impl->waitForKeptState(); }
    } kept{this};
    // Asked as a proxy, the target is a full address: serve its path.
    httplib::Request proxied;
    const bool absolute = incoming.path.rfind("http://", 0) == 0;
    if (absolute) {
        proxied = incoming;
        const auto slash = proxied.path.find('/', 7);
        proxied.path = slash == std::string::npos ? "/" : proxied.path.substr(slash);
    }
    if (incoming.has_header(kDevMethodHeader)) {
        // a body on a method the library reads none for came as a POST: give it back its method
        if (!absolute) proxied = incoming;
        proxied.method = incoming.get_header_value(kDevMethodHeader);
        proxied.headers.erase(kDevMethodHeader);
    }
    const bool copied = absolute || incoming.has_header(kDevMethodHeader);
    const httplib::Request& req = copied ? proxied : incoming;
    if (req.path.rfind("/__dev/", 0) == 0) {
        control(req, res);
        return;
    }
    std::optional<Fault> fault;
    int arrivalRound = 0;
    {
        RecordedRequest record{req.method, req.path, {}, {}, req.body, {}};
        for (const auto& [key, value] : req.params) record.query.emplace(key, value);
        for (const auto& [key, value] : req.headers) record.headers.emplace(key, value);
        for (const auto& [name, part] : req.files)
            record.parts.push_back({name, part.filename, part.content_type, part.content});
        // Faulted, recorded and held in one step: a release that follows the sight of the request
        // lets it go, and so does one that follows the fault's removal (the request took the fault
        // before, so it belongs to the round being released).
        std::lock_guard lock(mutex);
        fault = takeFault(req);
        recorded.push_back(std::move(record));
        arrivalRound = holdRound;
        if (fault && fault->hold) ++held;
    }

    if (fault && fault->hold && !holdUntilReleased(arrivalRound)) {
        res.status = 503;
        return;
    }
    if (fault && fault->delayMs > 0 && !pause(fault->delayMs)) {
        res.status = 503;
        return;
    }
    if (fault && fault->drop) {
        // A length is promised and only part of it is written: the client sees the
        // connection end in the middle of the answer.
        auto text =
            std::make_shared<std::string>(fault->body.value_or(jsonText(envelope("1", "success", Json()))));
        res.set_content_provider(text->size() + 1024, fault->contentType,
                                 [text](size_t offset, size_t, httplib::DataSink& sink) {
                                     if (offset == 0) sink.write(text->data(), text->size() / 2);
                                     return false;
                                 });
        return;
    }
    if (fault && (fault->status != 0 || fault->body)) {
        res.status = fault->status != 0 ? fault->status : 200;
        if (fault->body)
            res.set_content(*fault->body, fault->contentType);
        else
            res.set_content(statusPage(res.status), "text/html");
        return;
    }
    answer(req, res);
    if (fault && fault->holdAfterMs > 0) pause(fault->holdAfterMs);
    if (fault && fault->dropAfterAnswer) {
        // booked, and the client sees the connection end in the middle of the answer
        auto text = std::make_shared<std::string>(res.body);
        res.body.clear();
        res.set_content_provider(text->size() + 1024, fault->contentType,
                                 [text](size_t offset, size_t, httplib::DataSink& sink) {
                                     if (offset == 0) sink.write(text->data(), text->size() / 2);
                                     return false;
                                 });
    }
}

bool DevServer::Impl::serveFile(const httplib::Request& req, httplib::Response& res) {
    static const std::string prefix = "/files/";
    if (req.method != "GET" || req.path.rfind(prefix, 0) != 0) return false;
    std::shared_ptr<const ServedFile> file;
    {
        std::lock_guard lock(mutex);
        const auto found = files.find(req.path.substr(prefix.size()));
        if (found != files.end()) file = found->second;
    }
    if (!file) return false;
    const std::size_t sendable =
        std::min(file->cutAfter.value_or(file->content.size()), file->content.size());
    const std::size_t chunk = std::max<std::size_t>(file->chunkSize, 1);
    const auto writeFrom = [file, sendable, chunk](size_t offset, httplib::DataSink& sink) {
        if (offset >= sendable) return false;  // a cut file ends here, short of its length
        return sink.write(file->content.data() + offset, std::min(chunk, sendable - offset));
    };
    if (file->withLength) {
        res.set_content_provider(
            file->content.size(), "application/octet-stream",
            [writeFrom](size_t offset, size_t, httplib::DataSink& sink) { return writeFrom(offset, sink); });
    } else {
        res.set_chunked_content_provider("application/octet-stream",
                                         [writeFrom, sendable](size_t offset, httplib::DataSink& sink) {
                                             if (offset >= sendable) {
                                                 sink.done();
                                                 return true;
                                             }
                                             return writeFrom(offset, sink);
                                         });
    }
    return true;
}

void DevServer::Impl::serveStream(const std::string& path, std::shared_ptr<const EventStreamScript> script,
                                  httplib::Response& res) {
    {
        std::lock_guard lock(mutex);
        openStreams.insert(path);
    }
    // Counted open from the answer on, until the provider is let go (ended or the client gone).
    auto opened = std::shared_ptr<void>(nullptr, [this, path](void*) {
        std::lock_guard lock(mutex);
        const auto found = openStreams.find(path);
        if (found != openStreams.end()) openStreams.erase(found);
    });
    res.set_chunked_content_provider("text/event-stream", [this, script, opened, next = std::size_t{0}](
                                                              size_t, httplib::DataSink& sink) mutable {
        if (next < script->chunks.size()) {
            const auto& chunk = script->chunks[next++];
            if (chunk.delayMs > 0 && !pause(chunk.delayMs)) return false;
            return sink.write(chunk.bytes.data(), chunk.bytes.size());
        }
        if (script->cut) return false;
        if (!script->holdOpen) {
            sink.done();
            return true;
        }
        // a blank line is no event: writing one finds out whether the client is still there
        if (!pause(10)) return false;
        return sink.write("\n", 1);
    });
}

// Whether a body sent as JSON reads as JSON (one that does not parse is malformed, whatever route
// it names); no body, a form, its parts or bytes are no JSON to read.
namespace {
bool readsAsJson(const httplib::Request& req) {
    if (req.body.empty() || req.get_header_value("Content-Type").find("json") == std::string::npos)
        return true;
    return !Json::parse(req.body, nullptr, false).is_discarded();
}
}  // namespace

// The ERP documents kept so far answer their own requests and join the lists and statistics
// whoever answers them.
void DevServer::Impl::answer(const httplib::Request& req, httplib::Response& res) {
    if (jsonNestedDeeperThan(req.body, kDeepestBody)) {
        // refused before anything reads it: a copy or a written answer of it would go as deep
        res.status = 400;
        res.set_content(jsonText(envelope("400", "The request body is nested too deep", Json())), kJsonType);
        return;
    }
    const auto requestId = ErpRequestLedger::requestIdOf(req);
    if (requestId.empty()) {
        answerKept(req, res);
        return;
    }
    // one save of a request id at a time: a retry that overtakes the first waits for its booking
    std::lock_guard saving(erpSaveMutex);
    if (const auto booked = erpRequests.booked(req.path, requestId, req.body)) {
        if (booked->sameBody) {
            res.set_content(booked->answer, kJsonType);
            return;
        }
        // the id names the document booked: another content under it is no retry of that save
        res.status = 409;
        res.set_content(
            jsonText(envelope("409", "This request id was already used for another document", Json())),
            kJsonType);
        return;
    }
    answerKept(req, res);
    if (res.status < 300) {  // -1: not set yet, a 200
        erpRequests.book(req.path, requestId, req.body, res.body);
        keepState();
    }
}

void DevServer::Impl::answerKept(const httplib::Request& req, httplib::Response& res) {
    if (erpDocuments.serve(req, res)) {
        customerStatus.amendAnswer(req, res);
        return;
    }
    answerRequest(req, res);
    erpDocuments.keepAnswered(req, res);
    // the seed's other pages of a list, asked as the program would (unrecorded, without faults)
    erpDocuments.amendAnswer(req, res, [this, &req](const Json& body, const std::string& path) {
        httplib::Request other = req;
        other.path = path;
        other.body = body.dump();
        httplib::Response answer;
        answerRequest(other, answer);
        const auto parsed = Json::parse(answer.body, nullptr, false);
        return parsed.is_object() && parsed.contains("info") ? parsed["info"] : Json();
    });
}

void DevServer::Impl::answerRequest(const httplib::Request& req, httplib::Response& res) {
    if (serveFile(req, res)) return;
    if (customerStatus.serve(req, res)) return;  // the customer actions name what their body lacks
    if (!readsAsJson(req)) {
        res.status = 400;
        res.set_content(jsonText(envelope("400", "The request body is no JSON", Json())), kJsonType);
        return;
    }
    if (req.method == "POST") {
        std::shared_ptr<const EventStreamScript> script;
        {
            std::lock_guard lock(mutex);
            const auto found = streams.find(req.path);
            if (found != streams.end()) script = found->second;
        }
        if (!script)
            for (const auto& route : *routes)
                if (route.stream && route.method == req.method && route.path == req.path)
                    script = route.stream;
        if (script) {
            serveStream(req.path, std::move(script), res);
            return;
        }
    }
    if (answerServerTime(req, res)) return;
    if (answerNextNumber(req, res)) return;
    if (offlinePackages.serve(req, res)) return;
    if (transferReceipts.serve(req, res)) return;   // before the seed routes: its orders only
    if (deliveryDetails.serve(req, res)) return;    // the same for the delivery details
    if (invoiceEdits.serve(req, res)) return;       // and for the invoices the editor saves
    if (receiptOrders.serve(req, res)) return;      // the receipts: the list, details and actions
    if (goodsWizard.serve(req, res)) return;        // the goods the goods editor generates and saves
    if (expenseTypes.serve(req, res)) return;       // filters and pages what the seed route cannot
    if (paymentTerms.serve(req, res)) return;       // every term, or the one asked for by id
    if (otherStocks.serve(req, res)) return;        // the same for the other stock lists and totals
    if (deliveryAddresses.serve(req, res)) return;  // the books it keeps; other lists from the seed
    if (carriers.serve(req, res)) return;           // the seed's carriers and those saved
    if (visitTasks.serve(req, res)) return;         // the sub-task completions
    if (geo.serve(req, res, [this](int ms) { return pause(ms); })) return;  // places by distance
    if (visitImages.serve(req, res)) return;  // the visit photo upload, by its switch
    if (visitProcess.serve(req, res)) {       // the seed visits; other customers from the seed routes
        customerStatus.amendAnswer(req, res);
        return;
    }
    if (req.path == "/api/__dev/echo") {
        res.set_content(jsonText(envelope("1", "success", echo(req))), kJsonType);
        return;
    }
    if (req.path == "/api/__dev/bulk" && req.method == "GET") {
        res.set_content(bulk(req), kJsonType);
        return;
    }
    if (req.method == "POST") {
        std::shared_ptr<const PullFeed> feed;
        {
            std::lock_guard lock(mutex);
            const auto found = feeds.find(req.path);
            if (found != feeds.end()) feed = found->second;
        }
        if (feed) {
            res.set_content(pullAnswer(*feed, req.body), kJsonType);
            return;
        }
    }
    if (deviceLogs.serve(req, res)) return;
    if (pointMall.serve(req, res)) return;
    if (answerLedgerRecord(req, res)) return;
    if (balances.serve(req, res)) return;
    // a seed route for one order's detail (by its query) answers before the generated one
    const bool seededDetail = std::any_of(routes->begin(), routes->end(), [&](const auto& route) {
        return route.method == req.method && route.path == req.path && !route.query.empty() &&
               carriesQuery(req, route.query);
    });
    if ((req.path == "/api/pos/posOrder/order/info" || req.path == "/api/pos/posOrder/return/info") &&
        req.method == "GET" && !seededDetail) {
        orderDetail(req, res);
        return;
    }
    for (const auto& route : *routes) {
        if (route.method == req.method && route.path == req.path && carriesQuery(req, route.query) &&
            carriesHeaders(req, route.headers) &&
            (route.bodyContains.empty() || req.body.find(route.bodyContains) != std::string::npos)) {
            if (route.seed && !route.seed->readable()) {
                res.status = 500;
                res.set_content(
                    jsonText(envelope("500", "the seed file of this route does not parse", Json())),
                    kJsonType);
                return;
            }
            if (route.seed && route.seed->pulled()) {
                res.set_content(pullAnswer(*route.seed->feed(), req.body), kJsonType);
                return;
            }
            if (req.path == "/api/pos/posOrder/return/save" && req.method == "POST" &&
                day.addReturn(Json::parse(req.body, nullptr, false))) {
                refunds.record(req);
                keepState();
            }
            Json info = routeInfoFor(route, req.body);
            balances.amend(req.path, info);
            refunds.amend(req, info);
            day.amend(req, info);
            receiptTemplates.amend(req, info);
            customerStatus.amend(req, info);
            res.set_content(jsonText(route.raw ? info : envelope("1", "success", info)), kJsonType);
            return;
        }
    }
    // A seed route of the same path answers first: tests pin the stored path that way.
    if (req.path == "/api/file/file/uploadRandomName" && req.method == "POST") {
        uploadRandomName(req, res);
        return;
    }
    if (req.path == "/api/pos/posOrder/order/save" && req.method == "POST") {
        saveOrder(req, res);
        return;
    }
    if (req.path == "/api/pos/posOrder/order/subsequentPayment/uuid" && req.method == "GET") {
        std::lock_guard lock(mutex);
        res.set_content(jsonText(envelope("1", "success", "spr-" + std::to_string(++paymentRequestIds))),
                        kJsonType);
        return;
    }
    if (req.path == "/api/pos/posOrder/order/subsequentPayment" && req.method == "POST") {
        subsequentPayment(req, res);
        return;
    }
    if (req.path == "/api/user/posMember/pushMember" && req.method == "POST") {
        pushMember(req, res);
        return;
    }
    if (onlinePayments.serve(req, res, [this](int ms) { return pause(ms); })) return;
    if (coupons.serve(req, res)) return;
    if (shifts.serve(req, res)) return;
    if (channelOrders.serve(req, res)) return;
    if (googleOAuth.serve(req, res)) return;
    if (req.path == "/api/base/goods/crmAppScanBarcode" && req.method == "GET") {
        // a barcode no seed route knows: the server's refusal, as for goods nobody carries
        res.set_content(jsonText(envelope("500301", "No goods carry this barcode", Json())), kJsonType);
        return;
    }
    // a seed customer without a record of its own answers its table row; an id nobody holds, the refusal
    if (customerStatus.serveUnrecorded(req, res)) return;
    if (req.path == "/api/base/goods/crmAppGoodsInfoV3" && req.method == "GET") {
        // a goods neither the seed nor the day holds: the server's refusal, not a missing endpoint
        res.set_content(jsonText(envelope("500302", "The goods does not exist", Json())), kJsonType);
        return;
    }
    res.status = 404;
    res.set_content(jsonText(envelope("404", "no such endpoint: " + req.method + " " + req.path, Json())),
                    kJsonType);
}

Json DevServer::Impl::echo(const httplib::Request& req) {
    Json info = Json::object();
    info["method"] = req.method;
    info["path"] = req.path;
    Json query = Json::object();
    for (const auto& [key, value] : req.params) query[key] = value;
    info["query"] = std::move(query);
    Json headers = Json::object();
    for (const auto& [key, value] : req.headers) headers[lower(key)] = value;
    info["headers"] = std::move(headers);
    if (req.is_multipart_form_data()) {
        Json fields = Json::object();
        Json files = Json::array();
        for (const auto& [name, part] : req.files) {
            if (part.filename.empty()) {
                fields[name] = part.content;
            } else {
                files.push_back({{"name", name},
                                 {"filename", part.filename},
                                 {"contentType", part.content_type},
                                 {"size", part.content.size()},
                                 {"content", part.content}});
            }
        }
        info["fields"] = std::move(fields);
        info["files"] = std::move(files);
    } else {
        info["body"] = req.body;
    }
    return info;
}

// Stores nothing: answers a fresh server path for the part "file", as the file service does.
void DevServer::Impl::uploadRandomName(const httplib::Request& req, httplib::Response& res) {
    const auto part = req.files.find("file");
    if (!req.is_multipart_form_data() || part == req.files.end() || part->second.filename.empty()) {
        res.set_content(jsonText(envelope("400", "the part \"file\" is missing", Json())), kJsonType);
        return;
    }
    int number = 0;
    {
        std::lock_guard lock(mutex);
        number = ++uploads;
    }
    const std::string name = part->second.filename;
    Json info = {{"fileName", name},
                 {"filePath", "/upload/" + std::to_string(number) + "-" + name},
                 {"size", part->second.content.size()}};
    res.set_content(jsonText(envelope("1", "success", info)), kJsonType);
}

// The order number is the sale's identity: a second post of a number is accepted without a
// second sale, as the real service does after a reply was lost.
void DevServer::Impl::saveOrder(const httplib::Request& req, httplib::Response& res) {
    const Json order = Json::parse(req.body, nullptr, false);
    const auto listOrAbsent = [&](const char* key) {
        if (!order.contains(key)) return true;
        const Json& list = order[key];
        return list.is_null() || (list.is_array() && std::all_of(list.begin(), list.end(), [](const Json& e) {
                                      return e.is_object();
                                  }));
    };
    // a body the ledger cannot read is no sale: refused before anything is kept
    if (!order.is_object() || !order.contains("form") || !order["form"].is_object() ||
        !listOrAbsent("posInfoList") || !listOrAbsent("settlementList")) {
        res.status = 400;
        res.set_content(jsonText(envelope("400", "the order body is malformed", Json())), kJsonType);
        return;
    }
    const Json* number = nullptr;
    if (order.is_object() && order.contains("form") && order["form"].is_object() &&
        order["form"].contains("number") && order["form"]["number"].is_string())
        number = &order["form"]["number"];
    if (!number || number->get<std::string>().empty()) {
        res.set_content(jsonText(envelope("400", "the order has no number", Json())), kJsonType);
        return;
    }
    const std::string key = number->get<std::string>();
    const auto& form = order["form"];
    const std::string requestId = form.contains("paymentRequestId") && form["paymentRequestId"].is_string()
                                      ? form["paymentRequestId"].get<std::string>()
                                      : std::string();
    Json info = Json::object();
    std::optional<int64_t> booked;
    {
        std::lock_guard lock(mutex);
        auto held =
            std::find_if(ledger.begin(), ledger.end(), [&](const auto& o) { return o.number == key; });
        if (held != ledger.end()) {
            ++held->posts;
            held->paymentRequestIds.push_back(requestId);
        } else {
            ledger.push_back(
                {key, req.body, 1, kFirstLedgerOrderId + static_cast<int64_t>(ledger.size()), {requestId}});
            held = std::prev(ledger.end());
            booked = held->id;
        }
        // the answer describes the sale as first booked
        const Json first = Json::parse(held->body, nullptr, false);
        info["id"] = held->id;
        info["number"] = key;
        // the amount before points goes with the points taken off it: the counter subtracts them
        if (first.is_object() && first["form"].is_object())
            for (const char* field : {"actual", "pointDeductPoints", "pointDeductAmount"})
                if (first["form"].contains(field) && !first["form"][field].is_null())
                    info[field] = first["form"][field];
    }
    if (booked) day.addSale(*booked, order);
    keepState();  // the repeat's count too
    res.set_content(jsonText(envelope("1", "success", info)), kJsonType);
}

// The request id is the payment's identity: a repeat is answered as the first booking.
void DevServer::Impl::subsequentPayment(const httplib::Request& req, httplib::Response& res) {
    const Json body = Json::parse(req.body, nullptr, false);
    if (!body.is_object() || !body.contains("uuid") || !body["uuid"].is_string() ||
        body["uuid"].get<std::string>().empty() || !body.contains("orderId") ||
        !body["orderId"].is_number_integer()) {
        res.set_content(jsonText(envelope("400", "the payment has no uuid or order", Json())), kJsonType);
        return;
    }
    const std::string requestId = body["uuid"].get<std::string>();
    const int64_t orderId = body["orderId"].get<int64_t>();
    Json info = Json::object();
    {
        std::lock_guard lock(mutex);
        auto held = std::find_if(payments.begin(), payments.end(),
                                 [&](const auto& p) { return p.requestId == requestId; });
        if (held != payments.end()) {
            ++held->posts;
        } else {
            payments.push_back({requestId, orderId, req.body, 1});
            held = std::prev(payments.end());
        }
        info["id"] = held->orderId;
    }
    res.set_content(jsonText(envelope("1", "success", info)), kJsonType);
}

namespace {

// Whether the ledger's body answers a record query by sub-numbers: its form's "subNumber" is asked
// for, and its "orderType" and "retailerId" match the query's when it names them.
bool ledgerRecordMatchesSubNumber(const Json& query, const std::string& body) {
    const Json order = Json::parse(body, nullptr, false);
    if (!order.is_object() || !order.contains("form") || !order["form"].is_object()) return false;
    const Json& form = order["form"];
    const auto text = [&](const char* key) {
        if (!form.contains(key)) return std::string();
        if (form[key].is_string()) return form[key].get<std::string>();
        if (form[key].is_number_integer()) return std::to_string(form[key].get<int64_t>());
        return std::string();
    };
    const std::string subNumber = text("subNumber");
    const auto& asked = query["subNumberList"];
    if (subNumber.empty() || std::find(asked.begin(), asked.end(), Json(subNumber)) == asked.end())
        return false;
    if (query.contains("orderType") && query["orderType"].is_number_integer() &&
        text("orderType") != std::to_string(query["orderType"].get<int64_t>()))
        return false;
    if (query.contains("retailerIdList") && query["retailerIdList"].is_array() &&
        !query["retailerIdList"].empty()) {
        const auto& stores = query["retailerIdList"];
        if (std::find(stores.begin(), stores.end(), Json(text("retailerId"))) == stores.end()) return false;
    }
    return true;
}

bool ledgerRecordHasList(const Json& query, const char* key) {
    return query.contains(key) && query[key].is_array() && !query[key].empty();
}

// A points redemption of the ledger as the records and the details read it.
Json ledgerRedemptionRow(const LedgerOrder& order) {
    const Json body = Json::parse(order.body, nullptr, false);
    if (!body.is_object() || !body.contains("form") || !body["form"].is_object()) return Json();
    const Json& form = body["form"];
    if (form.value("orderType", Json()) != 2) return Json();
    const Json customer = form.value("customer", Json::object());
    const auto customerText = [&](const char* key) {
        return customer.is_object() && customer.contains(key) ? customer[key] : Json();
    };
    Json lines = Json::array();
    for (const auto& line : body.value("posInfoList", Json::array()))
        lines.push_back({{"goodsName", line.value("goodsName", Json())},
                         {"goodSpecificsInfo", line.value("specificationAttribute", Json())},
                         {"finalPriceIncludingTax", line.value("finalPriceTaxIncluded", Json())},
                         {"baseUnitName", line.value("multiUnitName", Json())},
                         {"nums", line.value("nums", Json("0"))},
                         {"serial", line.value("serial", Json::array())},
                         {"pointDeductPoints", line.value("pointDeductPoints", Json())}});
    return {{"id", order.id},
            {"number", order.number},
            {"orderType", 2},
            {"retailerId", form.value("retailerId", Json())},
            {"customerNumber", customerText("number")},
            {"customerName", customerText("name")},
            {"customerPhone", customerText("phone")},
            {"gmtCreateSecStr", form.value("gmtCreate", Json())},
            {"pointDeductPoints", form.value("pointDeductPoints", Json())},
            {"infoList", std::move(lines)}};
}

bool ledgerRedemptionContains(const Json& value, const std::string& part) {
    return value.is_string() && value.get<std::string>().find(part) != std::string::npos;
}

// The store, customer-name and goods filters of the records screen.
bool ledgerRedemptionSelected(const Json& query, const Json& row) {
    if (ledgerRecordHasList(query, "retailerIdList")) {
        const Json store = row["retailerId"].is_number_integer()
                               ? Json(std::to_string(row["retailerId"].get<int64_t>()))
                               : row["retailerId"];
        const auto& stores = query["retailerIdList"];
        if (std::find(stores.begin(), stores.end(), store) == stores.end()) return false;
    }
    if (ledgerRecordHasList(query, "customerNameList") && query["customerNameList"][0].is_string() &&
        !ledgerRedemptionContains(row["customerName"], query["customerNameList"][0].get<std::string>()))
        return false;
    if (ledgerRecordHasList(query, "goods") && query["goods"][0].is_string()) {
        bool named = false;
        for (const auto& line : row["infoList"])
            named =
                named || ledgerRedemptionContains(line["goodsName"], query["goods"][0].get<std::string>());
        if (!named) return false;
    }
    return true;
}

}  // namespace

// The redemption records are the ledger's points sales, newest first.
bool DevServer::Impl::answerLedgerRedemptions(const Json& query, httplib::Response& res) {
    Json found = Json::array();
    {
        std::lock_guard lock(mutex);
        for (auto order = ledger.rbegin(); order != ledger.rend(); ++order) {
            Json row = ledgerRedemptionRow(*order);
            if (row.is_object() && ledgerRedemptionSelected(query, row)) found.push_back(std::move(row));
        }
    }
    const int64_t page = std::max<int64_t>(1, query.value("page", int64_t{1}));
    const auto total = static_cast<int64_t>(found.size());
    Json data = Json::array();
    for (int64_t i = (page - 1) * 20; i < std::min(total, page * 20); ++i)
        data.push_back(found[static_cast<size_t>(i)]);
    Json answer = {
        {"total", total}, {"size", 20}, {"current", page}, {"pages", (total + 19) / 20}, {"data", data}};
    res.set_content(jsonText(envelope("1", "success", std::move(answer))), kJsonType);
    return true;
}

std::optional<Json> DevServer::Impl::ledgerRedemptionById(int64_t id) {
    std::lock_guard lock(mutex);
    for (const auto& order : ledger)
        if (order.id == id) {
            Json row = ledgerRedemptionRow(order);
            if (row.is_object()) return row;
        }
    return std::nullopt;
}

// A record query by order numbers, or by sub-numbers (with its order type and stores), finds a sale
// only once its save reached the ledger; other record queries keep the seed page.
bool DevServer::Impl::answerLedgerRecord(const httplib::Request& req, httplib::Response& res) {
    if (req.path != "/api/pos/posOrder/order/record" || req.method != "POST") return false;
    const Json query = Json::parse(req.body, nullptr, false);
    if (!query.is_object()) return false;
    const bool byNumber = ledgerRecordHasList(query, "numberList");
    const bool bySubNumber = ledgerRecordHasList(query, "subNumberList");
    if (!byNumber && !bySubNumber) {
        if (!query.contains("orderType") || query["orderType"] != 2) return false;
        return answerLedgerRedemptions(query, res);
    }
    if (byNumber) {
        Json data = day.salesByNumber(query["numberList"]);
        const auto total = static_cast<int64_t>(data.size());
        Json page = {
            {"total", total}, {"size", 20}, {"current", 1}, {"pages", total ? 1 : 0}, {"data", data}};
        res.set_content(jsonText(envelope("1", "success", std::move(page))), kJsonType);
        return true;
    }
    Json data = Json::array();
    {
        std::lock_guard lock(mutex);
        for (const auto& order : ledger) {
            bool found = false;
            if (byNumber)
                for (const auto& number : query["numberList"])
                    found = found || (number.is_string() && number.get<std::string>() == order.number);
            if (!byNumber && bySubNumber) found = ledgerRecordMatchesSubNumber(query, order.body);
            if (!found) continue;
            Json row = {{"id", order.id}, {"number", order.number}, {"orderStatus", 2}};
            const Json body = Json::parse(order.body, nullptr, false);
            if (body.is_object() && body.contains("form") && body["form"].is_object()) {
                const Json& form = body["form"];
                if (form.contains("subNumber")) row["subNumber"] = form["subNumber"];
                if (form.contains("orderType")) row["orderType"] = form["orderType"];
            }
            data.push_back(std::move(row));
        }
    }
    const auto total = static_cast<int64_t>(data.size());
    Json page = {{"total", total}, {"size", 20}, {"current", 1}, {"pages", total ? 1 : 0}, {"data", data}};
    res.set_content(jsonText(envelope("1", "success", std::move(page))), kJsonType);
    return true;
}

// The detail carries only its id and the scripted eTIMS state; an unscripted id reports none.
void DevServer::Impl::orderDetail(const httplib::Request& req, httplib::Response& res) {
    const std::string idText = req.has_param("id") ? req.get_param_value("id") : std::string();
    if (idText.empty() ||
        !std::all_of(idText.begin(), idText.end(), [](unsigned char c) { return std::isdigit(c); })) {
        res.set_content(jsonText(envelope("400", "the order id is missing", Json())), kJsonType);
        return;
    }
    const int64_t id = std::stoll(idText);
    Json form = {{"id", id}};
    Json detail = Json::object();
    if (auto redemption = ledgerRedemptionById(id)) {
        detail["infoList"] = (*redemption)["infoList"];
        redemption->erase("infoList");
        form = std::move(*redemption);
    } else if (auto sale = day.detail(id)) {
        form = std::move((*sale)["form"]);
        detail["infoList"] = std::move((*sale)["infoList"]);
        detail["settlementList"] = std::move((*sale)["settlementList"]);
    }
    {
        std::lock_guard lock(mutex);
        const auto found = etimsScripts.find(id);
        if (found != etimsScripts.end()) {
            auto& run = found->second;
            const auto& statuses = run.script.statuses;
            if (!statuses.empty()) {
                const auto index =
                    std::min<std::size_t>(static_cast<std::size_t>(run.reads), statuses.size() - 1);
                if (statuses[index]) form["etimsPushStatus"] = *statuses[index];
            }
            if (!run.script.failRemark.empty()) form["etimsFailRemark"] = run.script.failRemark;
            ++run.reads;
        }
    }
    detail["form"] = std::move(form);
    res.set_content(jsonText(envelope("1", "success", std::move(detail))), kJsonType);
}

void DevServer::Impl::pushMember(const httplib::Request& req, httplib::Response& res) {
    Json member = Json::parse(req.body, nullptr, false);
    if (!member.is_object()) {
        res.set_content(jsonText(envelope("400", "the member must be a JSON object", Json())), kJsonType);
        return;
    }
    int pushed = 0;
    {
        std::lock_guard lock(mutex);
        pushed = ++pushedMembers;
    }
    // the edit body carries the server id as text, the answer as a number
    int64_t id = 700000 + pushed;
    if (member.contains("id") && member["id"].is_string()) {
        const std::string sent = member["id"].get<std::string>();
        if (!sent.empty() &&
            std::all_of(sent.begin(), sent.end(), [](unsigned char c) { return std::isdigit(c); }))
            id = std::stoll(sent);
    }
    member["id"] = id;
    if (!member.contains("number") || !member["number"].is_string() ||
        member["number"].get<std::string>().empty())
        member["number"] = "M" + std::to_string(id);
    res.set_content(jsonText(envelope("1", "success", member)), kJsonType);
}

// Written as text directly: building a large JSON tree first is slow in debug builds.
std::string DevServer::Impl::bulk(const httplib::Request& req) {
    const long items =
        std::clamp(req.has_param("items") ? std::stol(req.get_param_value("items")) : 1000L, 0L, 2'000'000L);
    const std::string note(48, 'x');
    std::string body = R"({"code":"1","message":"success","info":[)";
    body.reserve(body.size() + static_cast<std::size_t>(items) * 90);
    for (long i = 0; i < items; ++i) {
        if (i) body += ',';
        body += R"({"id":)" + std::to_string(i) + R"(,"name":"item )" + std::to_string(i) + R"(","note":")" +
                note + "\"}";
    }
    body += "]}";
    return body;
}

void DevServer::Impl::control(const httplib::Request& req, httplib::Response& res) {
    if (req.path == "/__dev/faults" && req.method == "POST") {
        Json spec = Json::parse(req.body, nullptr, false);
        if (spec.is_discarded() || !spec.is_object()) {
            res.status = 400;
            res.set_content(jsonText(envelope("400", "fault must be a JSON object", Json())), kJsonType);
            return;
        }
        Fault fault;
        fault.method = spec.value("method", "");
        fault.path = spec.value("path", "*");
        fault.delayMs = spec.value("delayMs", 0);
        fault.status = spec.value("status", 0);
        if (spec.contains("body"))
            fault.body = spec["body"].is_string() ? spec["body"].get<std::string>() : spec["body"].dump();
        fault.contentType = spec.value("contentType", kJsonType);
        fault.drop = spec.value("drop", false);
        fault.times = spec.value("times", -1);
        fault.query = queryOf(spec);
        fault.hold = spec.value("hold", false);
        fault.holdAfterMs = spec.value("holdAfterMs", 0);
        fault.bodyContains = spec.value("bodyContains", "");
        std::lock_guard lock(mutex);
        faults.push_back(std::move(fault));
    } else if (req.path == "/__dev/faults" && req.method == "DELETE") {
        std::lock_guard lock(mutex);
        faults.clear();
    } else if (req.path == "/__dev/orders" && req.method == "GET") {
        Json list = Json::array();
        std::lock_guard lock(mutex);
        for (const auto& o : ledger)
            list.push_back({{"number", o.number},
                            {"id", o.id},
                            {"posts", o.posts},
                            {"body", o.body},
                            {"paymentRequestIds", o.paymentRequestIds}});
        res.set_content(jsonText(envelope("1", "success", list)), kJsonType);
        return;
    } else if (req.path == "/__dev/subsequentPayments" && req.method == "GET") {
        Json list = Json::array();
        std::lock_guard lock(mutex);
        for (const auto& p : payments)
            list.push_back(
                {{"requestId", p.requestId}, {"orderId", p.orderId}, {"posts", p.posts}, {"body", p.body}});
        res.set_content(jsonText(envelope("1", "success", list)), kJsonType);
        return;
    } else if (req.path == "/__dev/onlinePayments" && req.method == "GET") {
        res.set_content(onlinePayments.ledgerText(), kJsonType);
        return;
    } else if (req.path == "/__dev/requests" && req.method == "GET") {
        Json list = Json::array();
        std::lock_guard lock(mutex);
        for (const auto& r : recorded) {
            Json headers = Json::object();
            for (const auto& [key, value] : r.headers) headers[lower(key)] = value;
            Json parts = Json::array();
            for (const auto& p : r.parts)
                parts.push_back({{"name", p.name},
                                 {"filename", p.filename},
                                 {"contentType", p.contentType},
                                 {"content", p.content}});
            list.push_back({{"method", r.method},
                            {"path", r.path},
                            {"query", r.query},
                            {"headers", headers},
                            {"body", r.body},
                            {"parts", parts}});
        }
        res.set_content(jsonText(envelope("1", "success", list)), kJsonType);
        return;
    } else if (req.path == "/__dev/clock" && req.method == "POST") {
        const Json spec = Json::parse(req.body, nullptr, false);
        const Json time = spec.is_object() ? spec.value("time", Json()) : Json();
        if (!(time.is_null() || time.is_string()) ||
            !clock.set(time.is_string() ? std::optional(time.get<std::string>()) : std::nullopt)) {
            res.status = 400;
            res.set_content(jsonText(envelope("400", "the time must read yyyy-MM-dd HH:mm:ss", Json())),
                            kJsonType);
            return;
        }
    } else if (req.path == "/__dev/idle") {
        // the probe of waitUntilIdle(): answered as soon as it is read
    } else {
        res.status = 404;
        res.set_content(jsonText(envelope("404", "no such control", Json())), kJsonType);
        return;
    }
    res.set_content(jsonText(envelope("1", "success", Json())), kJsonType);
}

DevServer::DevServer(std::filesystem::path seedDir) : d(std::make_unique<Impl>()) {
    d->seedDir = std::move(seedDir);
    d->day.setOpenShift(
        [impl = d.get()](const std::string& store) { return impl->shifts.openShiftOfStore(store); });
    d->shifts.setFigures([impl = d.get()](const Json& shift) { return impl->day.withFigures(shift); });
    d->shifts.setClock(&d->clock);
    d->erpDocuments.setClock(&d->clock);
    d->shifts.setChanged([impl = d.get()] { impl->keepState(); });
    d->erpDocuments.setChanged([impl = d.get()] { impl->keepState(); });
    d->carriers.setChanged([impl = d.get()] { impl->keepState(); });
    d->customerStatus.setChanged([impl = d.get()] { impl->keepState(); });
    d->customerStatus.setKeptCustomer(
        [impl = d.get()](int64_t id) { return !impl->erpDocuments.kept("customer", id).is_null(); });
    d->otherStocks.setChanged([impl = d.get()] {
        ++impl->otherStockChanges;
        impl->keepState();
    });
    d->erpDocuments.setGoodsSource([impl = d.get()](int64_t id) { return impl->goodsWizard.kept(id); });
    d->erpDocuments.setOtherStockSource([impl = d.get()] { return impl->otherStocks.state(); });
    // receipts and other stock documents are kept apart, their parties and goods named as the store's
    const auto nameOf = [impl = d.get()](const std::string& what, int64_t id) {
        return impl->erpDocuments.nameOf(what, id);
    };
    d->receiptOrders.setNamer(nameOf);
    d->visitProcess.setCustomerSource(
        [impl = d.get()](int64_t id) { return impl->erpDocuments.kept("customer", id); });
    d->otherStocks.setNamer(nameOf);
    d->makeServer();
}

void DevServer::setStateFile(std::filesystem::path file) {
    d->stateFile = std::move(file);
}

void DevServer::followWallClock() {
    d->clock.followWallClock(true);
}

bool DevServer::setClock(std::optional<std::string> time) {
    return d->clock.set(std::move(time));
}

bool DevServer::Impl::answerServerTime(const httplib::Request& req, httplib::Response& res) {
    if (req.method != "GET" || req.path != "/api/pos/posPull/serverTime") return false;
    auto now = clock.now();
    if (!now) return false;
    (*now)[10] = 'T';  // the server's own form, "yyyy-MM-ddTHH:mm:ss"
    res.set_content(jsonText(envelope("1", "success", *now)), kJsonType);
    return true;
}

std::optional<std::string> DevServer::Impl::nextNumberOf(const std::string& module) const {
    const auto prefix = documentNumberPrefix(module);
    if (!prefix) return std::nullopt;
    return numbers.next(
        *prefix, clock.nowOrWallClock(),
        [this](const std::string& candidate) {
            return erpDocuments.carriesNumber(candidate) || otherStocks.carriesNumber(candidate);
        },
        erpDocuments.numbersLetGo() + otherStockChanges);
}

bool DevServer::Impl::answerNextNumber(const httplib::Request& req, httplib::Response& res) {
    if (req.method != "GET" || req.path != "/api/system/numberRule/getNextNumberByModule") return false;
    const auto number = nextNumberOf(req.get_param_value("module"));
    res.set_content(jsonText(number ? envelope("1", "success", *number)
                                    : envelope("0", "No number rule for this module", Json())),
                    kJsonType);
    return true;
}

// The day's sales (the ledger as it was, posts included) and returns; a repeat of a kept number
// stays a repeat after the restart.
bool DevServer::Impl::restoreState() {
    if (stateFile.empty() || !std::filesystem::exists(stateFile)) return true;
    const auto bytes = readSeedBytes(stateFile);
    const Json state = bytes ? Json::parse(*bytes, nullptr, false) : Json();
    if (!state.is_object() || !state.contains("orders") || !state["orders"].is_array()) return false;
    std::lock_guard lock(mutex);
    ledger.clear();
    for (const auto& order : state["orders"]) {
        LedgerOrder kept;
        kept.number = order.value("number", "");
        kept.body = order.value("body", "");
        kept.posts = order.value("posts", 1);
        kept.id = order.value("id", int64_t{0});
        for (const auto& requestId : order.value("paymentRequestIds", Json::array()))
            kept.paymentRequestIds.push_back(requestId.is_string() ? requestId.get<std::string>() : "");
        ledger.push_back(std::move(kept));
    }
    day.restore(state.value("day", Json::object()));
    shifts.restore(state.value("shifts", Json::object()));
    erpDocuments.restore(state.value("erp", Json::object()));
    // the goods made in an earlier run answer their detail again, and keep their ids taken
    std::vector<Json> madeGoods;
    for (const auto id : erpDocuments.createdIds("goods"))
        madeGoods.push_back(erpDocuments.kept("goods", id));
    goodsWizard.restore(madeGoods);
    receiptOrders.restore(state.value("receipts", Json::object()));
    erpRequests.restore(state.value("erpRequests", Json::array()));
    otherStocks.restore(state.value("otherStock", Json::object()));
    carriers.restore(state.value("carriers", Json::object()));
    customerStatus.restore(state.value("customers", Json::object()));
    for (const auto& back : state.value("day", Json::object()).value("returns", Json::array()))
        refunds.recordBody(jsonText(back.value("body", Json())));
    return true;
}

void DevServer::Impl::keepState() {
    if (stateFile.empty()) return;
    std::lock_guard lock(stateWriteMutex);
    stateWritePending = true;
    changeAskedHere = ++stateAsked;
    if (!stateWriter.joinable()) {
        stateWriterStopping = false;
        stateWriter = std::thread([impl = this] { impl->writeStatesAsAsked(); });
    }
    stateWriteAsked.notify_one();
}

void DevServer::Impl::waitForKeptState() {
    const std::uint64_t asked = changeAskedHere;
    changeAskedHere = 0;
    if (asked == 0) return;
    std::unique_lock lock(stateWriteMutex);
    stateWrittenSeen.wait(lock, [&] { return stateWritten >= asked; });
}

void DevServer::Impl::writeStatesAsAsked() {
    std::unique_lock lock(stateWriteMutex);
    for (;;) {
        stateWriteAsked.wait(lock, [this] { return stateWritePending || stateWriterStopping; });
        if (!stateWritePending) return;  // stopping, with every change written
        stateWritePending = false;
        const std::uint64_t writing = stateAsked;  // every change asked so far is in this write
        lock.unlock();
        writeState();
        lock.lock();
        stateWritten = writing;
        stateWrittenSeen.notify_all();
    }
}

void DevServer::Impl::stopStateWriter() {
    {
        std::lock_guard lock(stateWriteMutex);
        if (!stateWriter.joinable()) return;
        stateWriterStopping = true;
    }
    stateWriteAsked.notify_one();
    stateWriter.join();
}

void DevServer::Impl::writeState() {
    // gathered and written under one lock: a later day is never overwritten by an earlier one
    std::lock_guard written(stateMutex);
    Json state = Json::object();
    {
        std::lock_guard lock(mutex);
        Json orders = Json::array();
        for (const auto& order : ledger)
            orders.push_back({{"number", order.number},
                              {"body", order.body},
                              {"posts", order.posts},
                              {"id", order.id},
                              {"paymentRequestIds", order.paymentRequestIds}});
        state["orders"] = std::move(orders);
    }
    state["day"] = day.state();
    state["shifts"] = shifts.state();
    state["erp"] = erpDocuments.state();
    state["receipts"] = receiptOrders.state();
    state["erpRequests"] = erpRequests.state();
    state["otherStock"] = otherStocks.state();
    state["carriers"] = carriers.state();
    state["customers"] = customerStatus.state();
    // written whole beside the file and moved over it: a stop half-way leaves the last day
    const auto next = stateFile.string() + ".new";
    {
        std::ofstream out(next, std::ios::binary | std::ios::trunc);
        out << jsonText(state);
        if (!out) return;
    }
    std::error_code error;
    std::filesystem::rename(next, stateFile, error);
}

void DevServer::Impl::makeServer() {
    server = std::make_unique<BodyTolerantServer>();
    // Small answers would otherwise wait for the client's delayed acknowledgement (tens of ms each).
    server->set_tcp_nodelay(true);
    server->new_task_queue = [open = openConnections] { return new CountingTaskQueue(open); };
    auto handler = [impl = this](const httplib::Request& req, httplib::Response& res) {
        impl->handle(req, res);
    };
    server->Get(".*", handler);
    server->Post(".*", handler);
    server->Put(".*", handler);
    server->Patch(".*", handler);
    server->Delete(".*", handler);
    server->Options(".*", handler);
}

void DevServer::Impl::listen() {
    thread = std::thread([impl = this] { impl->server->listen_after_bind(); });
    while (!server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

DevServer::~DevServer() {
    stop();
}

int DevServer::start(int port, const std::string& host) {
    if (d->thread.joinable()) return d->port;
    if (!d->loadRoutes() || !d->restoreState()) return 0;
    d->host = host;
    d->port =
        port == 0 ? d->server->bind_to_any_port(host) : (d->server->bind_to_port(host, port) ? port : -1);
    if (d->port <= 0) {
        d->port = 0;
        return 0;
    }
    d->listen();
    return d->port;
}

void DevServer::stop() {
    {
        std::lock_guard lock(d->mutex);
        d->stopping = true;
    }
    d->stopSignal.notify_all();
    d->server->stop();
    if (d->thread.joinable()) d->thread.join();
    d->stopStateWriter();  // the last change is in the file before the server is gone
}

bool DevServer::setNetworkAway(bool away) {
    if (d->port == 0) return false;
    if (away) {
        // requests already being answered finish; nothing new is accepted
        d->server->stop();
        if (d->thread.joinable()) d->thread.join();
        return true;
    }
    if (d->thread.joinable()) return true;
    d->makeServer();
    if (!d->server->bind_to_port(d->host, d->port)) return false;
    d->listen();
    return true;
}

bool DevServer::waitUntilIdle(int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    if (d->thread.joinable()) {
        // the probe's connection is accepted after every earlier one
        httplib::Client probe(d->host, d->port);
        probe.set_connection_timeout(std::chrono::milliseconds(timeoutMs));
        probe.set_read_timeout(std::chrono::milliseconds(timeoutMs));
        if (!probe.Get("/__dev/idle")) return false;
    }
    while (d->openConnections->load() > 0) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

void DevServer::wait() {
    if (d->thread.joinable()) d->thread.join();
}

int DevServer::port() const {
    return d->port;
}
std::string DevServer::origin() const {
    return "http://" + d->host + ":" + std::to_string(d->port);
}
std::string DevServer::baseUrl() const {
    return origin() + "/api";
}

void DevServer::setPullFeed(const std::string& path, std::shared_ptr<const PullFeed> feed) {
    std::lock_guard lock(d->mutex);
    d->feeds[path] = std::move(feed);
}

void DevServer::setEventStream(const std::string& path, EventStreamScript script) {
    std::lock_guard lock(d->mutex);
    d->streams[path] = std::make_shared<const EventStreamScript>(std::move(script));
}

std::vector<std::string> DevServer::openStreams() const {
    std::lock_guard lock(d->mutex);
    return {d->openStreams.begin(), d->openStreams.end()};
}

void DevServer::setFile(const std::string& name, ServedFile file) {
    std::lock_guard lock(d->mutex);
    d->files[name] = std::make_shared<const ServedFile>(std::move(file));
}

std::string DevServer::fileUrl(const std::string& name) const {
    return origin() + "/files/" + name;
}

void DevServer::addFault(Fault fault) {
    std::lock_guard lock(d->mutex);
    d->faults.push_back(std::move(fault));
}

void DevServer::clearFaults() {
    std::lock_guard lock(d->mutex);
    d->faults.clear();
}

void DevServer::releaseHeld() {
    {
        std::lock_guard lock(d->mutex);
        ++d->holdRound;
    }
    d->stopSignal.notify_all();
}

int DevServer::heldRequests() const {
    std::lock_guard lock(d->mutex);
    return d->held;
}

std::vector<RecordedRequest> DevServer::requests() const {
    std::lock_guard lock(d->mutex);
    return d->recorded;
}

void DevServer::clearRequests() {
    std::lock_guard lock(d->mutex);
    d->recorded.clear();
}

std::vector<int64_t> DevServer::createdInvoiceIds() const {
    return d->erpDocuments.createdIds("fnSaleOrderInvoice");
}

std::optional<std::string> DevServer::nextDocumentNumber(const std::string& module) const {
    return d->nextNumberOf(module);
}

VisitTaskStandIn& DevServer::visitTasks() {
    return d->visitTasks;
}

VisitProcessStandIn& DevServer::visitProcess() {
    return d->visitProcess;
}

std::vector<LedgerOrder> DevServer::orderLedger() const {
    std::lock_guard lock(d->mutex);
    return d->ledger;
}

std::vector<LedgerSubsequentPayment> DevServer::subsequentPaymentLedger() const {
    std::lock_guard lock(d->mutex);
    return d->payments;
}

void DevServer::setPointMallSkuPrice(int64_t skuId, const std::string& price) {
    d->pointMall.setSkuPrice(skuId, price);
}

void DevServer::setEtimsScript(int64_t orderId, EtimsScript script) {
    std::lock_guard lock(d->mutex);
    d->etimsScripts[orderId] = {std::move(script), 0};
}

int DevServer::etimsReads(int64_t orderId) const {
    std::lock_guard lock(d->mutex);
    const auto found = d->etimsScripts.find(orderId);
    return found == d->etimsScripts.end() ? 0 : found->second.reads;
}

VisitImageStandIn& DevServer::visitImages() {
    return d->visitImages;
}

DeviceLogStandIn& DevServer::deviceLogs() {
    return d->deviceLogs;
}

OfflinePackageStandIn& DevServer::offlinePackages() {
    return d->offlinePackages;
}

GoogleOAuthStandIn& DevServer::googleOAuth() {
    return d->googleOAuth;
}

std::filesystem::path DevServer::defaultSeedDir() {
    return DEVSERVER_SEED_DIR;
}

}  // namespace devserver
