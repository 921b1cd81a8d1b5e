#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace devserver {

class PullFeed;
class GoogleOAuthStandIn;
class DeviceLogStandIn;
class OfflinePackageStandIn;
class VisitTaskStandIn;
class VisitProcessStandIn;
class VisitImageStandIn;

// One misbehaviour the server plays for matching requests, so that clients can be
// tested against the failures a real network gives them.
struct Fault {
    std::string method;               // empty: any method
    std::string path = "*";           // exact request path without query, or "*" for every path
    int delayMs = 0;                  // wait before answering (interrupted by stop())
    int status = 0;                   // 0: the normal answer; otherwise this HTTP status
    std::optional<std::string> body;  // replaces the answer's body
    std::string contentType = "application/json;charset=UTF-8";
    bool drop = false;    // announce a body, send part of it, then close the connection
    int holdAfterMs = 0;  // wait after the normal answer was made (an order stored), before sending it
    bool dropAfterAnswer = false;  // answer as normal (a save booked), then cut that answer as `drop`
    int times = -1;                // how many requests it applies to; -1: until cleared
    std::map<std::string, std::string> query;  // parameters the request must carry, as given
    bool hold = false;  // keep the request until releaseHeld() (or stop()), then go on as above
    // Text the request body must contain (one member's request of a shared path); empty: any body.
    std::string bodyContains;
};

// One sale the order save accepted, keyed by its order number.
struct LedgerOrder {
    std::string number;
    std::string body;                            // the request body of the first accepted post
    int posts = 0;                               // every post of this number, the first included
    int64_t id = 0;                              // the server id the sale got at its first post
    std::vector<std::string> paymentRequestIds;  // the form's "paymentRequestId" of each post ("" none)
};

// One payment on an existing order, booked once per request id.
struct LedgerSubsequentPayment {
    std::string requestId;  // the "uuid" of the post
    int64_t orderId = 0;
    std::string body;  // the request body of the first post
    int posts = 0;     // every post of this request id
};

// How GET /api/pos/posOrder/order/info and /api/pos/posOrder/return/info report one order's
// eTIMS push state: statuses[i] answers the i-th read, the last repeats; none sends no status.
struct EtimsScript {
    std::vector<std::optional<int>> statuses;
    std::string failRemark;  // "etimsFailRemark" of every answer
};

// One part of a multipart body; a plain field has no file name.
struct RecordedPart {
    std::string name;
    std::string filename;
    std::string contentType;
    std::string content;
};

// A file served at GET /files/<name> (outside the API), such as an installer.
struct ServedFile {
    std::string content;
    bool withLength = true;               // false: chunked, the client learns no length
    std::optional<std::size_t> cutAfter;  // announce the whole length, send this many bytes, close
    std::size_t chunkSize = 64 * 1024;
};

// One piece of an event stream: its bytes, sent after a pause.
struct StreamChunk {
    std::string bytes;
    int delayMs = 0;
};

// A chunked "text/event-stream" answer: the pieces in order, then the end. With holdOpen the
// stream stays open after its pieces, as a server still writing, until the client goes away; with
// cut it breaks off there, as a server that died half-way.
struct EventStreamScript {
    std::vector<StreamChunk> chunks;
    bool holdOpen = false;
    bool cut = false;  // after the pieces the connection is closed without the stream's end
};

struct RecordedRequest {
    std::string method;
    std::string path;
    std::map<std::string, std::string> query;
    std::multimap<std::string, std::string> headers;  // names as the client sent them
    std::string body;                                 // empty for a multipart body: see parts
    std::vector<RecordedPart> parts;

    // First value of a header, compared without regard to letter case.
    std::optional<std::string> header(const std::string& name) const;
};

// Answers the API envelope {"code","message","info"} on a loopback address.
//
// Routes come from <seed>/routes.json: a list of {"method","path","info"|"file"}; the
// answer's "info" is the inline value or the JSON of the seed file. With "raw": true that
// value is the whole body (endpoints that answer without the envelope). With "pull":
// {"id": <JSON pointer>, "time": <JSON pointer, optional>} the seed page is served as a
// cursor pull (see PullFeed). With "stream": {"chunks": [texts], "delayMs": N} the route
// answers as an event stream of those pieces, each after the pause. With "query": {...} the route
// answers only requests carrying those parameters, with "headers": {...} only those carrying those
// headers (a company's own answer), with "bodyContains": "..." only those whose body holds that
// text; the first matching route answers. Besides those:
//   POST /api/pos/posOrder/order/save   keeps a ledger of sales by order number: a number
//                                       already held is answered as accepted and only counted
//                                       answers {"id", "number", "actual", "pointDeductPoints",
//                                       "pointDeductAmount"} of the held sale
//   GET  /api/pos/posOrder/order/subsequentPayment/uuid  a new request id
//   POST /api/pos/posOrder/order/subsequentPayment  books a payment once per "uuid" (a repeat is
//                                       answered with the first booking); none without a "uuid"
//   POST /api/user/posMember/pushMember the member with a new id and number (an id sent stays)
//   POST /api/pos/posOrder/order/record with a "numberList": the ledger's sales of those numbers;
//                                       with a "subNumberList" (and no numbers): the sales of those
//                                       sub-numbers, of the "orderType" and "retailerIdList" when given
//   GET  /api/pos/posOrder/order/info?id=N, /api/pos/posOrder/return/info?id=N  the order's
//                                       eTIMS state by its script (setEtimsScript)
//   ANY  /api/__dev/echo          the request as the server saw it, in "info"
//   GET  /api/__dev/bulk?items=N  a list of N generated rows (large bodies)
//   POST /__dev/faults            add a Fault given as JSON (keys as the struct)
//   DELETE /__dev/faults          clear the faults
//   GET  /__dev/requests          the recorded requests (method, path, query, headers, body, parts)
// Every method may carry a body (a GET's too); requests are recorded as they came.
//   POST /__dev/clock             {"time": "yyyy-MM-dd HH:mm:ss"} the clock stands at that time from
//                                       now on; {"time": null} back to the wall clock (setClock)
//   GET  /api/pos/posPull/serverTime  the clock's time, when it tells one (followWallClock, setClock);
//                                       else the seed's
//   GET  /api/system/numberRule/getNextNumberByModule?module=M  the module's next document number:
//                                       its prefix, the clock's day (the wall clock's when it tells
//                                       none) and the day's first sequence no kept document carries
//                                       (see document_numbers.h); a module without a rule: code "0"
//   GET  /__dev/orders            the order ledger (number, id, posts, body, paymentRequestIds)
//   GET  /__dev/subsequentPayments  the payment ledger (requestId, orderId, posts, body)
//   GET  /files/<name>            a file given with setFile (installers); faults apply to it too
//   the online payment endpoints and GET /__dev/onlinePayments (see online_payment_ledger.h)
//   POST /api/business/posSaleOrder/coupon/list  the members' coupons (see coupon_list_stand_in.h)
//   the balance summary and settlement of the members of seed/member_balances.json, whose balances a
//                                       settlement lowers (see member_balance_stand_in.h)
//   POST /api/base/storeGoods/pointMallGoodPage, /api/inventory/goodSerial/listSerialByStoreAndGoodsId,
//   /api/inventory/goodSerial/serialPageByStoreAndGoods of the mall's goods
//                                       the seed stores' points mall (see point_mall_stand_in.h)
//   POST /api/pos/posOrder/order/record with "orderType" 2 and no numbers: the ledger's points sales;
//   GET /api/pos/posOrder/order/info of such a sale: its form and lines
//   the device-log request, chunk status, chunk upload and creation (see device_log_stand_in.h)
//   Google's authorization and token endpoints of the desktop sign-in (see google_oauth_stand_in.h)
//   the offline package of the seeded stores: task, query and the zip (see offline_package_stand_in.h)
//   POST /api/pos/posOrder/return/record: the saved return orders first (see refund_ledger_stand_in.h)
//   the day's sales and returns in the order lists, details, return info, points and shift figures
//                                       (see day_book.h); with setStateFile they outlive a restart, and
//                                       so do the shifts opened and handed over (shift_handover_stand_in.h)
//   GET  /api/base/printConfig/getConfigByType  the chosen company in the receipt template
//                                       (see receipt_template_stand_in.h)
// A save whose body is not an order object (or whose lines or payments are no list of objects) is
// refused with HTTP 400 and kept nowhere.
//   POST /api/salesman/jdeTask/subTaskSave: the visit's sub-task completions (see visit_task_stand_in.h)
//   POST /api/salesman/jdeTask/updateVisitImgNew: the visit photos (see visit_image_stand_in.h)
//   the ERP documents the program saves: sales orders, deliveries, invoices, transfers, customers
//                                       and goods, and the receipts' offsets (see erp_document_store.h)
//   POST /api/business/other{In,Out}boundOrder/{record,getTotalAmount}: the other stock lists, narrowed
//                                       by their filter; their documents' save, info, examine and destroy
//                                       (see other_stock_stand_in.h)
class DevServer {
public:
    explicit DevServer(std::filesystem::path seedDir = defaultSeedDir());
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // Keeps the day (sales, returns) in this file from now on, and starts from what it holds.
    // Called before start(); a file that is there but unreadable fails the start.
    void setStateFile(std::filesystem::path file);
    // The server's time (its time answer, the shifts' start and end) is the wall clock from now on;
    // without it, and with no time set, the seed's fixed times stand (new ERP documents are dated
    // and numbered by the wall clock then).
    void followWallClock();
    // The clock stands at `time` ("yyyy-MM-dd HH:mm:ss", local) until set again; none: the wall clock
    // when followed. False for a text of another form.
    bool setClock(std::optional<std::string> time);

    // Binds and serves on a background thread; port 0 picks a free port. Returns the
    // bound port, or 0 when the address cannot be bound or the seed cannot be read.
    int start(int port = 0, const std::string& host = "127.0.0.1");
    void stop();
    // Away: stops listening, so that connections are refused as with no network; back: listens
    // again on the same port. False when the port cannot be taken again (or was never bound).
    bool setNetworkAway(bool away);
    // Waits until every connection accepted so far, and any a killed client left in the accept
    // queue, has been answered and closed: what such a client had sent whole is then recorded.
    // False on time-out.
    bool waitUntilIdle(int timeoutMs = 10000);
    // Blocks until stop() is called from elsewhere (the program's main).
    void wait();

    int port() const;
    std::string origin() const;   // "http://127.0.0.1:<port>"
    std::string baseUrl() const;  // origin() + "/api", the dev flavor's API base

    // Serves POST `path` as the cursor pull over `feed`, ahead of any seed route of that path.
    void setPullFeed(const std::string& path, std::shared_ptr<const PullFeed> feed);

    // Serves the file at GET /files/<name>; url() gives its address.
    void setFile(const std::string& name, ServedFile file);
    std::string fileUrl(const std::string& name) const;

    // Answers POST `path` (with its "/api" prefix) with the event stream, ahead of seed routes.
    void setEventStream(const std::string& path, EventStreamScript script);
    // The paths of the event streams being written now, one entry per open stream.
    std::vector<std::string> openStreams() const;

    void addFault(Fault fault);
    void clearFaults();
    // Lets every held request go on; heldRequests() counts those waiting now.
    void releaseHeld();
    int heldRequests() const;
    std::vector<RecordedRequest> requests() const;
    void clearRequests();
    // The accepted sales in the order of their first post.
    std::vector<LedgerOrder> orderLedger() const;
    // The invoices the invoice editor's saves made without an id (invoice_edit_stand_in.h).
    std::vector<int64_t> createdInvoiceIds() const;
    // The number GET /api/system/numberRule/getNextNumberByModule answers for the module now; none
    // for a module without a rule.
    std::optional<std::string> nextDocumentNumber(const std::string& module) const;
    // The booked payments on existing orders in the order of their first post.
    std::vector<LedgerSubsequentPayment> subsequentPaymentLedger() const;
    // Scripts the eTIMS state of one order id (replacing its script and its read count).
    void setEtimsScript(int64_t orderId, EtimsScript script);
    // The points-mall SKU's price from the next read on (see point_mall_stand_in.h).
    void setPointMallSkuPrice(int64_t skuId, const std::string& price);
    // The detail reads of one order id so far.
    int etimsReads(int64_t orderId) const;
    // The stand-in of Google's sign-in endpoints.
    GoogleOAuthStandIn& googleOAuth();
    // The stand-in of the device-log endpoints.
    DeviceLogStandIn& deviceLogs();
    // The offline package flow of the seeded stores (see offline_package_stand_in.h).
    OfflinePackageStandIn& offlinePackages();
    // The visit's sub-task completions (see visit_task_stand_in.h).
    VisitTaskStandIn& visitTasks();
    // The seed visits, their punches and distances (see visit_process_stand_in.h).
    VisitProcessStandIn& visitProcess();
    // The visit photo upload and its answer switch (see visit_image_stand_in.h).
    VisitImageStandIn& visitImages();

    static std::filesystem::path defaultSeedDir();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace devserver
