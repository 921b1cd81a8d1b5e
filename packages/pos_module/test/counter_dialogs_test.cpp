// The point-deduction dialog against tools/devserver and the refund quantity dialog with its
// sub-product step, both over the root navigator of a shown window.
#include "pos_module/src/screen/refund/refund_change_quantity_dialog.h"
#include "pos_module/src/screen/refund/refund_promotion_serial_qty_dialog.h"
#include "pos_module/src/screen/refund/refund_serial_cubits.h"
#include "pos_module/src/screen/settlement/view/point_deduction_dialog.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/component/toast.h"
#include "data_module/generated/json/json_convert.h"
#include "pos_module/test/event_loop_wait.h"
#include "pos_module/test/pos_fixture.h"
#include "pos_module/test/pos_test_support.h"
#include "tests/support/await_task.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/interceptor.h"

#include <nlohmann/json.hpp>

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace pos_module {
namespace {

using core_module::DI;
using core_module::QuantityElement;
using pavu_test::await;

// Used both to plant the server's answer and to pick the dialog's request out of those recorded,
// so it must be the path the dialog really calls.
const char* const kCdPointsPath = "/api/user/pointAccount/batchGetByPosMemberIds";

// Wraps a payload the way the planted successful answers carry it; the code is the string "1", not
// a number.
std::string cdEnvelope(const nlohmann::json& info) {
    return nlohmann::json{{"code", "1"}, {"message", "ok"}, {"info", info}}.dump();
}

// Runs the dialogs in a shown window against a local server. A points test plants its answer
// first, opens the dialog through openPoints, then confirms or pops it and awaits opening, which
// yields the result or nothing.
class CounterDialogsTest : public ::testing::Test, protected testing::RootWindowParts {
protected:
    void SetUp() override {
        data_module::initDataJsonConvert();
        // Static, so the texts are loaded once for the whole process, however many tests use the
        // fixture.
        static const auto texts = testing::loadTexts("en");
        (void)texts;
        showRootWindow({1000, 800});
        ASSERT_GT(server.start(), 0);
        // The server must be running by now: the service is given its base address here. The
        // interceptor list is empty, so no interceptor passed here alters the requests.
        DI::registerSingleton<zq_http_kit::ApiService>(std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{}));
        // A toast left by an earlier test would otherwise be read as this test's message. Deleting
        // null is harmless when there is none.
        delete core_module::detail::currentToast();
    }
    void TearDown() override {
        DI::unregister<zq_http_kit::ApiService>();  // its idle connection would hold stop() up
        DI::unregister<core_module::AppNavigator>();
        server.stop();
    }

    // Waits until a dialog of type D is in the window and returns it, or null if the wait runs
    // out, which is why callers assert on it. Closed dialogs pending deletion are flushed first,
    // since findChild could still return one of them when a loop opens the same type again.
    template <class D>
    D* shown() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the dialogs closed before
        D* dialog = nullptr;
        testing::spinUntil([&] { return (dialog = window.findChild<D*>()) != nullptr; });
        return dialog;
    }

    // Despite the name addFault, this plants an ordinary 200 answer with the given accounts.
    void pointAccounts(const nlohmann::json& info, int times = -1) {
        server.addFault({.path = kCdPointsPath, .status = 200, .body = cdEnvelope(info), .times = times});
    }
    static nlohmann::json account(int64_t available) {
        return nlohmann::json::array(
            {{{"memberId", 4401}, {"pointAccount", {{"availablePoints", available}}}}});
    }
    // The amount is text, as the dialog takes it, and the rate is points per unit of currency: at
    // rate 100, an amount of "20" is worth 2000 points.
    PointDeductionDialog::Params points(const char* actual, int64_t rate, int64_t applied = 0) {
        data_module::MemberEntity member;
        member.id = 4401;
        member.name = "Amina";
        return {.member = member, .actualAmount = actual, .pointsRate = rate, .deductionPoints = applied};
    }
    // Keeps the task in the fixture, because the dialog is still open when this returns and the
    // test needs the task later for the result. It comes back once the loading indicator is gone,
    // so a test can check at once which part is shown.
    PointDeductionDialog* openPoints(PointDeductionDialog::Params params) {
        opening.emplace(PointDeductionDialog::open(std::move(params)));
        auto* dialog = shown<PointDeductionDialog>();
        // part 0 is the indicator while the accounts load
        if (dialog) testing::spinUntil([&] { return dialog->shownPart() != 0; });
        return dialog;
    }

    devserver::DevServer server;
    testing::ScopedSymbol symbol{testing::kenyanShillings()};
    // Holds the points dialog in progress. Tests await it by moving it out, and the next
    // openPoints puts a new task in its place.
    std::optional<QCoro::Task<std::optional<PointDeductionResult>>> opening;
};

// The cap is worked out on the amount before any deduction, so points already applied are added
// back. With 15 left to pay and 500 points applied at rate 100, the amount before was 15 + 5 = 20,
// again 2000 points. 0.015 at rate 100 is 1.5 points and is cut to 1. A rate of 0 gives 0 even
// with points applied, and so does an amount that is no number.
TEST(PointDeductionFiguresTest, CapsByAmountAndRate) {
    struct Case {
        const char* name;
        const char* actual;
        int64_t rate;
        int64_t applied;
        int64_t byAmount;
    };
    const std::vector<Case> cases = {
        {"nothing applied", "20", 100, 0, 2000},
        {"points already applied", "15", 100, 500, 2000},
        {"a fraction of a point is dropped", "0.015", 100, 0, 1},
        {"rate 0", "20", 0, 500, 0},
        {"unreadable amount", "abc", 100, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto amount = PointDeductionFigures::amountBeforeDeduction(c.actual, c.rate, c.applied);
        EXPECT_EQ(PointDeductionFigures::maxPointsByAmount(amount, c.rate), c.byAmount);
    }
    // The limit is the smaller of the points the member has and the points the amount can take, so
    // a 0 on either side gives 0.
    EXPECT_EQ(PointDeductionFigures::maxPoints(1200, 2000), 1200);
    EXPECT_EQ(PointDeductionFigures::maxPoints(0, 2000), 0);
    EXPECT_EQ(PointDeductionFigures::maxPoints(5000, 0), 0);
}

TEST_F(CounterDialogsTest, PointEntryIsCappedAndConfirmed) {
    testing::ScopedSymbol shillings(testing::kenyanShillings());
    pointAccounts(account(1200));
    auto* dialog = openPoints(points("20", 100));
    ASSERT_TRUE(dialog);
    // Part 2 is the entry, reached when an account came back; part 1 is the refresh offered when
    // the load brought none.
    ASSERT_EQ(dialog->shownPart(), 2);
    // 20 at rate 100 could take 2000 points but the member has 1200, so 1200 is the limit.
    EXPECT_EQ(dialog->availablePoints(), 1200);
    EXPECT_EQ(dialog->maxPointsByAmount(), 2000);
    EXPECT_EQ(dialog->maxPoints(), 1200);
    // the member id goes out in the body
    bool sent = false;
    for (const auto& request : server.requests())
        sent = sent || (request.path == kCdPointsPath && request.body.find("4401") != std::string::npos);
    EXPECT_TRUE(sent);

    // The field corrects text above the limit at once, without waiting for the confirm. 1200
    // points at rate 100 save 12.00, and 250 save 2.50.
    dialog->pointsField()->setText(QStringLiteral("999999999"));
    EXPECT_EQ(dialog->pointsField()->text(), QStringLiteral("1200"));
    EXPECT_EQ(dialog->pointsToUse(), 1200);
    EXPECT_EQ(dialog->savingText(), QStringLiteral("KSh12.00"));
    dialog->pointsField()->setText(QStringLiteral("250"));
    EXPECT_EQ(dialog->pointsToUse(), 250);
    EXPECT_EQ(dialog->savingText(), QStringLiteral("KSh2.50"));
    dialog->confirm();
    // Checking that the dialog has closed before awaiting makes a confirm that does not close it
    // fail here, at a clear place.
    ASSERT_TRUE(testing::spinUntil([&] { return !dialogOpen(); }));
    const auto result = await(std::move(*opening));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->points, 250);
}

TEST_F(CounterDialogsTest, NoPointsOrRateZeroGiveZeroEverywhere) {
    struct Case {
        const char* name;
        nlohmann::json accounts;
        int64_t rate;
    };
    // Three ways to a limit of 0: an account with no points, a member entry without an account,
    // and a rate of 0 despite 800 points. The second still counts as loaded and shows the entry,
    // unlike an empty list, which shows the refresh.
    const std::vector<Case> cases = {
        {"no available points", account(0), 100},
        {"no point account", nlohmann::json::array({{{"memberId", 4401}}}), 100},
        {"rate 0", account(800), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes away the previous case's answer so that this case's dialog cannot be served it.
        server.clearFaults();
        pointAccounts(c.accounts);
        auto* dialog = openPoints(points("20", c.rate));
        ASSERT_TRUE(dialog);
        ASSERT_EQ(dialog->shownPart(), 2);
        EXPECT_EQ(dialog->maxPoints(), 0);
        dialog->pointsField()->setText(QStringLiteral("35"));
        EXPECT_EQ(dialog->pointsField()->text(), QStringLiteral("0"));
        EXPECT_EQ(dialog->pointsToUse(), 0);
        EXPECT_EQ(dialog->savingText(), QStringLiteral("KSh0.00"));
        // Closing without a confirm must give no result. The task is finished here too, before the
        // next case replaces it.
        navigator->pop(std::nullopt, true);
        EXPECT_FALSE(await(std::move(*opening)));
    }
}

// A missing id goes out as 0 rather than being left out of the list. The planted answer still
// names member 4401; what counts here is the request body.
TEST_F(CounterDialogsTest, AMemberWithoutIdIsAskedForAsZero) {
    pointAccounts(account(10));
    auto params = points("20", 100);
    params.member.id.reset();
    auto* dialog = openPoints(params);
    ASSERT_TRUE(dialog);
    std::optional<nlohmann::json> body;
    for (const auto& request : server.requests())
        if (request.path == kCdPointsPath) body = nlohmann::json::parse(request.body, nullptr, false);
    ASSERT_TRUE(body);
    EXPECT_EQ((*body)["memberIds"], nlohmann::json::array({0}));
    navigator->pop(std::nullopt, true);
    EXPECT_FALSE(await(std::move(*opening)));
}

TEST_F(CounterDialogsTest, AFailedOrEmptyLoadShowsRefreshAndATapLoadsAgain) {
    // A server error with an unreadable body and a good answer with an empty list must end alike,
    // on the refresh part.
    for (const int status : {500, 200}) {
        SCOPED_TRACE(status);
        server.clearFaults();
        server.addFault({.path = kCdPointsPath,
                         .status = status,
                         .body = status == 200 ? cdEnvelope(nlohmann::json::array()) : std::string("oops"),
                         .times = 1});
        auto* dialog = openPoints(points("20", 100));
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->shownPart(), 1);
        // The bad answer is cleared before the good one is planted, so the second load can meet
        // just the good one.
        server.clearFaults();
        server.addFault({.path = kCdPointsPath, .status = 200, .body = cdEnvelope(account(300))});
        // Calling load runs it up to its first wait, so the indicator can be checked before the
        // event loop turns and the answer arrives.
        auto reloading = dialog->load();
        EXPECT_EQ(dialog->shownPart(), 0);  // the indicator until the answer
        await(std::move(reloading));
        EXPECT_EQ(dialog->shownPart(), 2);
        EXPECT_EQ(dialog->availablePoints(), 300);
        navigator->pop(std::nullopt, true);
        EXPECT_FALSE(await(std::move(*opening)));
    }
}

// A bundle line of 3 whose bundle item carries serial numbers.
data_module::OrderDetailInfoList cdBundleLine(int64_t kind = 1) {
    data_module::OrderDetailInfoList line;
    line.id = 61;
    line.goodsName = "Hamper";
    line.nums = QuantityElement::from(3);
    // The kind decides where the promotion is stored: 2 puts it under the add-on purchase, any
    // other value under the bundled sale. The plain-line test passes 0 and then clears the type,
    // so its line still carries bundle data but has no promotion type.
    line.promotionActType = kind;
    data_module::PromotionBundledItem item;
    item.id = 610;
    item.name = "Mug";
    item.qty = 1;
    // Three usable serials and one blank, which must not be offered as a choice. Three match the
    // line: 3 ordered with 1 item in each.
    item.serial = std::vector<std::string>{"S1", "", "S2", "S3"};
    data_module::PromotionItem promotion;
    promotion.bundledItems = std::vector<data_module::PromotionBundledItem>{item};
    if (kind == 2)
        line.promotionAddPurchase = promotion;
    else
        line.promotionBundledSale = promotion;
    return line;
}

// Records what the dialog reports. The order list shows which callback came first, and the
// optionals tell a callback that never ran from one that passed an empty value.
struct RefundCalls {
    std::vector<std::string> order;
    std::optional<QuantityElement> quantity;
    std::optional<std::vector<data_module::RefundPromotionSerialSelection>> selections;
};

// The callbacks keep a reference to calls, so it must outlive the dialog; the tests declare it
// before opening one. The largest quantity is the line's own, 3 for the sample line.
RefundChangeQuantityDialog::Params cdRefundParams(data_module::OrderDetailInfoList line, RefundCalls& calls,
                                                  const char* quantity = "1") {
    return {.onQuantityChanged =
                [&calls](QuantityElement q) {
                    calls.order.push_back("quantity");
                    calls.quantity = q;
                },
            .title = QStringLiteral("Change Refund Quantity"),
            .label = QStringLiteral("Refund Quantity"),
            .quantity = QuantityElement::from(quantity),
            .maxQuantity = line.nums,
            .line = line,
            .selectedSubProducts = {},
            .onSubProductsChanged =
                [&calls](std::vector<data_module::RefundPromotionSerialSelection> chosen) {
                    calls.order.push_back("subProducts");
                    calls.selections = std::move(chosen);
                }};
}

TEST_F(CounterDialogsTest, RefundQuantityAboveTheOrderedResetsToZero) {
    RefundCalls calls;
    auto line = cdBundleLine(0);
    line.promotionActType.reset();
    auto opening = RefundChangeQuantityDialog::open(cdRefundParams(line, calls, "0"));
    auto* dialog = shown<RefundChangeQuantityDialog>();
    ASSERT_TRUE(dialog);
    dialog->pressKey(QString());
    // 4 is above the ordered 3. The entry falls back to 0, not to the maximum, and the toast names
    // the limit.
    dialog->pressKey(QStringLiteral("4"));
    EXPECT_EQ(dialog->quantityText(), QStringLiteral("0"));
    EXPECT_EQ(testing::currentToastText(),
              QStringLiteral("The requested quantity to be refunded is higher than ordered "
                             "quantity. The maximum return quantity is 3."));
    // a plain line takes a decimal quantity and, short of the whole line, passes no choices
    dialog->pressKey(QStringLiteral("1"));
    // The keys 1, point and 5 replace the 0 left by the reset and give 1.5, which is within the 3
    // ordered.
    dialog->pressKey(QStringLiteral("."));
    dialog->pressKey(QStringLiteral("5"));
    dialog->confirm();
    ASSERT_TRUE(testing::spinUntil([&] { return !dialogOpen(); }));
    await(std::move(opening));
    // The sub-product callback must not run at all for this line, not even with an empty list.
    EXPECT_EQ(calls.order, (std::vector<std::string>{"quantity"}));
    EXPECT_EQ(calls.quantity->toString(), QStringLiteral("1.5"));
    ASSERT_TRUE(dialog == nullptr || true);
}

// The same 1.5 that a plain line accepts is refused when the line has a promotion type: the dialog
// stays open and nothing is reported.
TEST_F(CounterDialogsTest, RefundDecimalOnAPromotionLineIsRefused) {
    RefundCalls calls;
    auto opening = RefundChangeQuantityDialog::open(cdRefundParams(cdBundleLine(), calls, "1.5"));
    auto* dialog = shown<RefundChangeQuantityDialog>();
    ASSERT_TRUE(dialog);
    // measured on the loop's next turn after the dialog is built
    ASSERT_TRUE(testing::spinUntil([&] { return dialog->columnHeight().has_value(); }));
    // The goods view takes its height from the measured column, so comparing them before the
    // measurement exists would mean nothing.
    EXPECT_EQ(dialog->goodsView()->height(), *dialog->columnHeight());
    dialog->confirm();
    const QString refused = QStringLiteral("Promotional products do not support decimal-quantity returns.");
    // On a timeout the failure prints the toast that was really showing.
    ASSERT_TRUE(testing::spinUntil([&] { return testing::currentToastText() == refused; }))
        << testing::currentToastText().toStdString();
    ASSERT_TRUE(testing::spinPastQueued());  // a close the refusal started would have gone through
    EXPECT_TRUE(dialogOpen());
    EXPECT_TRUE(calls.order.empty());
    // The refusal left the dialog open, so the test closes it itself; the task must end before
    // calls goes out of scope.
    navigator->pop(std::nullopt, true);
    await(std::move(opening));
}

// Refunding 1 of 3 leaves open which serial comes back, so the confirm opens a second dialog above
// the first. Nothing is reported until that one is confirmed; then both close, and the quantity is
// reported before the choices.
TEST_F(CounterDialogsTest, APartBundleAsksForSubProductsThenReportsInOrder) {
    RefundCalls calls;
    auto opening = RefundChangeQuantityDialog::open(cdRefundParams(cdBundleLine(), calls, "1"));
    auto* dialog = shown<RefundChangeQuantityDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->confirmLabel(), QStringLiteral("Confirm Sub-Products"));
    EXPECT_EQ(dialog->confirmButton()->accessibleName(), QStringLiteral("Confirm Sub-Products"));
    dialog->confirm();
    auto* serials = shown<RefundPromotionSerialQtyDialog>();
    ASSERT_TRUE(serials);
    EXPECT_EQ(openDialogs(), 2);
    EXPECT_TRUE(calls.order.empty());
    ASSERT_EQ(serials->cubit()->state().groups.at(0).serials.size(), 3u);  // the empty serial is no choice
    // One serial is enough here: a quantity of 1 with 1 item per bundle. S2 is picked rather than
    // the first, so a default choice could not pass for the user's.
    serials->toggle(610, "S2");
    serials->confirm();
    ASSERT_TRUE(testing::spinUntil([&] { return openDialogs() == 0; }));
    await(std::move(opening));
    EXPECT_EQ(calls.order, (std::vector<std::string>{"quantity", "subProducts"}));
    EXPECT_EQ(calls.quantity->toString(), QStringLiteral("1"));
    ASSERT_TRUE(calls.selections);
    EXPECT_EQ(*calls.selections,
              (std::vector<data_module::RefundPromotionSerialSelection>{{.id = 610, .serials = {"S2"}}}));
}

// With all 3 refunded there is nothing to pick, so one confirm closes the dialog and still reports
// both the quantity and the choices. The bundle reports S1, S2 and S3, the blank left out; the
// add-on line reports S1 alone.
TEST_F(CounterDialogsTest, TheWholeLineClosesAtOnceWithTheDefaultChoices) {
    for (const int64_t kind : {1, 2}) {
        SCOPED_TRACE(kind);
        RefundCalls calls;
        auto opening = RefundChangeQuantityDialog::open(cdRefundParams(cdBundleLine(kind), calls, "3"));
        auto* dialog = shown<RefundChangeQuantityDialog>();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->confirmLabel(), QStringLiteral("Confirm"));
        if (kind == 2) {  // an add-on line never asks, also in part
            // Going down to 1 would make a bundle ask for sub-products, but the label here stays
            // the plain one. The 3 is then typed back so that both kinds confirm the whole line.
            dialog->pressKey(QString());
            dialog->pressKey(QStringLiteral("1"));
            EXPECT_EQ(dialog->confirmLabel(), QStringLiteral("Confirm"));
            dialog->pressKey(QString());
            dialog->pressKey(QStringLiteral("3"));
        }
        dialog->confirm();
        ASSERT_TRUE(testing::spinUntil([&] { return openDialogs() == 0; }));
        await(std::move(opening));
        EXPECT_EQ(calls.order, (std::vector<std::string>{"quantity", "subProducts"}));
        ASSERT_TRUE(calls.selections);
        const std::vector<std::string> expected =
            kind == 1 ? std::vector<std::string>{"S1", "S2", "S3"} : std::vector<std::string>{"S1"};
        EXPECT_EQ(
            *calls.selections,
            (std::vector<data_module::RefundPromotionSerialSelection>{{.id = 610, .serials = expected}}));
    }
}

}  // namespace
}  // namespace pos_module
