// The pre-sale cancellation page against tools/devserver: its rows, the retry view, the load
// counter that drops stale answers, and what the dialog closes with.
#include "pos_module/src/screen/cancel_presale_order/cancel_presale_order_page.h"

#include "core_base/src/di/di.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/stack_router.h"
#include "core_module/src/ui/button/button_box.h"
#include "core_module/src/ui/common/text_view.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/entity/order_detail_entity.h"
#include "pos_module/test/event_loop_wait.h"
#include "pos_module/test/http_answer_counter.h"
#include "pos_module/test/pos_fixture.h"
#include "pos_module/test/pos_test_support.h"
#include "tests/support/await_task.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/api_service.h"

#include <QCoreApplication>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace pos_module {
namespace {

using PresaleJson = nlohmann::ordered_json;

// Names the endpoint both for the prepared answers in serve() and for the count in infoRequests(),
// so the two cannot drift apart.
constexpr const char* kPresaleInfoPath = "/api/pos/posOrder/order/info";

// Builds the "info" part of an answer. Passing std::nullopt as the customer leaves the
// customerName key out altogether, instead of sending it as null or blank.
PresaleJson presaleDetail(const char* number, PresaleJson settlements = PresaleJson::array(),
                          std::optional<const char*> customer = "Ann") {
    // The form id stays 7001 even when the detail is served for order 7002, so tests tell orders
    // apart by their number.
    PresaleJson form = {{"id", 7001}, {"number", number}, {"paidDepositAmount", "150"}, {"orderStatus", 1}};
    if (customer) form["customerName"] = *customer;
    return {{"form", form},
            {"infoList", PresaleJson::array({{{"id", 1}, {"nums", "2"}, {"promotionActType", 5}}})},
            {"settlementList", std::move(settlements)}};
}

std::string presaleEnvelope(const PresaleJson& info) {
    return PresaleJson{{"code", "1"}, {"message", "success"}, {"info", info}}.dump();
}

// Runs the JSON through the data module's own converter, which lets a test compare what the page
// returns with a whole entity. The result is dereferenced at once, so the JSON passed in must
// convert.
data_module::OrderDetailEntity presaleEntity(const PresaleJson& info) {
    return *data_module::jsonConvert().convert<data_module::OrderDetailEntity>(info);
}

// The cast is unchecked: pass nothing but a ButtonBox. The result is that of the gesture
// detector's tap(), and callers assert it so that an ignored tap fails where it happens.
bool tapPresaleButton(QWidget* button) {
    return static_cast<core_module::detail::ButtonBox*>(button)->gestureDetector()->tap();
}

// Calls the static text functions directly on converted entities, with no server, window or page
// involved.
TEST(CancelPresaleOrderLayoutTexts, NumberCustomerAndDepositTimeFollowTheDetail) {
    struct Case {
        const char* name;
        PresaleJson detail;
        const char* number;
        std::optional<QString> customer;
        const char* depositTime;
    };
    // In the first case the stage-1 payment leads the list and a later stage-0 payment ends it.
    // The expected 2024-03-01 therefore shows that stage 1 is skipped and that the search stops at
    // the first match.
    const Case cases[] = {
        {"the first stage-0 payment",
         presaleDetail("PS-1", {{{"paymentStage", 1}, {"timeSecStr", "2024-03-02 10:00:00"}},
                                {{"paymentStage", 0}, {"timeSecStr", "2024-03-01 09:00:00"}},
                                {{"paymentStage", 0}, {"timeSecStr", "2024-03-03 09:00:00"}}}),
         "PS-1", QString("Ann"), "2024-03-01 09:00:00"},
        {"no stage-0 payment", presaleDetail("PS-2", {{{"paymentStage", 1}, {"timeSecStr", "x"}}}), "PS-2",
         QString("Ann"), "--"},
        {"a stage-0 payment without its time", presaleDetail("PS-3", {{{"paymentStage", 0}}}), "PS-3",
         QString("Ann"), "--"},
        {"a number of blanks and no customer", presaleDetail("   ", PresaleJson::array(), std::nullopt), "--",
         std::nullopt, "--"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto detail = presaleEntity(c.detail);
        EXPECT_EQ(CancelPresaleOrderLayout::orderNoText(detail), c.number);
        // A missing customer gives no value at all, unlike the number and the deposit time, which
        // fall back to "--".
        EXPECT_EQ(CancelPresaleOrderLayout::customerText(detail), c.customer);
        EXPECT_EQ(CancelPresaleOrderLayout::depositPaymentTimeText(detail), c.depositTime);
    }
    // An entity that was never filled from JSON has to give the placeholder as well.
    EXPECT_EQ(CancelPresaleOrderLayout::orderNoText(data_module::OrderDetailEntity{}), "--");
}

// Gives each test a running local server, a client for it in the DI container and a root window.
// The tests hand the page no client, just an order id, so the registration must be in place before
// a page is made.
class CancelPresaleOrderPageTest : public ::testing::Test, protected testing::RootWindowParts {
protected:
    void SetUp() override {
        // A function-local static, so the English texts are loaded once per process. The row names
        // expected below depend on them.
        static const auto texts = testing::loadTexts("en");
        (void)texts;
        ASSERT_GT(server.start(), 0);
        // The client is built after the server has started because it needs the base URL. The
        // tally goes in as an interceptor, which is how settle() learns that the client has taken
        // its answers.
        api = std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{tally});
        core_module::DI::registerSingleton<zq_http_kit::ApiService>(api);
        showRootWindow({1000, 700});
    }
    // Order matters here: held answers are let go first, then both references to the client are
    // dropped, the container's and the api member's, and the server stops last.
    void TearDown() override {
        server.releaseHeld();
        core_module::DI::unregister<core_module::AppNavigator>();
        core_module::DI::unregister<zq_http_kit::ApiService>();  // its idle connection would hold the stop
        api.reset();
        server.stop();
    }

    // Prepares an answer for one order id, matched on the query. With times = 1 the answer is used
    // up by one request and a later one for the same id takes over; with hold it waits at the
    // server until releaseHeld().
    void serve(int64_t id, const std::string& body, bool hold = false, int times = -1, int status = 0) {
        server.addFault({.path = kPresaleInfoPath,
                         .status = status,
                         .body = body,
                         .times = times,
                         .query = {{"id", std::to_string(id)}},
                         .hold = hold});
    }
    // Counts requests to the detail path whatever their order id, so loads of 7001 and 7002 add
    // up.
    int infoRequests() const {
        int count = 0;
        for (const auto& r : server.requests()) count += r.path == kPresaleInfoPath;
        return count;
    }
    CancelPresaleOrderPage* shownPage() {
        // A page closed just before may still await its deferred deletion. Flushing that first
        // keeps findChild() from returning the old page when a test opens several in a loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CancelPresaleOrderPage* page = nullptr;
        EXPECT_TRUE(testing::spinUntil(
            [&] { return (page = window.findChild<CancelPresaleOrderPage*>()) != nullptr; }));
        return page;
    }
    // Every answer the server sent has been taken by the client (the server's own idleness would
    // also wait out the client's kept-alive connections).
    void settle() {
        ASSERT_TRUE(testing::spinUntil([&] { return server.heldRequests() == 0 && tally->idle(); }));
        // The client having the answer is not enough: what it queued for the page must run too, or
        // a check that follows could pass before a stale answer is handled.
        ASSERT_TRUE(testing::spinUntilQueueDrained());
    }
    // Collects the accessible names of the text views, where label and value form one string such
    // as "Order No. PS-9". Views without such a name are skipped.
    static QStringList rowNames(QWidget* layout) {
        QStringList names;
        for (auto* text : layout->findChildren<core_module::TextView*>())
            if (!text->accessibleName().isEmpty()) names << text->accessibleName();
        return names;
    }

    devserver::DevServer server;
    std::shared_ptr<testing::HttpAnswerCounter> tally = std::make_shared<testing::HttpAnswerCounter>();
    std::shared_ptr<zq_http_kit::ApiService> api;
};

TEST_F(CancelPresaleOrderPageTest, TheLoadedOrderShowsItsRowsAndConfirmReturnsTheDetailAsLoaded) {
    const auto info = presaleDetail("PS-9", {{{"paymentStage", 0}, {"timeSecStr", "2024-03-01 09:00:00"}}});
    serve(7001, presaleEnvelope(info));
    // The task finishes when the dialog closes, so it is kept here and awaited after the confirm
    // tap.
    auto closed = CancelPresaleOrderPage::show(7001);
    auto* page = shownPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(
        testing::spinUntil([&] { return page->status() == core_module::DataLoadingStatus::success; }));
    ASSERT_NE(page->layout(), nullptr);
    const QStringList names = rowNames(page->layout());
    EXPECT_TRUE(names.contains("Order No. PS-9"));
    EXPECT_TRUE(names.contains("Customer Ann"));
    EXPECT_TRUE(names.contains("Deposit Payment Time 2024-03-01 09:00:00"));
    EXPECT_TRUE(names.contains("Deposit to Refund " + core_module::formatCurrency("150")));
    const auto request = server.requests().back();
    EXPECT_EQ(request.query.at("id"), "7001");

    ASSERT_TRUE(tapPresaleButton(page->layout()->confirmButton()));
    const auto confirmed = pavu_test::await(std::move(closed));
    ASSERT_TRUE(confirmed.has_value());
    // Compares the whole entity, so a field lost or altered between loading and confirming would
    // show up.
    EXPECT_TRUE(*confirmed == presaleEntity(info));
    EXPECT_EQ(confirmed->form->number, "PS-9");
    // One entry left on the stack means the dialog's own route has been popped.
    EXPECT_EQ(root->stack().size(), 1u);
}

TEST_F(CancelPresaleOrderPageTest, AFailureOrAnEmptyAnswerShowsTheRetryViewAndRetryLoadsAgain) {
    struct Case {
        const char* name;
        int status;
        std::string body;
    };
    const Case cases[] = {
        {"failure", 500, "{}"},
        {"empty answer", 0, PresaleJson{{"code", "1"}, {"message", "success"}, {"info", nullptr}}.dump()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The success answer of the previous case has no use limit and would otherwise still be
        // there to answer this case's first load.
        server.clearFaults();
        // The first load uses up this single answer, and the retry then reaches the success answer
        // registered on the next line.
        serve(7001, c.body, false, 1, c.status);
        serve(7001, presaleEnvelope(presaleDetail("PS-1")));
        auto closed = CancelPresaleOrderPage::show(7001);
        auto* page = shownPage();
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(
            testing::spinUntil([&] { return page->status() == core_module::DataLoadingStatus::failure; }));
        EXPECT_EQ(page->layout(), nullptr);
        ASSERT_NE(page->retryButton(), nullptr);
        ASSERT_TRUE(tapPresaleButton(page->retryButton()));
        // Checked before the event loop runs again, so the tap itself must put the page back into
        // loading.
        EXPECT_EQ(page->status(), core_module::DataLoadingStatus::loading);
        ASSERT_TRUE(
            testing::spinUntil([&] { return page->status() == core_module::DataLoadingStatus::success; }));
        ASSERT_NE(page->layout(), nullptr);
        // closing returns nothing
        ASSERT_TRUE(tapPresaleButton(page->layout()->cancelButton()));
        EXPECT_FALSE(pavu_test::await(std::move(closed)).has_value());
    }
}

TEST_F(CancelPresaleOrderPageTest, OfTwoQuickLoadsOnlyTheLastCounts) {
    serve(7001, presaleEnvelope(presaleDetail("PS-OLD")), true, 1);
    serve(7002, presaleEnvelope(presaleDetail("PS-NEW")));
    std::optional<data_module::OrderDetailEntity> closedWith;
    // The page is built directly, without the navigator, so the close callback can be watched.
    CancelPresaleOrderPage page(7001,
                                [&](std::optional<data_module::OrderDetailEntity> d) { closedWith = d; });
    // Changing the order before the first request has reached the server would not prove that the
    // two loads overlap.
    ASSERT_TRUE(testing::spinUntil([&] { return server.heldRequests() == 1; }));
    EXPECT_EQ(page.status(), core_module::DataLoadingStatus::loading);
    page.setOrderId(7002);
    ASSERT_TRUE(testing::spinUntil([&] { return page.status() == core_module::DataLoadingStatus::success; }));
    // The constructor's load counts as 1 and setOrderId() makes it 2. The answer for PS-OLD
    // belongs to load 1 and is stale from here on.
    EXPECT_EQ(page.loadCounter(), 2);
    server.releaseHeld();
    // The old answer now arrives last. Without this wait the checks below would hold simply
    // because it had not come in yet.
    settle();
    ASSERT_TRUE(page.orderDetail().has_value());
    EXPECT_EQ(page.orderDetail()->form->number, "PS-NEW");
    EXPECT_EQ(CancelPresaleOrderLayout::orderNoText(*page.orderDetail()), "PS-NEW");
    EXPECT_EQ(infoRequests(), 2);
    EXPECT_FALSE(closedWith.has_value());
}

TEST_F(CancelPresaleOrderPageTest, AnAnswerAfterTheDialogClosedIsDropped) {
    serve(7001, presaleEnvelope(presaleDetail("PS-LATE")), true);
    auto closed = CancelPresaleOrderPage::show(7001);
    auto* page = shownPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(testing::spinUntil([&] { return server.heldRequests() == 1; }));
    ASSERT_NE(page->closeButton(), nullptr);
    ASSERT_TRUE(tapPresaleButton(page->closeButton()));
    EXPECT_FALSE(pavu_test::await(std::move(closed)).has_value());
    // Forces the page's deletion now, so that the held answer arrives when the page object no
    // longer exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window.findChild<CancelPresaleOrderPage*>(), nullptr);
    server.releaseHeld();
    settle();
    EXPECT_EQ(root->stack().size(), 1u);
}

}  // namespace
}  // namespace pos_module
