// The refund payment bloc against tools/devserver and the real sync worker: its start-up, the
// payment lines, the checkout's body, its failures and the guard against a second checkout.
#include "pos_module/test/refund_pay_fixture.h"

#include "data_module/src/vo/orders_vo.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/helper/utils/number_pad_append.h"

#include <gtest/gtest.h>

#include <variant>

namespace pos_module::refund_pay_test {
namespace {

// The suite adds nothing to the fixture. GoogleTest builds a new fixture object for each test, so
// recordings, faults and blocs never pass from one test to the next; inside a table test they do
// pass from row to row, and the loops below clear them by hand.
class RefundPayBlocTest : public RefundPayFixture {};

// Keeps the order of the methods, so a comparison checks the order on the page as well as the
// choice, and a failure prints plain numbers.
std::vector<qint64> refundMethodIds(const std::vector<service_module::OpenStorePayment>& methods) {
    std::vector<qint64> ids;
    for (const auto& method : methods) ids.push_back(method.id);
    return ids;
}

// Amounts are compared as text, not as numbers: a line that reads "33.333" differs from one that
// reads "33.33", and "30." differs from "30".
std::vector<std::pair<qint64, std::string>> refundLinesOf(const RefundPayState& state) {
    std::vector<std::pair<qint64, std::string>> lines;
    for (const auto& [method, amount] : state.payments) lines.emplace_back(method.id, amount);
    return lines;
}

TEST_F(RefundPayBlocTest, StartUpOffersTheStoresOfflineMethodsTheCompanysCountryAndFollowsTheNetwork) {
    storeSeedPayments();
    // The network goes away before the bloc starts, so the first settled state must already read
    // offline. Started the other way round, the test could not tell the start value from a later
    // change.
    network(false);
    RefundPayBloc& bloc = startRefund();
    const auto& state = bloc.state();
    // "Mobile money" and "Pay platform" are online: a refund is not paid out through them (and "Card" is
    // switched off)
    EXPECT_EQ(refundMethodIds(state.payMethods), (std::vector<qint64>{1}));
    // The assertion has to stop the test here, because the next line reads through the optional.
    ASSERT_TRUE(state.onlineCountry);
    EXPECT_EQ(state.onlineCountry->id, 254);
    EXPECT_FALSE(state.isNetworkAvailable);
    EXPECT_EQ(state.refundAmount, "100");
    EXPECT_TRUE(state.payments.empty());

    // A changed network reaches the state through the bloc's event queue, some time after
    // network() has returned, so both directions are polled instead of read at once.
    network(true);
    EXPECT_TRUE(spinUntil([&] { return bloc.state().isNetworkAvailable; }));
    network(false);
    EXPECT_TRUE(spinUntil([&] { return !bloc.state().isNetworkAvailable; }));
    EXPECT_TRUE(toasts.isEmpty());
}

// Both of the two units sold go back, and the expected figure is the full 30 points the sale
// earned. The rule itself is read from the server by the id stored with the sale.
TEST_F(RefundPayBlocTest, ASaleThatEarnedPointsUnderAReturningRuleHasThemTakenBack) {
    storeSeedPayments();
    data_module::OrderDetailForm form;
    form.pointEarnPoints = 30;
    form.pointEarnRuleId = 12;
    RefundPayBloc& bloc = startRefund(refundParam({refundLine(1, "50", "2", "2")}, form));
    EXPECT_EQ(bloc.state().earnedPointsRefunded, 30);
    // The count is asserted first because the loop below would pass without checking anything if
    // the rule had never been asked for.
    ASSERT_EQ(requestsTo(kRefundPointRulePath), 1);
    for (const auto& r : server.requests())
        if (r.path == kRefundPointRulePath) {
            EXPECT_EQ(r.query.at("id"), "12");
        }
}

TEST_F(RefundPayBlocTest, WhatCannotBeLoadedLeavesAUsablePageAndShowsNothing) {
    // The first three values after the name set up what the start-up can read; methods and country
    // are what the settled state must then hold.
    struct Case {
        const char* name;
        bool storeMethods;
        bool countries;
        std::optional<devserver::Fault> fault;
        std::vector<qint64> methods;
        bool country;
    };
    // In the first row the local store is empty and the server answers with an empty list, so
    // neither source has a method. That row has to stay first: the loop stores the seed's payments
    // in the later rows and never takes them out again.
    const Case cases[] = {
        {"no methods at all",
         false,
         true,
         devserver::Fault{.path = kSettlePayTypePath,
                          .body = settleEnvelope(nlohmann::ordered_json::array())},
         {},
         true},
        {"the points rule fails",
         true,
         true,
         devserver::Fault{.path = kRefundPointRulePath, .status = 500},
         {1},
         true},
        {"no countries", true, false, std::nullopt, {1}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Faults stay with the server until they are cleared; a row must meet its own fault and
        // not the previous one's.
        server.clearFaults();
        if (c.fault) server.addFault(*c.fault);
        if (c.storeMethods) storeSeedPayments();
        // The whole list is replaced in each row, because the fake users object outlives the row.
        // With an empty list onlineCountry must stay without a value instead of holding a blank
        // country.
        users->countries =
            c.countries
                ? std::vector<service_module::OpenCountry>{{.id = 254, .name = QStringLiteral("Kenya")}}
                : std::vector<service_module::OpenCountry>{};
        // The earned points make the start-up ask for the rule in each row. Without them the row
        // with the failing rule would send no such request and prove nothing.
        data_module::OrderDetailForm form;
        form.pointEarnPoints = 30;
        form.pointEarnRuleId = 12;
        toasts.clear();
        RefundPayBloc& bloc = startRefund(refundParam({refundLine(1, "50", "2", "2")}, form));
        EXPECT_EQ(refundMethodIds(bloc.state().payMethods), c.methods);
        EXPECT_EQ(bloc.state().onlineCountry.has_value(), c.country);
        EXPECT_TRUE(toasts.isEmpty());
        // The sale earned 30 points, but when the rule cannot be read the bloc takes none back.
        if (c.fault && std::string(c.fault->path) == kRefundPointRulePath) {
            EXPECT_EQ(bloc.state().earnedPointsRefunded, 0);
        }
        // the page still takes a line
        send(bloc, RefundSelectPayment{refundMethod(1)});
        // In the first row method 1 is not among the offered methods, yet the line appears with
        // the full 100: the event carries the method itself and the bloc does not look it up in
        // payMethods.
        EXPECT_EQ(refundLinesOf(bloc.state()), (std::vector<std::pair<qint64, std::string>>{{1, "100"}}));
        // The bloc stays in refundBlocs until the test ends. Closing it here keeps it from
        // reacting to what the next row does; TearDown closes it once more.
        bloc.close();
    }
}

// One step of the cashier on the bloc.
struct RefundStep {
    // The steps are written as positional aggregates, so the field order matters. The method is
    // read by all kinds but pad, value by amount and pad, and the two flags by pad alone.
    enum Kind { select, amount, remove, focus, pad } kind;
    service_module::OpenStorePayment method;
    std::string value;
    bool isAdd = false;
    bool isDelete = false;
};

// The pad kind leaves the switch and is built by the last return, which also gives the function a
// value on every path. A pad event names no method: the bloc applies it to its current payment.
RefundPayEvent refundEventOf(const RefundStep& step) {
    switch (step.kind) {
        case RefundStep::select:
            return RefundSelectPayment{step.method};
        case RefundStep::amount:
            return RefundPayment{step.method, step.value};
        case RefundStep::remove:
            return RefundDeletePayment{step.method};
        case RefundStep::focus:
            return RefundUpdateCurrentPayment{step.method};
        case RefundStep::pad:
            break;
    }
    return RefundNumberPadEvent{.value = step.value, .isAdd = step.isAdd, .isDelete = step.isDelete};
}

TEST_F(RefundPayBlocTest, PaymentLinesFollowTheCashiersSteps) {
    storeSeedPayments();
    // The methods are built by hand and not taken from payMethods, which holds only method 1 here.
    // The second argument is the payment type, and type 1 on both wallets is what makes the second
    // one push out the first.
    const auto cash = refundMethod(1);
    const auto card = refundMethod(3, 2);
    // online methods arise only through a child of an offered method
    const auto walletA = refundMethod(21, 1);
    const auto walletB = refundMethod(42, 1);
    using S = RefundStep;
    using Lines = std::vector<std::pair<qint64, std::string>>;
    struct Case {
        const char* name;
        std::vector<RefundStep> steps;
        Lines lines;
        std::optional<qint64> current;
    };
    // In the first row 100 - 33.333 = 66.667 becomes 66.67, while the typed 33.333 stays as
    // entered. In the wallet row 21 starts at 60 and card at 0; 42 also starts at 0, because the
    // open amount is taken while the 60 of wallet 21 still counts, and 42 then goes to the end. In
    // the first pad row "100" turns into "10", "30", "30." and "30.5". Selecting or editing an
    // existing line never moves the current payment; only the focus event does.
    const std::vector<Case> cases = {
        {"a new line gets the amount still open",
         {{S::select, cash}, {S::amount, cash, "33.333"}, {S::select, card}},
         {{1, "33.333"}, {3, "66.67"}},
         3},
        {"a new line gets 0 when the others cover the refund",
         {{S::select, cash}, {S::select, card}},
         {{1, "100"}, {3, "0"}},
         3},
        {"choosing a method that has a line changes nothing",
         {{S::select, cash}, {S::amount, cash, "30"}, {S::select, card}, {S::select, cash}},
         {{1, "30"}, {3, "70"}},
         3},
        {"a second online method replaces the first at the end",
         {{S::select, cash},
          {S::amount, cash, "40"},
          {S::select, walletA},
          {S::select, card},
          {S::select, walletB}},
         {{1, "40"}, {3, "0"}, {42, "0"}},
         42},
        {"an edited line keeps its place",
         {{S::select, cash}, {S::select, card}, {S::amount, cash, "10"}},
         {{1, "10"}, {3, "0"}},
         3},
        {"the pad edits the current line",
         {{S::select, cash},
          {S::pad, {}, "", false, true},
          {S::pad, {}, "20", true},
          {S::pad, {}, "."},
          {S::pad, {}, "5"}},
         {{1, "30.5"}},
         1},
        {"the pad edits the line that gained focus",
         {{S::select, cash}, {S::select, card}, {S::focus, cash}, {S::pad, {}, "", false, true}},
         {{1, "10"}, {3, "0"}},
         1},
        {"deleting the current line leaves no current payment, and the pad then does nothing",
         {{S::select, cash},
          {S::select, card},
          {S::remove, card},
          {S::pad, {}, "5"},
          {S::pad, {}, "", false, true}},
         {{1, "100"}},
         std::nullopt},
        {"the pad does nothing before a method is current",
         {{S::pad, {}, "5"}, {S::pad, {}, "10", true}},
         {},
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets its own bloc, since lines and the current payment would otherwise carry
        // over. The recorded network and stored methods are shared.
        RefundPayBloc& bloc = startRefund();
        for (const auto& step : c.steps) send(bloc, refundEventOf(step));
        EXPECT_EQ(refundLinesOf(bloc.state()), c.lines);
        // The ids are compared instead of the methods, and a missing current payment has to map to
        // nullopt before its id can be read.
        EXPECT_EQ(bloc.state().currentPayment ? std::optional<qint64>(bloc.state().currentPayment->id)
                                              : std::nullopt,
                  c.current);
        bloc.close();
    }
}

TEST_F(RefundPayBlocTest, CheckoutSendsTheLinesOnTheShiftThenRefreshesTheListsAndShowsTheResult) {
    storeSeedPayments();
    // The two point fields reduce the money to pay out: 100 for the line less 15.00 for the points
    // gives 85.
    data_module::OrderDetailForm form;
    form.pointDeductPoints = 150;
    form.pointDeductAmount = "15.00";
    RefundPayBloc& bloc = startRefund(refundParam({refundLine(1, "50", "2", "2")}, form));
    // the 150 points given back are worth 15: 85 is paid out in money
    ASSERT_EQ(bloc.state().refundAmount, "85");
    EXPECT_EQ(bloc.state().redeemedPointsRefunded, 150);
    send(bloc, RefundSelectPayment{refundMethod(1)});
    // A payment event on an existing line overwrites its amount. Cash starts at 85 and becomes 60,
    // card then starts at the open 25 and becomes 20. The total of 80 is below 85, which an
    // ordinary refund accepts.
    send(bloc, RefundPayment{refundMethod(1), "60"});
    send(bloc, RefundSelectPayment{refundMethod(3, 2)});
    send(bloc, RefundPayment{refundMethod(3, 2), "20"});
    checkout(bloc);

    const auto bodies = savedBodies();
    ASSERT_EQ(bodies.size(), 1u);
    const auto& body = bodies[0];
    const auto& head = body.at("form");
    // The head keeps two totals apart: "actual" is the value of the returned goods, 2 x 50 = 100,
    // while "actualRefundAmount" is what the lines add up to, 60 + 20 = 80. The deduction sent as
    // "15.00" comes out in its shortest form.
    EXPECT_EQ(head.at("actual"), "100");
    EXPECT_EQ(head.at("actualRefundAmount"), "80");
    EXPECT_EQ(head.at("pointDeductPoints"), 150);
    EXPECT_EQ(head.at("pointDeductAmount"), "15");
    EXPECT_EQ(head.at("shiftId"), "5120");  // the server's current shift
    // The id contains the clock in microseconds. The bloc runs on the fixture's settleNow, so the
    // test can compute the same text.
    EXPECT_EQ(head.at("paymentRequestId"),
              "12-" + std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(
                                         settleNow().time_since_epoch())
                                         .count()));
    ASSERT_EQ(body.at("settlementList").size(), 2u);
    // The body's paymentType holds the id of the method, 1 and 3, and not the method's own
    // paymentType field, which is 0 and 2 here.
    EXPECT_EQ(body.at("settlementList")[0].at("paymentType"), 1);
    EXPECT_EQ(body.at("settlementList")[0].at("amount"), "60");
    EXPECT_EQ(body.at("settlementList")[1].at("paymentType"), 3);

    // the refresh events are fired before the page is replaced; they reach their listeners after it
    ASSERT_TRUE(spinUntil([&] { return events.size() == 4; }));
    EXPECT_EQ(events, (QStringList{"PaymentResultRoute", "refund", "order", "shift"}));
    ASSERT_EQ(results.size(), 1u);
    // The fixture records a null result when the route carries other arguments, so the pointer is
    // checked before it is used.
    ASSERT_TRUE(results[0] && results[0]->isRefund());
    EXPECT_EQ(results[0]->amount, "80");
    const auto* refund = dynamic_cast<const PaymentRefundSource*>(results[0].get());
    ASSERT_TRUE(refund);
    EXPECT_EQ(refund->returnNumber, std::optional<std::string>("PR2403050001"));
    EXPECT_EQ(refund->order.savedId, std::optional<int64_t>(88121));
    // The overlay first shows in the form that a tap cannot close, then in the closable form
    // without being dismissed in between, and goes away once at the end.
    EXPECT_EQ(overlays, (QStringList{"fixed", "closable", "dismissed"}));
    EXPECT_TRUE(toasts.isEmpty());
}

TEST_F(RefundPayBlocTest, OnlyLinesAboveZeroGoIntoTheOrderOrTheFirstAloneWhenNoneIs) {
    storeSeedPayments();
    using Lines = std::vector<std::pair<qint64, std::string>>;
    struct Case {
        const char* name;
        Lines entered;
        Lines sent;
    };
    // The filter keeps amounts above zero, and "abc" does not count as one. When nothing passes
    // the filter, the first line goes out as entered, even with "abc", so the list sent is never
    // empty in these rows.
    const Case cases[] = {
        {"zero lines are left out", {{1, "60"}, {3, "0"}}, {{1, "60"}}},
        {"an unreadable amount is left out", {{1, "abc"}, {3, "5"}}, {{3, "5"}}},
        {"a refund of 0 still names the first method", {{1, "0"}, {3, "0"}}, {{1, "0"}}},
        {"an unreadable first line goes alone when none is above zero", {{1, "abc"}, {3, "0"}}, {{1, "abc"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // savedBodies() reads the server's whole request log, so the log is emptied to make the
        // count of one belong to this row.
        server.clearRequests();
        RefundPayBloc& bloc = startRefund();
        // No method is selected beforehand: a payment event for a method without a line creates
        // that line, in the order of the events.
        for (const auto& [id, amount] : c.entered) send(bloc, RefundPayment{refundMethod(id), amount});
        checkout(bloc);
        const auto bodies = savedBodies();
        ASSERT_EQ(bodies.size(), 1u);
        Lines sent;
        for (const auto& line : bodies[0].at("settlementList"))
            sent.emplace_back(line.at("paymentType").get<qint64>(), line.at("amount").get<std::string>());
        EXPECT_EQ(sent, c.sent);
        bloc.close();
    }
}

TEST_F(RefundPayBlocTest, AFailedSaveKeepsTheLinesAndTheNextCheckoutSendsTheSameRequestId) {
    storeSeedPayments();
    struct Case {
        const char* name;
        devserver::Fault fault;
        bool serverMessage;
    };
    // The three rows fail at different depths: an answer that reports an error in its body, an
    // error status, and a request that arrived but whose answer was lost. Only the first one
    // brings a text that can be shown word for word.
    const Case cases[] = {
        {"a business error",
         {.path = kRefundSavePath,
          .body =
              nlohmann::ordered_json{
                  {"code", "-1"}, {"message", "Return exceeds the sold quantity"}, {"info", nullptr}}
                  .dump()},
         true},
        {"an HTTP 500", {.path = kRefundSavePath, .status = 500}, false},
        {"a connection dropped mid-answer", {.path = kRefundSavePath, .drop = true}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearFaults();
        server.clearRequests();
        server.addFault(c.fault);
        toasts.clear();
        events.clear();
        RefundPayBloc& bloc = startRefund();
        send(bloc, RefundSelectPayment{refundMethod(1)});
        checkout(bloc);
        // One failure must give exactly one message. For the two rows without a server text, the
        // test only asks that the message is not empty.
        ASSERT_EQ(toasts.size(), 1);
        if (c.serverMessage) {
            EXPECT_EQ(toasts[0], QStringLiteral("Return exceeds the sold quantity"));
        }
        EXPECT_FALSE(toasts[0].isEmpty());
        EXPECT_EQ(overlays.last(), QStringLiteral("dismissed"));
        EXPECT_EQ(refundLinesOf(bloc.state()), (std::vector<std::pair<qint64, std::string>>{{1, "100"}}));
        EXPECT_TRUE(events.isEmpty());  // nothing refreshed, no result page

        server.clearFaults();
        // The same bloc checks out again with no new input, which works only because the failed
        // attempt left its line of 100 in place.
        checkout(bloc);
        const auto bodies = savedBodies();
        // The server logs a save even when it answers with a fault, so the failed attempt counts
        // as the first of the two bodies.
        ASSERT_EQ(bodies.size(), 2u);
        EXPECT_EQ(bodies[0].at("form").at("paymentRequestId"), bodies[1].at("form").at("paymentRequestId"));
        EXPECT_TRUE(events.contains(QStringLiteral("PaymentResultRoute")));
        bloc.close();
    }
}

TEST_F(RefundPayBlocTest, EachRefusalOfTheOrderBuilderShowsItsOwnTextWithTheOverlayGone) {
    storeSeedPayments();
    const auto s = pos_module::PosTexts::current();
    // A line made to order, with the prepared quantity left unset when nothing is passed. A value
    // of "3" is too high, because only 2 units were sold and go back.
    auto made = [](std::optional<const char*> prepared) {
        auto line = refundLine(1, "50", "2", "2");
        line.productionMethod = "MADE_TO_ORDER";
        if (prepared) line.preparedQuantity = core_module::QuantityElement::from(*prepared);
        return line;
    };
    auto stale = refundLine(1, "50", "2", "2");
    stale.taxSelectionId = 6;  // a tax contract without the snapshot it was sold under
    struct Case {
        const char* name;
        data_module::OrderDetailInfoList line;
        QString text;
    };
    const Case cases[] = {
        {"the made-to-order answer is missing", made(std::nullopt), s.complete_mto_items_to_continue()},
        {"the prepared quantity is out of range", made("3"), s.prepared_quantity_range_error()},
        {"the tax data is out of date", stale, s.tax_contract_sync_required()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        toasts.clear();
        overlays.clear();
        RefundPayBloc& bloc = startRefund(refundParam({c.line}));
        send(bloc, RefundSelectPayment{refundMethod(1)});
        checkout(bloc);
        // The whole lists are compared, so a second message or an overlay left standing would
        // fail. The refusal comes before the closable overlay of the save is shown.
        EXPECT_EQ(toasts, QStringList{c.text});
        EXPECT_EQ(overlays, (QStringList{"fixed", "dismissed"}));
        // No row ever reaches the save, so the count stays 0 over the whole loop without clearing
        // the log.
        EXPECT_EQ(requestsTo(kRefundSavePath), 0);
        EXPECT_EQ(bloc.state().payments.size(), 1u);
        bloc.close();
    }
}

TEST_F(RefundPayBlocTest, AFailedServerTimeReadStillSavesDatedByTheDevice) {
    storeSeedPayments();
    server.addFault({.path = kRefundServerTimePath, .status = 500});
    RefundPayBloc& bloc = startRefund();
    send(bloc, RefundSelectPayment{refundMethod(1)});
    checkout(bloc);
    const auto bodies = savedBodies();
    ASSERT_EQ(bodies.size(), 1u);
    // the server would have said 2024-03-05 09:00:00
    EXPECT_NE(bodies[0].at("form").at("gmtCreate"), "2024-03-05 09:00:00");
    EXPECT_FALSE(bodies[0].at("form").at("gmtCreate").get<std::string>().empty());
    // The failed read takes down the first overlay, so the save raises one of its own. A
    // successful read shows "fixed", "closable", "dismissed" instead, with no gap.
    EXPECT_EQ(overlays, (QStringList{"fixed", "dismissed", "closable", "dismissed"}));
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(RefundPayBlocTest, LinesAboveWhatMayGoBackBlockTheCheckout) {
    storeSeedPayments();
    // The order type and both statuses together make this a partly paid credit sale. What may go
    // back is then the 50 already paid, not the 100 the goods are worth.
    data_module::OrderDetailForm credit;
    credit.orderType = 3;  // a credit sale, unfinished and partly paid: 50 of it was paid
    credit.orderStatus = 1;
    credit.paymentStatus = 1;
    credit.paidDepositAmount = "50";
    struct Case {
        const char* name;
        data_module::RefundPaymentParameter param;
        std::string entered;
        bool blocked;
    };
    // An ordinary refund has only an upper limit: 80 and 100 pass, 100.01 does not. The credit
    // order must be matched exactly, so 40 and 60 are both blocked and 50 passes.
    const Case cases[] = {
        {"more than the refund amount, by however little", refundParam(), "100.01", true},
        {"less than the refund amount of an ordinary refund", refundParam(), "80", false},
        {"the exact amount", refundParam(), "100", false},
        {"less than the whole refund of a partly paid credit order",
         refundParam({refundLine(1, "50", "2", "2")}, credit), "40", true},
        {"more than the whole refund of a partly paid credit order",
         refundParam({refundLine(1, "50", "2", "2")}, credit), "60", true},
        {"exactly the whole refund of a partly paid credit order",
         refundParam({refundLine(1, "50", "2", "2")}, credit), "50", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        overlays.clear();
        RefundPayBloc& bloc = startRefund(c.param);
        send(bloc, RefundPayment{refundMethod(1), c.entered});
        EXPECT_EQ(bloc.state().blocksCheckout(), c.blocked);
        if (c.blocked) {
            // a checkout added anyway ends at once: nothing is shown or sent
            send(bloc, RefundPayCheckout{});
            EXPECT_FALSE(bloc.isCheckingOut());
            EXPECT_TRUE(overlays.isEmpty());
            // The server time is read before anything is saved, so no request for it shows that
            // the checkout stopped at its very start.
            EXPECT_EQ(requestsTo(kRefundServerTimePath), 0);
        } else {
            checkout(bloc);
            EXPECT_EQ(savedBodies().size(), 1u);
        }
        bloc.close();
    }
}

TEST_F(RefundPayBlocTest, ACheckoutAddedWhileOneRunsSendsNothingMore) {
    storeSeedPayments();
    server.addFault({.path = kRefundSavePath, .hold = true});
    RefundPayBloc& bloc = startRefund();
    send(bloc, RefundSelectPayment{refundMethod(1)});
    bloc.add(RefundPayCheckout{});
    // Waiting for the held save makes sure that the first checkout is in the middle of its work
    // when the next two are added. Without the wait they might all sit in the queue together.
    ASSERT_TRUE(spinUntil([&] { return server.heldRequests() == 1; }));
    bloc.add(RefundPayCheckout{});
    bloc.add(RefundPayCheckout{});
    server.releaseHeld();
    ASSERT_TRUE(spinUntil([&] { return !bloc.isCheckingOut(); }));
    // Lets the two extra events run to their end before anything is counted; counted earlier, a
    // second save might simply not have been sent yet.
    EXPECT_TRUE(spinPastQueued());
    EXPECT_EQ(requestsTo(kRefundSavePath), 1);
    EXPECT_EQ(requestsTo(kRefundServerTimePath), 1);
    EXPECT_EQ(results.size(), 1u);
}

// The function under test is called directly, without a bloc. An empty key means backspace; with
// isAdd the key is a number to add, otherwise it is a character to append.
TEST_F(RefundPayBlocTest, NumberPadKeysChangeTheAmountOnlyIntoAPlainAmount) {
    struct Case {
        const char* amount;
        int decimals;
        const char* key;
        bool isAdd;
        const char* expected;
    };
    // A change that would break the form returns the old amount. 999999989 + 10 = 999999999 still
    // has nine digits and is taken, while 999999999 + 10 would need ten and is refused. Adding
    // gives the shortest form, so "12.50" + 10 is "22.5". Backspace on the last digit, or on an
    // empty amount, gives "0".
    const Case cases[] = {
        {"0", 2, ".", false, "0."},
        {"0.", 2, "5", false, "0.5"},
        {"0.5", 2, "5", false, "0.55"},
        {"0.55", 2, "5", false, "0.55"},  // a third decimal is refused
        {"0", 2, "7", false, "7"},
        {"7", 2, "0", false, "70"},                 // the zero is replaced
        {"123456789", 2, "0", false, "123456789"},  // nine integer digits at most
        {"999999999", 2, "10", true, "999999999"},
        {"999999989", 2, "10", true, "999999999"},
        {"25", 0, ".", false, "25"},
        {"25", 0, "50", true, "75"},  // a currency without decimals
        {"5", 2, "", false, "0"},
        {"12.5", 2, "", false, "12."},
        {"", 2, "", false, "0"},
        {"12.5", 2, "10", true, "22.5"},
        {"12.50", 2, "10", true, "22.5"},
        {"0.5", 0, "", false, "0."},  // backspace checks nothing
    };
    for (const auto& c : cases) {
        // The rows have no names, so the trace is put together from the inputs.
        SCOPED_TRACE(std::string(c.amount) + " + '" + c.key + "' (" + std::to_string(c.decimals) + ")");
        EXPECT_EQ(numberPadAppend(c.amount, c.decimals, c.key, c.isAdd), c.expected);
    }
}

}  // namespace
}  // namespace pos_module::refund_pay_test
