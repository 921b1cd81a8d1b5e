// The settlement's own rules as plain functions: number-pad keys, the proposed amount of a new
// payment line, earned points, the receipt sub-number, the onboarding step and payment validation.
#include "pos_module/src/helper/pos_storage_provider.h"
#include "pos_module/src/helper/utils/number_pad_append.h"
#include "pos_module/src/screen/settlement/settlement_pay_bloc.h"

#include "data_module/src/domain/aggregate/settlement_aggregate.h"

#include <gtest/gtest.h>

namespace pos_module {
namespace {

// The amount travels as text, so half-typed forms such as "0." and "12." survive between two keys.
// A refused key gives the text back unchanged, with no error. An empty key deletes the last
// character, and deleting the single digit of "7" gives "0", not an empty text.
TEST(SettlementNumberPadTest, KeysChangeTheAmountOnlyIntoAPlainDecimal) {
    struct Case {
        const char* amount;
        // Digits allowed after the point: with 2, "12.3" still takes a "4" but "12.34" takes no
        // more; with 0 the point itself is refused.
        int decimals;
        const char* key;
        // True makes the key a whole amount to sum, not characters to append: "12.5" with "50"
        // gives "62.5", while false with "12" and "3" gives "123".
        bool isAdd;
        const char* expected;
    };
    const Case cases[] = {
        {"0", 2, "5", false, "5"},                  // a digit replaces "0"
        {"0", 2, ".", false, "0."},                 // "." turns "0" into "0."
        {"12", 2, "3", false, "123"},               // appended
        {"12.3", 2, "4", false, "12.34"},           //
        {"12.34", 2, "5", false, "12.34"},          // a third decimal is refused
        {"12", 0, ".", false, "12"},                // no point without decimals
        {"0", 0, ".", false, "0"},                  //
        {"12", 0, "5", false, "125"},               //
        {"123456789", 2, "1", false, "123456789"},  // at most 9 integer digits
        {"12.", 2, ".", false, "12."},              // a second point is refused
        {"12.5", 2, "50", true, "62.5"},            // a quick amount is added
        {"0", 2, "100", true, "100"},               //
        {"7", 2, "", false, "0"},                   // deleting the last character leaves "0"
        {"12.34", 2, "", false, "12.3"},            //
        {"12.", 2, "", false, "12"},                //
        {"999999999", 2, "1", true, "999999999"},   // a sum of 10 digits is refused
    };
    for (const auto& c : cases) {
        // The rows share one EXPECT line, so the trace is what tells a failing row apart. The
        // first operand is wrapped in std::string because two C strings can't be joined with +.
        SCOPED_TRACE(std::string(c.amount) + " + '" + c.key + "' (" + std::to_string(c.decimals) + ")");
        EXPECT_EQ(numberPadAppend(c.amount, c.decimals, c.key, c.isAdd), c.expected);
    }
}

// Price and quantity stay text, as the number pad delivers them. The tax rate of "0" keeps the
// total at price times quantity, so "50" and "2" make exactly 100.
data_module::SkuItem settlementRulesLine(const char* price, const char* quantity) {
    data_module::SkuItem line;
    line.skuId = 1;
    line.name = "goods";
    line.originPrice = price;
    line.quantity = core_module::QuantityElement::from(quantity);
    line.saleTaxRate = "0";
    return line;
}

// In these tests type 1 marks an online method, while 0 and 2 are both treated as offline. The id
// tells two methods of the same type apart.
service_module::OpenStorePayment settlementRulesMethod(qint64 id, qint64 paymentType) {
    service_module::OpenStorePayment method;
    method.id = id;
    method.name = QStringLiteral("method %1").arg(id);
    method.paymentType = paymentType;
    return method;
}

// The proposal is the total minus the lines that will remain, and it stops at zero: 100 - 30
// leaves 70, and 100 - 120 gives "0", not "-20".
TEST(SettlementProposedAmountTest, WhatTheLinesLeaveOpenOrZero) {
    const auto cash = settlementRulesMethod(1, 0);
    const auto card = settlementRulesMethod(3, 2);
    const auto wallet = settlementRulesMethod(21, 1);
    // Same type as wallet but another id, which makes it a second online channel. Choosing it
    // replaces the wallet line, so of cash 30 and wallet 70 just the cash counts: 100 - 30 = 70.
    // With card chosen both lines stay, and 100 - 30 - 70 = 0.
    const auto terminal = settlementRulesMethod(41, 1);
    struct Case {
        const char* name;
        std::vector<std::pair<service_module::OpenStorePayment, const char*>> lines;
        service_module::OpenStorePayment chosen;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"no lines: the whole amount", {}, cash, "100"},
        {"a part paid", {{cash, "30"}}, card, "70"},
        {"lines cover the amount", {{cash, "100"}}, card, "0"},
        {"lines exceed the amount", {{cash, "120"}}, card, "0"},
        {"a second online channel: the replaced online line counts nothing",
         {{cash, "30"}, {wallet, "70"}},
         terminal,
         "70"},
        {"an offline method counts the online line", {{cash, "30"}, {wallet, "70"}}, card, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new aggregate for each row keeps the payment lines of one case out of the next. Its
        // single goods line is worth 50 x 2 = 100, the whole amount the expected values start
        // from.
        data_module::SettlementAggregate aggregate({settlementRulesLine("50", "2")});
        // The lines go through the aggregate's own setter in table order, so proposedAmount reads
        // payments as the aggregate holds them and not a hand-made list.
        for (const auto& [method, amount] : c.lines) aggregate.setPaymentAmount(method, amount);
        EXPECT_EQ(SettlementPayBloc::proposedAmount(aggregate, c.chosen), c.expected);
    }
}

// Points are the amount divided by the amount per point, rounded to the nearest whole: 125 / 10 =
// 12.5 gives 13, 4.99 / 10 = 0.499 gives 0 and 10 / 2.5 gives 4. An amount per point of 0 yields
// no points instead of a division by zero.
TEST(SettlementEarnedPointsTest, ThresholdSwitchAndAmountPerPoint) {
    struct Case {
        const char* name;
        // When false the threshold is ignored: 125 earns 13 points although the threshold says
        // 500. When true the amount must be at least the threshold, so 125 against 125 still
        // earns.
        bool thresholdOn;
        double threshold;
        double amountPerPoint;
        const char* amount;
        int64_t expected;
    };
    const Case cases[] = {
        {"threshold off, nothing to pay", false, 50, 10, "0", 0},
        {"threshold off", false, 500, 10, "125", 13},  // 12.5 rounds away from zero
        {"threshold on, below it", true, 500, 10, "125", 0},
        {"threshold on, reached", true, 125, 10, "125", 13},
        {"an earn rule of 0 per point", false, 0, 0, "125", 0},
        {"a fraction of a point", false, 0, 10, "4.99", 0},
        {"a decimal amount per point", false, 0, 2.5, "10", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PointsRemoteConfig config;
        config.pointsThresholdEnabled = c.thresholdOn;
        config.pointsThreshold = c.threshold;
        config.amountPerPoint = c.amountPerPoint;
        EXPECT_EQ(SettlementPayBloc::earnedPoints(config, c.amount), c.expected);
    }
}

// A code of up to three characters is used whole, and a longer one loses its front: "S-90217"
// becomes "217". An empty code also drops the dash, leaving the order number alone.
TEST(SettlementSubNumberTest, TheStoreCodeIsCutToItsLastThreeCharacters) {
    EXPECT_EQ(PosStorageProvider::subNumber("W2", "2024030500001"), "W2-2024030500001");
    EXPECT_EQ(PosStorageProvider::subNumber("ABC", "2024030500001"), "ABC-2024030500001");
    EXPECT_EQ(PosStorageProvider::subNumber("S-90217", "2024030500001"), "217-2024030500001");
    EXPECT_EQ(PosStorageProvider::subNumber("", "2024030500001"), "2024030500001");
}

// Builds a progress tree from the two list sizes and the status of the second step. Ids count up
// from 700 for sub-processes and 900 for scenes, so an id in the result shows which index was
// picked: 701 and 901 are both index 1.
data_module::OnboardingProgressEntity settlementRulesFlow(const char* processStatus, size_t subProcesses,
                                                          size_t scenes, const char* secondStatus) {
    data_module::OnboardingProgressAllProcesses flow;
    flow.processStatus = processStatus;
    std::vector<data_module::OnboardingProgressAllProcessesSubProcesses> steps;
    for (size_t i = 0; i < subProcesses; ++i) {
        data_module::OnboardingProgressAllProcessesSubProcesses step;
        step.subProcessId = 700 + static_cast<int64_t>(i);
        // Only index 1 varies; the steps around it are completed, so the second status alone
        // decides whether the step counts as open.
        step.subProcessStatus = i == 1 ? secondStatus : "COMPLETED";
        steps.push_back(step);
    }
    std::vector<data_module::OnboardingProgressAllProcessesSubProcessesScenes> sceneList;
    for (size_t i = 0; i < scenes; ++i) {
        data_module::OnboardingProgressAllProcessesSubProcessesScenes scene;
        scene.sceneId = 900 + static_cast<int64_t>(i);
        sceneList.push_back(scene);
    }
    flow.subProcesses = steps;
    flow.subScenes = sceneList;
    // This process stands first and is also in progress, but has no steps or scenes. A lookup that
    // settled for the first running process would find nothing to report, so the flow behind it
    // has to be the one examined.
    data_module::OnboardingProgressAllProcesses download;
    download.processStatus = "IN_PROGRESS";
    data_module::OnboardingProgressEntity progress;
    progress.allProcesses.set({download, flow});
    return progress;
}

// The step is reported when the flow is in progress, its second step isn't completed, and it has
// more than two sub-processes and more than two scenes. Each row that expects nothing breaks a
// single one of these conditions, so a failure points at the condition that was lost.
TEST(SettlementOnboardingStepTest, OnlyARunningFlowAtItsSecondStepReportsIt) {
    struct Case {
        const char* name;
        const char* processStatus;
        size_t subProcesses;
        size_t scenes;
        const char* secondStatus;
        bool fires;
    };
    const Case cases[] = {
        {"running, step not started", "IN_PROGRESS", 3, 3, "NOT_STARTED", true},
        {"running, step in progress", "IN_PROGRESS", 4, 5, "IN_PROGRESS", true},
        {"step done", "IN_PROGRESS", 3, 3, "COMPLETED", false},
        {"flow done", "COMPLETED", 3, 3, "NOT_STARTED", false},
        {"two sub-processes", "IN_PROGRESS", 2, 3, "NOT_STARTED", false},
        {"two scenes", "IN_PROGRESS", 3, 2, "NOT_STARTED", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto step = SettlementPayBloc::selectPayMethodStep(
            settlementRulesFlow(c.processStatus, c.subProcesses, c.scenes, c.secondStatus));
        EXPECT_EQ(step.has_value(), c.fires);
        if (step) {
            // The numeric ids of the tree come out as text, taken from index 1 of both lists. The
            // check sits behind the has_value test because reading an empty optional is undefined.
            EXPECT_EQ(*step,
                      (UpdateOnboardingEvent{
                          .step = OnboardingStep::selectPayMethod, .sceneId = "901", .subProcessId = "701"}));
        }
    }
    // An entity whose process tree was never set gives an empty optional, so callers need no check
    // of their own beforehand.
    EXPECT_FALSE(SettlementPayBloc::selectPayMethodStep(data_module::OnboardingProgressEntity{}))
        << "no tree";
}

// Only paid with something still open is refused. Exact payment and overpayment with change pass
// in both modes, and partiallyPaid also accepts an open remainder.
TEST(SettlementPaymentValidationTest, PaidNeedsTheWholeAmount) {
    EXPECT_EQ(
        retailPaymentValidation(data_module::RetailPaymentMode::paid, data_module::PaymentRemaining{"5"}),
        RetailPaymentValidation::fullPaymentRequired);
    // Both values are wrapped in PaymentResult because a braced list in a range-for needs one
    // common element type.
    for (const data_module::PaymentResult& result :
         {data_module::PaymentResult(data_module::PaymentEqual{}),
          data_module::PaymentResult(data_module::PaymentChange{"5"})}) {
        EXPECT_EQ(retailPaymentValidation(data_module::RetailPaymentMode::paid, result),
                  RetailPaymentValidation::valid);
        EXPECT_EQ(retailPaymentValidation(data_module::RetailPaymentMode::partiallyPaid, result),
                  RetailPaymentValidation::valid);
    }
    EXPECT_EQ(retailPaymentValidation(data_module::RetailPaymentMode::partiallyPaid,
                                      data_module::PaymentRemaining{"5"}),
              RetailPaymentValidation::valid);
}

// The start, one nested value and the end of the text are pinned, so a field added after
// selectedCoupon or before supportPayments breaks the test, while fields between are matched
// loosely.
TEST(SettlementPayStateTest, TheTextFormNamesEveryFieldInOrder) {
    SettlementPayState state;
    state.paymentResult = data_module::PaymentRemaining{"12.50"};
    const QString text = state.toString();
    EXPECT_TRUE(
        text.startsWith(QStringLiteral("SettlementPayState(supportPayments: [], payments: [], "
                                       "totalPayAmount: 0, totalAmount: 0, actualAmount: 0")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("paymentResult: PaymentRemaining(12.50)")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("selectedCoupon: null)")));
    SettlementPayState other = state;
    EXPECT_EQ(other, state);
    // A difference in this one list must make the states unequal, otherwise a change of the
    // available coupons would look like no change. It also shows that the copy doesn't share its
    // list with the original.
    other.availableCoupons.push_back(data_module::OrderCoupon{});
    EXPECT_NE(other, state);
}

}  // namespace
}  // namespace pos_module
