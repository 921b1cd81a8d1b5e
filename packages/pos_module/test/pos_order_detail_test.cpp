// The POS order detail against the dev server, a real key-value file and the real sync thread with
// a stored receipt template: the reads of each source, the eTIMS flag and push, the serial check
// before a balance payment, the actions, and the narrow-screen page under the offscreen platform.
#include "pos_module/src/screen/order_detail/pos_order_detail_bloc.h"
#include "pos_module/src/screen/order_detail/pos_order_detail_page.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/router/route.h"
#include "core_module/src/ui/button/button_box.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/toast.h"
#include "data_module/src/domain/value_object/sku_item.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/repository/order_repository.h"
#include "pos_module/src/screen/order_detail/order_detail_route_args.h"
#include "pos_module/src/screen/payment_result/page/pre_view_receipt_mobile.h"
#include "pos_module/src/screen/refund_edit/refund_edit_route_args.h"
#include "pos_module/src/screen/scan/pos_serial_detail_route_args.h"
#include "pos_module/src/screen/serial_selector/serial_selector_query.h"
#include "pos_module/src/ui/dialog/receipt_output_params.h"
#include "pos_module/test/event_loop_wait.h"
#include "pos_module/test/pos_fixture.h"
#include "pos_module/test/pos_test_support.h"
#include "pos_module/test/user_open_service_stub.h"
#include "tests/support/await_task.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_storage_kit/src/kv_storage_service.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <nlohmann/json.hpp>

#include <QApplication>

#include <deque>

#include <gtest/gtest.h>

namespace pos_module {
namespace {

using core_module::DI;
using pavu_test::await;
using pos_module::testing::spinUntil;
using pos_module::testing::toastLabelsText;
using DetailJson = nlohmann::ordered_json;

// The paths serve both to set up answers and to look up recorded requests, which requestsOf
// compares as whole strings. Sale and return differ in a single segment.
constexpr const char* kDetailSaleInfo = "/api/pos/posOrder/order/info";
constexpr const char* kDetailReturnInfo = "/api/pos/posOrder/return/info";
constexpr const char* kDetailErpInfo = "/api/business/posSaleReturnOrder/erp/info";
constexpr const char* kDetailStatus = "/api/base/digitax/business/integration/getStatus";
constexpr const char* kDetailSalePush = "/api/pos/posOrder/order/pushEtimsPosSaleOrder";
constexpr const char* kDetailReturnPush = "/api/pos/posOrder/return/pushEtimsPosSaleOrder";
// Storage key of the kept eTIMS answer. The status test reads and overwrites it directly to see
// which answer the detail falls back on.
constexpr const char* kDetailEtimsKey = "etims_status_1870";

// Wraps a payload as a successful answer. The payload need not be an object: the integration
// status is served as a bare number such as 1.
std::string detailEnvelope(const DetailJson& info) {
    return DetailJson{{"code", "1"}, {"message", "success"}, {"info", info}}.dump();
}
// A refusal inside the body, with a null payload and the message that ends up in the toast. It
// differs from a fault with .status = 500, where the request fails at the HTTP level.
std::string detailRefusal(const std::string& message) {
    return DetailJson{{"code", "500"}, {"message", message}, {"info", nullptr}}.dump();
}

// One order line: serial lines carry no serials until chosen.
DetailJson detailLine(int64_t id, const char* nums, bool serial = false, int64_t sku = 501) {
    // Quantities are text, so "2.5" is possible. Lines share SKU 501 unless told otherwise, which
    // lets two lines compete for the same serials; the line id is what keeps them apart.
    return {{"id", id},
            {"goodsId", 77},
            {"goodsName", "Phone X"},
            {"goodSpecificsInfoId", sku},
            {"nums", nums},
            {"finalPriceIncludingTax", "100"},
            {"isSerial", serial}};
}

// The defaults describe a sale that can still be refunded. An optional set to std::nullopt leaves
// its key out of the form. Designated initializers must follow the order of these fields.
struct DetailSpec {
    int64_t id = 9001;
    std::optional<int64_t> orderType;
    std::optional<int64_t> orderStatus = 2;
    std::optional<int64_t> paymentStatus = 2;
    std::optional<int64_t> refundStatus = 0;
    DetailJson lines = DetailJson::array({detailLine(11, "1")});
    DetailJson settlements = DetailJson::array();
    DetailJson extraForm = DetailJson::object();
};

DetailJson detailOf(const DetailSpec& spec) {
    // The number and amounts stay the same whatever the spec says: "250" is shown as KSh250.00.
    // The related order id 4400 differs from the order's 9001, so a return's push shows which of
    // the two it sent.
    DetailJson form = {
        {"id", spec.id}, {"number", "SO-9001"}, {"actual", "250"}, {"relationDTO", {{"id", 4400}}}};
    // An unset value is left out and not sent as null, so a test can tell a missing refundStatus
    // from a 0.
    if (spec.orderType) form["orderType"] = *spec.orderType;
    if (spec.orderStatus) form["orderStatus"] = *spec.orderStatus;
    if (spec.paymentStatus) form["paymentStatus"] = *spec.paymentStatus;
    if (spec.refundStatus) form["refundStatus"] = *spec.refundStatus;
    // Applied last, so an extra entry also replaces a value set above it.
    for (const auto& [key, value] : spec.extraForm.items()) form[key] = value;
    return {{"form", form}, {"infoList", spec.lines}, {"settlementList", spec.settlements}};
}

// A pre-sale order awaiting its balance.
DetailSpec presaleSpec(DetailJson lines) {
    // The promotion type belongs to the lines and not to the form, so it is put on all lines
    // passed in. They arrive by value, and the caller's own array is not changed.
    for (auto& line : lines) line["promotionActType"] = 5;
    return {.orderStatus = 1, .paymentStatus = 1, .lines = std::move(lines)};
}

// What the detail did on its ways out.
struct DetailRecorder {
    // Holds copies of the queries, so they can be checked after the bloc has let go of its own.
    std::vector<SerialSelectorQuerySku> queries;
    std::deque<std::optional<std::vector<std::string>>> selections;  // the selector's answers in turn
    std::vector<data_module::OrderDetailEntity> retailOpened;
    std::vector<data_module::OrderDetailEntity> presaleOpened;
    std::vector<core_module::PageRouteInfo> routes;
    std::vector<ReceiptOutputParams> prints;
    std::vector<std::pair<int64_t, int64_t>> refunds;  // form id, refund type

    // Turns scripted serials into a selector result: std::nullopt stands for a selector closed
    // without an answer, otherwise one line carries the serials and nothing else. The parameter is
    // taken by value, so the coroutine frame holds its own copy.
    static QCoro::Task<std::optional<std::vector<data_module::SkuItem>>> answer(
        std::optional<std::vector<std::string>> serials) {
        if (!serials) co_return std::nullopt;
        data_module::SkuItem line;
        line.serials = *serials;
        co_return std::vector<data_module::SkuItem>{line};
    }
    // A task that is already complete once awaited, for actions that have nothing more to do than
    // to be recorded.
    static QCoro::Task<> done() { co_return; }

    // The callbacks capture this, so the recorder must outlive the blocs and pages that hold them.
    // The fixture declares it ahead of both and also clears them in TearDown.
    PosOrderDetailActions actions() {
        return {
            .selectSerials =
                [this](std::shared_ptr<const SerialSelectorQuery> query) {
                    // The cast to a reference throws on another kind of query, so a wrong query
                    // type cannot be recorded as if it were a SKU query.
                    queries.push_back(dynamic_cast<const SerialSelectorQuerySku&>(*query));
                    // The answer is copied before it is popped. With no scripted answers left the
                    // selector acts as closed, so a test may leave out answers that it does not
                    // need.
                    auto next = selections.empty() ? std::nullopt : selections.front();
                    if (!selections.empty()) selections.pop_front();
                    return answer(next);
                },
            .openRetailBalance = [this](data_module::OrderDetailEntity d) { retailOpened.push_back(d); },
            .openPresaleBalance =
                [this](data_module::OrderDetailEntity d) {
                    presaleOpened.push_back(d);
                    return done();
                },
            .pushRoute = [this](core_module::PageRouteInfo route) { routes.push_back(route); },
            .printReceipt =
                [this](ReceiptOutputParams receipt) {
                    prints.push_back(receipt);
                    return done();
                },
            .refundWholeOrder = [this](data_module::OrderDetailEntity d,
                                       int64_t type) { refunds.emplace_back(d.form->id.value_or(0), type); },
        };
    }
};

class PosOrderDetailTest : public testing::PosSyncThreadFixture {
protected:
    void SetUp() override {
        // A fatal failure in the base SetUp ends only that function; the macro ends this one as
        // well, before it builds on databases that are not there.
        ASSERT_NO_FATAL_FAILURE(PosSyncThreadFixture::SetUp());
        testing::loadTexts("en");
        openAppAndStoreDatabases();
        // The name "Sale slip" comes back in the print test, which shows that the template was
        // read from the store's database.
        writeReceiptTemplate(1, DetailJson{{"templateName", {{"value", "Sale slip"}}}}.dump());
        // Has to be running before its base URL is taken for the ApiService below.
        ASSERT_GT(server.start(), 0);
        api = std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{});
        DI::registerSingleton<zq_http_kit::ApiService>(api);
        DI::registerSingleton<PosSession>(session);
        storage = std::make_shared<zq_storage_kit::KVStorageService>(QStringLiteral("dev"),
                                                                     dir.filePath("prefs.json"));
        // Initialised before it is registered, so whoever resolves the storage gets one that is
        // ready.
        storage->init();
        DI::registerSingleton<zq_storage_kit::KVStorageService>(storage);
        // All five rights are on by default, so a missing action in a test has another cause; the
        // action bar test switches them itself.
        users->granted.posRefundRefund = true;
        users->granted.posOrderCancel = true;
        users->granted.posOrderPartpay = true;
        users->granted.posPresaleCancelOrder = true;
        users->granted.posPresalePayBalance = true;
        DI::registerSingleton<service_module::UserOpenService>(users);
        // A toast left from an earlier test would be read by toastLabelsText as if it were new.
        // Deleting a null pointer does nothing.
        delete core_module::detail::currentToast();
    }
    void TearDown() override {
        // Pages and blocs go first, while the services they resolve are still registered and the
        // server is still up.
        pages.clear();
        blocs.clear();
        core_module::ToastUtils::dismissLoading();
        delete core_module::detail::currentToast();
        DI::unregister<service_module::UserOpenService>();
        DI::unregister<zq_storage_kit::KVStorageService>();
        DI::unregister<PosSession>();
        DI::unregister<zq_http_kit::ApiService>();  // its idle connection would hold the server's stop
        // Unregistering drops the container's reference only. The fixture holds its own, and the
        // service lives on until that is released too.
        api.reset();
        server.stop();
        PosSyncThreadFixture::TearDown();
    }

    // Sets a successful answer for a path. Answers outlast a single read unless times limits them,
    // so tests that change one call clearFaults() first.
    void serve(const std::string& path, const DetailJson& info, int times = -1) {
        server.addFault({.path = path, .body = detailEnvelope(info), .times = times});
    }
    std::vector<devserver::RecordedRequest> requestsOf(const std::string& path) const {
        std::vector<devserver::RecordedRequest> found;
        for (const auto& r : server.requests())
            if (r.path == path) found.push_back(r);
        return found;
    }
    // A bloc whose first load has finished.
    PosOrderDetailBloc& make(OrderDetailSource source) {
        // Kept behind unique_ptr so that the returned reference stays valid when the vector grows.
        blocs.push_back(std::make_unique<PosOrderDetailBloc>(source, recorder.actions()));
        auto& bloc = *blocs.back();
        // Waits for the end of loading, not for success: a failed first load returns as well, and
        // the test has to look at the status itself.
        EXPECT_TRUE(
            spinUntil([&] { return bloc.state().pageStatus != core_module::DataLoadingStatus::loading; }));
        return bloc;
    }
    PosOrderDetailBloc& makeSale(const DetailSpec& spec) {
        serve(kDetailSaleInfo, detailOf(spec));
        return make(RetailOrderDetailSource{.orderId = spec.id});
    }
    // Pay Balance once, until the bloc has answered it through one of its ways out.
    void payBalance(PosOrderDetailBloc& bloc, PosOrderDetailEvent event) {
        // Counts all three ways out together, since the caller need not know which one the press
        // will take: a serial query, the pre-sale settlement or the retail one.
        const auto before =
            recorder.queries.size() + recorder.presaleOpened.size() + recorder.retailOpened.size();
        bloc.add(event);
        ASSERT_TRUE(spinUntil([&] {
            return recorder.queries.size() + recorder.presaleOpened.size() + recorder.retailOpened.size() >
                   before;
        }));
        // The query is recorded before the selector's answer gets back to the bloc. Waiting for
        // the handlers to end gives the bloc time to store the serials that the tests read next.
        spinUntil([&] { return *bloc.runningHandlers() == 0; });
    }

    devserver::DevServer server;
    std::shared_ptr<zq_http_kit::ApiService> api;
    std::shared_ptr<zq_storage_kit::KVStorageService> storage;
    std::shared_ptr<testing::FixtureSession> session = std::make_shared<testing::FixtureSession>();
    std::shared_ptr<testing::UserOpenServiceStub> users = std::make_shared<testing::UserOpenServiceStub>();
    DetailRecorder recorder;
    std::vector<std::unique_ptr<PosOrderDetailBloc>> blocs;
    std::vector<std::unique_ptr<PosOrderDetailPage>> pages;
};

// ---- reading ----

TEST_F(PosOrderDetailTest, EachSourceReadsItsOwnEndpointWithBothRequestsAtOnce) {
    struct Case {
        const char* name;
        OrderDetailSource source;
        const char* path;
    } cases[] = {
        {"sale", RetailOrderDetailSource{.orderId = 9001}, kDetailSaleInfo},
        {"return", RefundOrderDetailSource{.orderId = 9001}, kDetailReturnInfo},
        {"ERP return", RefundOrderDetailSource{.orderId = 9001, .useErpInfo = true}, kDetailErpInfo},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Answers and requests of the previous source would otherwise count in this round, where
        // exactly one read is expected.
        server.clearFaults();
        server.clearRequests();
        // the detail is held: the status request must still go out
        server.addFault({.path = c.path,
                         .body = detailEnvelope(detailOf({.refundStatus = 2})),
                         .times = 1,
                         .hold = true});
        // Built directly and not with make(), which waits for the load to end; here the detail is
        // held back on purpose.
        blocs.push_back(std::make_unique<PosOrderDetailBloc>(c.source, recorder.actions()));
        auto& bloc = *blocs.back();
        // The status request has arrived while the detail is still unanswered. If the bloc sent
        // one after the other, the status list would stay empty until releaseHeld().
        ASSERT_TRUE(
            spinUntil([&] { return server.heldRequests() == 1 && !requestsOf(kDetailStatus).empty(); }));
        EXPECT_EQ(bloc.state().pageStatus, core_module::DataLoadingStatus::loading);
        server.releaseHeld();
        ASSERT_TRUE(
            spinUntil([&] { return bloc.state().pageStatus == core_module::DataLoadingStatus::success; }));
        const auto reads = requestsOf(c.path);
        ASSERT_EQ(reads.size(), 1u);
        EXPECT_EQ(reads.front().query.at("id"), "9001");
        EXPECT_EQ(bloc.state().orderInfo->form->id, 9001);
        // The status has no prepared answer here, so the dev server's own decides. The detail is
        // served with refundStatus 2 because a return with 0 would hide the box.
        EXPECT_TRUE(bloc.state().showEtims);
        // Comparing with a std::string compares the text of the paths; two const char pointers
        // would compare addresses.
        EXPECT_EQ(isRefundSource(c.source), c.path != std::string(kDetailSaleInfo));
    }
}

TEST_F(PosOrderDetailTest, AFailedReadToastsItsMessageAndKeepsThePreviousDetail) {
    auto& bloc = makeSale({});
    ASSERT_EQ(bloc.state().pageStatus, core_module::DataLoadingStatus::success);
    // A copy, because the bloc's state moves on with the next load.
    const auto previous = bloc.state();
    // Removes the answer makeSale put in, so the second read gets the refusal.
    server.clearFaults();
    server.addFault({.path = kDetailSaleInfo, .body = detailRefusal("Order not found")});
    // The opposite of the first load's yes. If the failed load took over this answer, showEtims
    // would turn false below.
    serve(kDetailStatus, 0);
    bloc.add(PosOrderLoadDetailEvent{});
    ASSERT_TRUE(
        spinUntil([&] { return bloc.state().pageStatus == core_module::DataLoadingStatus::failure; }));
    EXPECT_EQ(toastLabelsText(), "Order not found");
    EXPECT_EQ(bloc.state().orderInfo, previous.orderInfo);
    EXPECT_EQ(bloc.state().showEtims, previous.showEtims);  // the failed load's answer is not taken
    // Checks the start and the end of the text and leaves the long JSON between them open: the
    // failure status stands beside the detail and flag of the earlier load.
    EXPECT_TRUE(
        bloc.state().toString().startsWith("PosOrderDetailState(pageStatus: DataLoadingStatus.failure, "
                                           "orderInfo: {\"form\":{\"id\":9001"));
    EXPECT_TRUE(bloc.state().toString().endsWith(", showEtims: true)"));
}

TEST_F(PosOrderDetailTest, TheIntegrationStatusDecidesTheBoxAndIsKeptPerCompany) {
    // The order of the cases matters, as a failed request falls back on what the case before it
    // stored: 1 stores true and the failure after it shows the box, 0 stores false and the failure
    // after it hides it.
    struct Case {
        const char* name;
        std::optional<int64_t> status;  // none: the status request fails
        bool shown;
    } cases[] = {
        {"integrated", 1, true},      {"server unreachable after a yes", std::nullopt, true},
        {"not integrated", 0, false}, {"server unreachable after a no", std::nullopt, false},
        {"another value", 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearFaults();
        if (c.status) {
            serve(kDetailStatus, *c.status);
        } else {
            // Fails only the status request. The detail itself is still served, so the page loads
            // and the stored flag decides the box.
            server.addFault({.path = kDetailStatus, .status = 500});
        }
        auto& bloc = makeSale({});
        EXPECT_EQ(bloc.state().showEtims, c.shown);
        // Read past the bloc, straight from storage: the answer must have been kept as well as
        // shown. After a failed request the kept value is the one from before.
        EXPECT_EQ(await(storage->get<bool>(QString::fromLatin1(kDetailEtimsKey))),
                  std::optional<bool>(c.shown));
    }
    // with the server gone the stored answer decides
    DI::unregister<zq_http_kit::ApiService>();
    api.reset();
    server.stop();
    // Points at an address where none of the test's servers listen, so the repository has nothing
    // but the stored flag.
    OrderRepository repository(std::make_shared<zq_http_kit::ApiService>(
        "http://127.0.0.1:1/api", std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{}));
    // False because the last case, status 2, stored a no. Overwriting the key with true and asking
    // again shows that the result comes from storage and is not a fixed default.
    EXPECT_FALSE(await(repository.isDigitaxIntegrated()));
    await(storage->setValue(QString::fromLatin1(kDetailEtimsKey), QVariant(true)));
    EXPECT_TRUE(await(repository.isDigitaxIntegrated()));
}

TEST_F(PosOrderDetailTest, AnUnrefundedReturnNeverShowsTheBox) {
    struct Case {
        const char* name;
        OrderDetailSource source;
        std::optional<int64_t> refundStatus;
        bool shown;
    } cases[] = {
        {"return, refundStatus 0", RefundOrderDetailSource{.orderId = 9001}, 0, false},
        {"ERP return, refundStatus 0", RefundOrderDetailSource{.orderId = 9001, .useErpInfo = true}, 0,
         false},
        {"return, refundStatus 2", RefundOrderDetailSource{.orderId = 9001}, 2, true},
        {"return, no refundStatus", RefundOrderDetailSource{.orderId = 9001}, std::nullopt, true},
        {"sale, refundStatus 0", RetailOrderDetailSource{.orderId = 9001}, 0, true},
    };
    // The company is integrated throughout, so a hidden box can only come from the return's own
    // refundStatus.
    serve(kDetailStatus, 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto detail = detailOf({.refundStatus = c.refundStatus});
        // Prepared for all three endpoints, once each, so the loop need not know which one the
        // source reads.
        for (const auto* path : {kDetailSaleInfo, kDetailReturnInfo, kDetailErpInfo}) serve(path, detail, 1);
        EXPECT_EQ(make(c.source).state().showEtims, c.shown);
        // Drops the two answers that were not used, which would otherwise reach a later case with
        // the wrong refundStatus. This clears the integration status too, so it is served again.
        server.clearFaults();
        serve(kDetailStatus, 1);
    }
}

// ---- eTIMS push ----

TEST_F(PosOrderDetailTest, ThePushGoesToTheSourcesEndpointBehindTheOverlay) {
    struct Case {
        const char* name;
        OrderDetailSource source;
        const char* infoPath;
        const char* pushPath;
        int64_t pushedId;
    } cases[] = {
        {"sale: its own id", RetailOrderDetailSource{.orderId = 9001}, kDetailSaleInfo, kDetailSalePush,
         9001},
        {"return: the sale it returns", RefundOrderDetailSource{.orderId = 9001}, kDetailReturnInfo,
         kDetailReturnPush, 4400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearFaults();
        server.clearRequests();
        // Both cases end in the same toast text, so the first one's toast would satisfy the second
        // one's wait at once.
        delete core_module::detail::currentToast();
        serve(c.infoPath, detailOf({.refundStatus = 2}));
        auto& bloc = make(c.source);
        // Held so that the overlay can be seen while the push is still under way.
        server.addFault({.path = c.pushPath, .times = 1, .hold = true});
        bloc.add(PosOrderPushETimsEvent{});
        ASSERT_TRUE(spinUntil([&] { return server.heldRequests() == 1; }));
        EXPECT_TRUE(core_module::ToastUtils::isLoadingShown());
        server.releaseHeld();
        // The toast comes after the answer, and the overlay has to be gone by then.
        ASSERT_TRUE(spinUntil([] { return toastLabelsText() == "Pushing to eTIMS..."; }));
        EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
        const auto pushes = requestsOf(c.pushPath);
        ASSERT_EQ(pushes.size(), 1u);
        // For the return this is 4400, the related order's id from detailOf, and not the 9001
        // under which the return was read.
        EXPECT_EQ(DetailJson::parse(pushes.front().body), DetailJson({{"id", {c.pushedId}}}));
    }
    // a refused push toasts the server's message, and the overlay is closed all the same
    delete core_module::detail::currentToast();
    // blocs.back() is the return's bloc from the last case, so the refusal is set for the return
    // path.
    server.addFault({.path = kDetailReturnPush, .body = detailRefusal("eTIMS is not reachable")});
    blocs.back()->add(PosOrderPushETimsEvent{});
    ASSERT_TRUE(spinUntil([] { return toastLabelsText() == "eTIMS is not reachable"; }));
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
}

TEST_F(PosOrderDetailTest, WithoutADetailNothingIsPushed) {
    server.addFault({.path = kDetailSaleInfo, .body = detailRefusal("Order not found")});
    auto& bloc = make(RetailOrderDetailSource{.orderId = 9001});
    // make() also comes back after a failed load. With no earlier detail to keep, the state holds
    // none.
    ASSERT_FALSE(bloc.state().orderInfo);
    bloc.add(PosOrderPushETimsEvent{});
    bloc.add(PosOrderRefundEvent{});  // handled in turn: the push has had its chance when this one is seen
    ASSERT_TRUE(spinUntil([&] { return !recorder.routes.empty(); }));
    EXPECT_TRUE(requestsOf(kDetailSalePush).empty());
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
}

// ---- the serial check ----

TEST_F(PosOrderDetailTest, EverySerialLineNeedsItsWholeQuantityBeforeThePresaleBalanceOpens) {
    // two lines of one SKU: each keeps its own serials, and no serial can go to both
    auto& bloc = makeSale(presaleSpec(DetailJson::array(
        {detailLine(11, "2", true), detailLine(12, "2.5", true), detailLine(13, "3", false)})));
    recorder.selections = {std::vector<std::string>{"SN-A", "SN-B"},
                           std::vector<std::string>{"SN-C", "SN-D"}};

    payBalance(bloc, PosOrderPayPresaleBalanceEvent{});
    ASSERT_EQ(recorder.queries.size(), 1u);  // the first line only
    EXPECT_TRUE(recorder.presaleOpened.empty());
    const auto& first = recorder.queries[0];
    EXPECT_EQ(first.skuId, 501);
    EXPECT_EQ(first.goodsId, 77);
    // The required count comes from the line's quantity "2", not from the number of lines with
    // this SKU.
    EXPECT_EQ(first.requiredCount, 2);
    EXPECT_TRUE(first.requireOnSale);
    EXPECT_FALSE(first.preselectCartSerials);
    EXPECT_TRUE(first.preselectedSerials.empty());
    EXPECT_TRUE(first.excludedSerials.empty());
    EXPECT_EQ(bloc.cachedSerials("9001", "11"), (std::vector<std::string>{"SN-A", "SN-B"}));

    payBalance(bloc, PosOrderPayPresaleBalanceEvent{});
    ASSERT_EQ(recorder.queries.size(), 2u);
    const auto& second = recorder.queries[1];
    EXPECT_EQ(second.requiredCount, 2);  // 2.5 needs 2
    EXPECT_EQ(second.excludedSerials, (std::vector<std::string>{"SN-A", "SN-B"}));
    EXPECT_TRUE(recorder.presaleOpened.empty());

    payBalance(bloc, PosOrderPayPresaleBalanceEvent{});
    ASSERT_EQ(recorder.presaleOpened.size(), 1u);
    EXPECT_EQ(recorder.queries.size(), 2u);
    const auto& lines = *recorder.presaleOpened[0].infoList;
    EXPECT_EQ(lines[0].serial, (std::vector<std::string>{"SN-A", "SN-B"}));
    EXPECT_EQ(lines[1].serial, (std::vector<std::string>{"SN-C", "SN-D"}));
    EXPECT_FALSE(lines[2].serial);
    EXPECT_FALSE((*bloc.state().orderInfo->infoList)[0].serial);  // the shown detail is unchanged
}

TEST_F(PosOrderDetailTest, ASelectorClosedOrAnsweredShortOpensNoSettlement) {
    auto& bloc = makeSale(presaleSpec(DetailJson::array({detailLine(11, "2", true)})));
    // The first selector is closed, the second gives one serial for a quantity of two. The third
    // query finds no scripted answer and counts as closed again.
    recorder.selections = {std::nullopt, std::vector<std::string>{"SN-A"}};
    payBalance(bloc, PosOrderPayPresaleBalanceEvent{});
    // Closing the selector stores nothing, so the next query starts with no preselected serials.
    EXPECT_TRUE(bloc.cachedSerials("9001", "11").empty());
    payBalance(bloc, PosOrderPayPresaleBalanceEvent{});
    EXPECT_EQ(recorder.queries.size(), 2u);
    EXPECT_EQ(recorder.queries[1].preselectedSerials, std::vector<std::string>{});
    payBalance(bloc, PosOrderPayPresaleBalanceEvent{});  // one serial of two: asked again
    EXPECT_EQ(recorder.queries.size(), 3u);
    // A short answer is kept even though it does not open the settlement: SN-A comes back
    // preselected, and the user has one more to choose.
    EXPECT_EQ(recorder.queries[2].preselectedSerials, std::vector<std::string>{"SN-A"});
    EXPECT_TRUE(recorder.presaleOpened.empty());
}

TEST_F(PosOrderDetailTest, ACreditSalePaysItsBalanceWithoutASerialCheck) {
    auto& bloc = makeSale({.orderType = 3,
                           .orderStatus = 1,
                           .paymentStatus = 1,
                           .lines = DetailJson::array({detailLine(11, "2", true)})});
    // The line is serial managed and has no serials, which on a pre-sale would open the selector.
    // The retail event goes straight to the settlement.
    payBalance(bloc, PosOrderPayRetailBalanceEvent{});
    EXPECT_TRUE(recorder.queries.empty());
    ASSERT_EQ(recorder.retailOpened.size(), 1u);
    EXPECT_EQ(recorder.retailOpened[0].form->id, 9001);
}

// ---- the other actions ----

TEST_F(PosOrderDetailTest, RefundOpensTheEditorWithEveryLineAndTheServerTime) {
    auto& bloc = makeSale({.lines = DetailJson::array({detailLine(11, "1"), detailLine(12, "3")})});
    // The server time arrives apart from the detail, and make() does not wait for it. A refund
    // sent too early could open the editor without it.
    ASSERT_TRUE(spinUntil([&] { return bloc.serverTime().has_value(); }));
    bloc.add(PosOrderRefundEvent{});
    // No wait is needed: the route has been recorded by the time add() returns.
    ASSERT_EQ(recorder.routes.size(), 1u);
    EXPECT_EQ(recorder.routes[0].routeName(), "PosRefundEditRoute");
    const auto* args = dynamic_cast<const PosRefundEditRouteArgs*>(recorder.routes[0].args().get());
    ASSERT_TRUE(args);
    EXPECT_EQ(args->id, "9001");
    // Despite its name the list carries line ids as text and no quantities: lines with 1 and 3
    // pieces give "11" and "12".
    EXPECT_EQ(args->goodsQtyMap, QStringList({"11", "12"}));
    EXPECT_EQ(args->serverTime, QStringLiteral("2024-03-05T09:00:00"));
}

TEST_F(PosOrderDetailTest, CancellingACreditSaleRefundsTheWholeOrderWithTheDialogsType) {
    auto& bloc = makeSale({.orderType = 3, .orderStatus = 1, .paymentStatus = 1});
    bloc.add(PosOrderCancelRetailPartialPaymentEvent{.refundType = 1});
    // The bloc passes on the refund type it was given, along with the form's id.
    ASSERT_EQ(recorder.refunds.size(), 1u);
    EXPECT_EQ(recorder.refunds[0], std::make_pair(int64_t(9001), int64_t(1)));
}

TEST_F(PosOrderDetailTest, PrintAndPreviewUseTheStoredSaleTemplate) {
    auto& bloc =
        makeSale({.extraForm = {{"etimsInfo", {{"id", 5}, {"etimsUrl", "https://etims.test/r/5"}}}}});
    bloc.add(PosOrderPrintReceiptEvent{.isPrint = true});
    ASSERT_TRUE(spinUntil([&] { return recorder.prints.size() == 1u; }));
    const auto& print = recorder.prints[0];
    ASSERT_TRUE(print.receiptTemplate);
    EXPECT_EQ(print.receiptTemplate->templateName->value, std::optional<std::string>("Sale slip"));
    EXPECT_EQ(print.order.form->number, std::optional<std::string>("SO-9001"));
    // The served form has no status, yet the order handed to the printer carries "1".
    EXPECT_EQ(print.order.form->status, std::optional<std::string>("1"));
    ASSERT_TRUE(print.etimsInfo);
    EXPECT_EQ(print.etimsInfo->etimsUrl, std::optional<std::string>("https://etims.test/r/5"));

    // The same event with isPrint off opens the preview route and prints nothing; both ways use
    // the stored template.
    bloc.add(PosOrderPrintReceiptEvent{.isPrint = false});
    ASSERT_TRUE(spinUntil([&] { return recorder.routes.size() == 1u; }));
    EXPECT_EQ(recorder.routes[0].routeName(), "PreViewReceiptMobile");
    const auto* args = dynamic_cast<const PreViewReceiptMobileArgs*>(recorder.routes[0].args().get());
    ASSERT_TRUE(args);
    EXPECT_EQ(args->data.form->number, std::optional<std::string>("SO-9001"));
    EXPECT_EQ(args->receiptTemplate->templateName->value, std::optional<std::string>("Sale slip"));

    // another company has no template: nothing happens, which the later refund shows
    DI::unregister<PosSession>();
    DI::registerSingleton<PosSession>(
        std::make_shared<testing::StoreSession>(testing::kFixtureStoreId, "999"));
    bloc.add(PosOrderPrintReceiptEvent{.isPrint = true});
    bloc.add(PosOrderPrintReceiptEvent{.isPrint = false});
    // Nothing is recorded that could be waited for, so the end of the running handlers is the sign
    // that both events are done. The counts below must be those from before.
    ASSERT_TRUE(spinUntil([&] { return *bloc.runningHandlers() == 0; }));
    EXPECT_EQ(recorder.prints.size(), 1u);
    EXPECT_EQ(recorder.routes.size(), 1u);
}

// ---- the page ----

class PosOrderDetailPageTest : public PosOrderDetailTest {
protected:
    // Opens a page for one spec and returns it once loaded. It can be called repeatedly in a test:
    // the old answers are cleared first, and earlier pages stay alive in the list. Any actions in
    // params are replaced by the recorder's.
    PosOrderDetailPage& open(const DetailSpec& spec, PosOrderDetailPage::Params params = {}) {
        server.clearFaults();
        // Read at the moment of opening, so a test sets integration before it calls open().
        serve(kDetailStatus, integration);
        serve(kDetailSaleInfo, detailOf(spec));
        params.actions = recorder.actions();
        pages.push_back(std::make_unique<PosOrderDetailPage>(QString::number(spec.id), std::move(params)));
        auto& page = *pages.back();
        page.resize(390, 844);
        page.show();
        // Checked right after show(), before the event loop has run the load to its end.
        EXPECT_TRUE(page.isLoadingShown());
        EXPECT_TRUE(spinUntil([&] { return !page.isLoadingShown(); }));
        return page;
    }
    int64_t integration = 0;  // the company's eTIMS answer
    // Sets the currency symbol for as long as the fixture lives, which is why the expected amounts
    // read KSh250.00.
    testing::ScopedSymbol symbol{testing::kenyanShillings()};

    // Collects the texts of all text views below the widget in the order findChildren gives them;
    // the payment cell test compares that order exactly.
    static QStringList textsIn(const QWidget& widget) {
        QStringList texts;
        for (auto* view : widget.findChildren<core_module::TextView*>()) texts << view->text();
        return texts;
    }
};

TEST_F(PosOrderDetailPageTest, TheBlocksInOrderWithTheirFallbacks) {
    integration = 1;
    auto& page = open({.extraForm = {{"customerName", "Amina Njoroge"}, {"etimsPushStatus", 3}}});
    const auto s = pos_module::PosTexts::current();
    // The customer block is there because the form names a customer, and the eTIMS block because
    // integration is 1. The bill details test has neither and expects both to be missing.
    EXPECT_EQ(page.blocks(), QStringList({"header", "customer", s.sold_items(), s.etims(), s.payment_method(),
                                          s.bill_details()}));
    EXPECT_EQ(page.valueOf("actual"), "KSh250.00");
    EXPECT_EQ(page.valueOf(s.order_no()), "SO-9001");
    // None of these values is in the served form, so each row stays visible with a placeholder.
    for (const auto& label : {s.order_date(), s.receipt_no(), s.transcation_no(), s.served_by(),
                              s.date_created(), s.sale_person(), s.note_t()}) {
        SCOPED_TRACE(label.toStdString());
        EXPECT_EQ(page.valueOf(label), "--");
    }
    // A missing total is shown as a zero amount, unlike the missing texts above.
    EXPECT_EQ(page.valueOf(s.total_amount()), "KSh0.00");
    EXPECT_TRUE(page.valueOf(s.coupon_t()).isEmpty());               // only above 0
    EXPECT_TRUE(page.valueOf(s.estimated_pickup_date()).isEmpty());  // only for pre-sale orders
    EXPECT_TRUE(page.valueOf(s.amount_paid()).isEmpty());            // only for partly paid credit sales
    EXPECT_TRUE(page.actionButton(s.push_to_etims()));               // status 3 may be pushed again

    // the box's push is the sale push of the page's id
    server.clearRequests();
    await(page.onPushEtims());
    const auto pushes = requestsOf(kDetailSalePush);
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_EQ(DetailJson::parse(pushes.front().body), DetailJson({{"id", {9001}}}));
}

TEST_F(PosOrderDetailPageTest, TheBillDetailsOfAFullOrder) {
    auto& page = open({.orderType = 3,
                       .orderStatus = 1,
                       .paymentStatus = 1,
                       .extraForm = {{"timeStr", "2024-03-05 09:12:44"},
                                     {"subNumber", "SO-9001-1"},
                                     {"paymentIdentifier", {"MP-1", "CASH"}},
                                     {"total", "300"},
                                     {"discount", "25.5"},
                                     {"promotionDiscountAmount", "4.5"},
                                     {"couponAmount", "10"},
                                     {"changeAmount", "0"},
                                     {"paidDepositAmount", "100"},
                                     {"balanceDueAmount", "150"},
                                     {"data", "Deliver after 5 pm"}}});
    const auto s = pos_module::PosTexts::current();
    EXPECT_FALSE(page.blocks().contains(s.etims()));
    EXPECT_FALSE(page.blocks().contains("customer"));
    // The discount row is a sum: 25.5 plus 4.5 gives KSh30.00. The payment identifiers are joined
    // with a comma. The "header " prefix tells the balance at the top of the page from the row of
    // the same label.
    const std::pair<QString, QString> rows[] = {
        {s.order_date(), "2024-03-05 09:12:44"},
        {s.amount_paid(), "KSh100.00"},
        {s.balance_due(), "KSh150.00"},
        {s.receipt_no(), "SO-9001-1"},
        {s.transcation_no(), "MP-1,CASH"},
        {s.discount_amount(), "KSh30.00"},
        {s.coupon_t(), "KSh10.00"},
        {s.note_t(), "Deliver after 5 pm"},
        {"header " + s.balance_due(), "KSh150.00"},
    };
    for (const auto& [label, value] : rows) {
        SCOPED_TRACE(label.toStdString());
        EXPECT_EQ(page.valueOf(label), value);
    }
}

TEST_F(PosOrderDetailPageTest, ThePointsCardShowsOnlyPointsOfAtLeastOne) {
    const auto s = pos_module::PosTexts::current();
    // Both kinds of earned points are added, 3 + 2 giving "+5", and 40 used points worth 4 read
    // "(40 Pts) KSh4.00". Points of 0 behave like missing ones: no card, and valueOf gives an
    // empty text.
    struct Case {
        const char* name;
        DetailJson form;
        bool card;
        QString earn;
        QString use;
    } cases[] = {
        {"none", DetailJson::object(), false, "", ""},
        {"earned from both kinds", {{"pointEarnPoints", 3}, {"profitMarginEarnPoints", 2}}, true, "+5", ""},
        {"used only", {{"pointDeductPoints", 40}, {"pointDeductAmount", "4"}}, true, "", "(40 Pts) KSh4.00"},
        {"zero points", {{"pointEarnPoints", 0}, {"pointDeductPoints", 0}}, false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& page = open({.extraForm = c.form});
        EXPECT_EQ(page.blocks().contains("points"), c.card);
        EXPECT_EQ(page.valueOf(s.points_to_earn()), c.earn);
        EXPECT_EQ(page.valueOf(s.points_to_use()), c.use);
    }
}

TEST_F(PosOrderDetailPageTest, ThePresalePaymentCells) {
    auto spec = presaleSpec(DetailJson::array({detailLine(11, "1")}));
    // Two payments of the same stage, each with a gap: the first has a blank time, the second an
    // empty payment type. They end up together in one cell.
    spec.settlements = DetailJson::array({
        {{"paymentStage", 0}, {"paymentTypeDesc", "Cash"}, {"amount", "50"}, {"timeSecStr", " "}},
        {{"paymentStage", 0},
         {"paymentTypeDesc", ""},
         {"amount", "20"},
         {"timeSecStr", "2024-03-01 10:00:00"}},
    });
    spec.extraForm = {{"expectedDeliveryTimeStr", "2024-04-01"}};
    auto& page = open(spec);
    const auto s = pos_module::PosTexts::current();
    EXPECT_EQ(page.valueOf(s.estimated_pickup_date()), "2024-04-01");
    auto cells = page.findChildren<QWidget*>(QStringLiteral("presalePaymentCell"));
    ASSERT_EQ(cells.size(), 1);  // no balance payment yet
    const auto texts = textsIn(*cells[0]);
    // The blank time is passed over, so the cell shows the second payment's. The empty type
    // becomes "--" and its KSh20.00 is still listed.
    EXPECT_EQ(texts, QStringList({s.deposit_payment(), "2024-03-01 10:00:00", "Cash", "KSh50.00", "--",
                                  "KSh20.00", s.deposit_collected_at_time_of_pre_order_creation()}));
    EXPECT_EQ(page.findChild<QWidget*>(QStringLiteral("presalePaymentList"))->height(), 270);
}

TEST_F(PosOrderDetailPageTest, TheActionBarPerOrderKindAndPermission) {
    const auto s = pos_module::PosTexts::current();
    // The two orders whose balance is still open share their statuses. They differ in the
    // promotion type on the lines against orderType 3 on the form, and each has its own pair of
    // rights.
    const auto presale = presaleSpec(DetailJson::array({detailLine(11, "1")}));
    const DetailSpec credit{.orderType = 3, .orderStatus = 1, .paymentStatus = 1};
    // Button order is part of the expectation. Refund needs both the right and a refundStatus of
    // 0: with 2, or with no value at all, it is left out.
    struct Case {
        const char* name;
        DetailSpec spec;
        bool granted;
        QStringList buttons;
    } cases[] = {
        {"pre-sale awaiting its balance", presale, true, {s.cancel_t(), s.pay_balance(), s.share()}},
        {"pre-sale without permissions", presale, false, {s.share()}},
        {"partly paid credit sale", credit, true, {s.cancel_t(), s.pay_balance(), s.share()}},
        {"credit sale without permissions", credit, false, {s.share()}},
        {"other order", {}, true, {s.share(), s.print_t(), s.refund_t()}},
        {"other order without permission", {}, false, {s.share(), s.print_t()}},
        {"other order already refunded", {.refundStatus = 2}, true, {s.share(), s.print_t()}},
        {"other order without refundStatus", {.refundStatus = std::nullopt}, true, {s.share(), s.print_t()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Resets all rights before the five are set, so those granted in SetUp or by the case
        // before do not carry over.
        users->granted = {};
        users->granted.posRefundRefund = c.granted;
        users->granted.posOrderCancel = c.granted;
        users->granted.posOrderPartpay = c.granted;
        users->granted.posPresaleCancelOrder = c.granted;
        users->granted.posPresalePayBalance = c.granted;
        EXPECT_EQ(open(c.spec).actionTexts(), c.buttons);
    }
}

TEST_F(PosOrderDetailPageTest, TheButtonsSendTheirEventsOncePerGuardedTap) {
    auto& page = open({});
    const auto s = pos_module::PosTexts::current();
    // A clock moved by hand, so the tap guard is tested without real waiting. It is shared because
    // the buttons keep a reader of it, and their page lives until TearDown, after the test's local
    // variables are gone.
    auto clock = std::make_shared<std::chrono::milliseconds>(1000);
    const auto tap = [&](const QString& text) {
        auto* button = dynamic_cast<core_module::detail::ButtonBox*>(page.actionButton(text));
        EXPECT_TRUE(button) << text.toStdString();
        if (!button) return false;
        // Set on every tap, as the button is looked up anew each time.
        button->gestureDetector()->setClock([clock] { return *clock; });
        return button->gestureDetector()->tap();
    };
    EXPECT_TRUE(tap(s.refund_t()));
    *clock += std::chrono::milliseconds(100);
    // The first tap was taken at 1000 ms and this one comes at 1100, so it is refused.
    EXPECT_FALSE(tap(s.refund_t()));  // within 150 ms
    *clock += std::chrono::milliseconds(60);
    // At 1160 ms the last accepted tap is 160 ms back. The refused one at 1100 does not restart
    // the guard, or this tap, 60 ms later, would be refused too.
    EXPECT_TRUE(tap(s.refund_t()));
    EXPECT_EQ(recorder.routes.size(), 2u);
    // Comes at the same clock time as the refund tap and is still accepted, because each button
    // has a guard of its own.
    EXPECT_TRUE(tap(s.print_t()));
    ASSERT_TRUE(spinUntil([&] { return recorder.prints.size() == 1u; }));
    EXPECT_TRUE(tap(s.share()));
    ASSERT_TRUE(spinUntil([&] { return recorder.routes.size() == 3u; }));
    EXPECT_EQ(recorder.routes[2].routeName(), "PreViewReceiptMobile");
}

TEST_F(PosOrderDetailPageTest, CancelAndLineTapsOfAPresaleOrder) {
    auto spec = presaleSpec(DetailJson::array({detailLine(11, "1", true), detailLine(12, "1")}));
    spec.lines[1]["serial"] = {"SN-9", "SN-10"};
    std::vector<int64_t> cancelled;
    PosOrderDetailPage::Params params;
    params.cancelPresaleOrder =
        [&](int64_t formId) -> QCoro::Task<std::optional<data_module::OrderDetailEntity>> {
        cancelled.push_back(formId);
        data_module::OrderDetailEntity updated;
        // The form is optional and must exist before its id is set. The id alone is enough for the
        // refund recorded below.
        updated.form.emplace();
        updated.form->id = formId;
        co_return updated;
    };
    auto& page = open(spec, std::move(params));
    await(page.cancelPresaleOrder());
    EXPECT_EQ(cancelled, std::vector<int64_t>{9001});
    // The pre-sale way asks for no refund type: type 1 is sent with the id of the order that the
    // cancel step gave back.
    ASSERT_EQ(recorder.refunds.size(), 1u);
    EXPECT_EQ(recorder.refunds[0], std::make_pair(int64_t(9001), int64_t(1)));

    // a serial line opens the selector, a line without serial management does nothing
    recorder.selections = {std::vector<std::string>{"SN-1"}};
    auto* serialLine = dynamic_cast<zu_devora_zar::SingleGestureDetector*>(page.lineCard(0));
    ASSERT_TRUE(serialLine);
    EXPECT_TRUE(serialLine->tap());
    ASSERT_TRUE(spinUntil([&] { return !page.bloc().cachedSerials("9001", "11").empty(); }));
    EXPECT_EQ(recorder.queries.size(), 1u);
    EXPECT_TRUE(dynamic_cast<zu_devora_zar::SingleGestureDetector*>(page.lineCard(1))->tap());
    EXPECT_EQ(recorder.queries.size(), 1u);

    // the line with serials shows the first and opens them all
    auto* serialRow =
        page.lineCard(1)->findChild<zu_devora_zar::SingleGestureDetector*>("orderDetailSerialRow");
    ASSERT_TRUE(serialRow);
    EXPECT_TRUE(textsIn(*serialRow).contains("SN-9"));
    EXPECT_TRUE(serialRow->tap());
    // The row shows SN-9, but the route receives the whole list. This is the first route of the
    // test, as neither the cancel nor the selector opened one.
    ASSERT_EQ(recorder.routes.size(), 1u);
    EXPECT_EQ(recorder.routes[0].routeName(), "PosSerialDetailRoute");
    EXPECT_EQ(dynamic_cast<const PosSerialDetailRouteArgs*>(recorder.routes[0].args().get())->serial,
              QStringList({"SN-9", "SN-10"}));
}

TEST_F(PosOrderDetailPageTest, CancellingACreditSaleSendsTheDialogsRefundType) {
    std::deque<std::optional<int64_t>> answers{std::nullopt, 1};
    PosOrderDetailPage::Params params;
    params.cancelRetailOrder = [&](data_module::OrderDetailEntity) -> QCoro::Task<std::optional<int64_t>> {
        // Copied before it is popped. The queue holds two answers, so the page may ask exactly
        // twice; a further call would read from an empty queue.
        auto next = answers.front();
        answers.pop_front();
        co_return next;
    };
    auto& page = open({.orderType = 3, .orderStatus = 1, .paymentStatus = 1}, std::move(params));
    await(page.cancelRetailOrder());  // closed without a choice
    EXPECT_TRUE(recorder.refunds.empty());
    await(page.cancelRetailOrder());
    // The chosen type reaches the recorder by way of the bloc, so the refund is waited for.
    ASSERT_TRUE(spinUntil([&] { return recorder.refunds.size() == 1u; }));
    EXPECT_EQ(recorder.refunds[0], std::make_pair(int64_t(9001), int64_t(1)));
}

TEST_F(PosOrderDetailPageTest, TheRouteBuildsThePageOfItsId) {
    // The answer is bound to the path and not to the id, so it also serves the read for order 0
    // below.
    serve(kDetailSaleInfo, detailOf({}));
    auto args = std::make_shared<PosOrderDetailRouteArgs>();
    args->id = QStringLiteral("9001");
    // The route shares the args object with the test, so the id set further down is the one the
    // second build reads.
    const core_module::PageRouteInfo route(QStringLiteral("PosOrderDetailRoute"), args);
    // The builder returns a bare pointer, and the test takes ownership of the page here.
    std::unique_ptr<QWidget> built(posOrderDetailRouteDeclaration().builder(route));
    auto* page = qobject_cast<PosOrderDetailPage*>(built.get());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->bloc().source(), OrderDetailSource(RetailOrderDetailSource{.orderId = 9001}));
    // This page was not built by open(), so the test itself lets the load finish before the page
    // is destroyed at its end.
    ASSERT_TRUE(spinUntil([&] { return !page->isLoadingShown(); }));
    // an id that is no number reads order 0
    args->id = QStringLiteral("SO-7");
    std::unique_ptr<QWidget> other(posOrderDetailRouteDeclaration().builder(route));
    EXPECT_EQ(qobject_cast<PosOrderDetailPage*>(other.get())->bloc().source(),
              OrderDetailSource(RetailOrderDetailSource{.orderId = 0}));
    ASSERT_TRUE(spinUntil([&] { return !qobject_cast<PosOrderDetailPage*>(other.get())->isLoadingShown(); }));
}

}  // namespace
}  // namespace pos_module
