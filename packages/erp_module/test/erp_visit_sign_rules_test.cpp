// The sign-in and sign-out rules of a visit: presence required (1), advised (0) or not judged (2),
// the limit in metres, the customer's and the salesman's coordinates and the measured distance.
#include "erp_module/src/visit/vo/visit_sign_rules.h"

#include "erp_module/src/visit/api/erp_visit_process_api.h"

#include "erp_module/generated/l10n/erp_texts.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <optional>
#include <string>

namespace erp_module::test {
namespace {

using Kind = VisitSignStepKind;

// Turns a step kind into a word so that a failed check prints "measure" or "refuse" instead of a
// raw enum value. Each kind has its own word, so comparing the words is as strict as comparing the
// kinds. The switch has no default, and a value outside the listed kinds falls through to "?".
const char* kindName(Kind kind) {
    switch (kind) {
        case Kind::proceed:
            return "proceed";
        case Kind::measure:
            return "measure";
        case Kind::confirmThenProceed:
            return "confirm";
        case Kind::anomalyThenNotes:
            return "anomaly";
        case Kind::confirmThenAddress:
            return "address";
        case Kind::refuse:
            return "refuse";
    }
    return "?";
}

}  // namespace

// Each row spoils at most one input and keeps the others usable, so the expected step can be
// traced to that input alone. One empty half of a coordinate pair is enough to count as no
// position.
TEST(VisitSignRules, TheSignInCheckTakesTheFirstRuleThatMatches) {
    const auto s = erp_module::ErpTexts::current();
    // The text defaults to {} in rows that expect no message; a null QString compares equal to an
    // empty one, so either passes.
    struct Case {
        const char* name;
        VisitSignRule rule;
        std::string customerLat, customerLng, lat, lng;
        Kind kind;
        QString text;
    };
    // A rule is written as {presence, limit}, with the limit as text. The same gap leads to
    // different steps: without customer coordinates, presence 1 goes to the address step while
    // presence 0 may continue after a confirmation. The limit "0.5" must still give measure, so it
    // has to be read as a fraction; cut to a whole number it would be 0 and be refused.
    const Case cases[] = {
        {"required, customer unplaced",
         {1, "500"},
         "",
         "36.78",
         "-1.28",
         "36.81",
         Kind::confirmThenAddress,
         s.the_current_store_location_information_is_empty_cannt_sign_in()},
        {"required, no own position",
         {1, "500"},
         "-1.29",
         "36.78",
         "",
         "",
         Kind::anomalyThenNotes,
         s.cant_get_your_location()},
        {"advised, customer unplaced",
         {0, "500"},
         "-1.29",
         "",
         "-1.28",
         "36.81",
         Kind::confirmThenProceed,
         s.the_current_store_location_information_is_empty()},
        {"advised, no own position",
         {0, "500"},
         "-1.29",
         "36.78",
         "-1.28",
         "",
         Kind::confirmThenProceed,
         s.cant_get_your_location()},
        {"limit positive", {1, "500"}, "-1.29", "36.78", "-1.28", "36.81", Kind::measure, {}},
        {"not judged, limit positive", {2, "0.5"}, "-1.29", "36.78", "-1.28", "36.81", Kind::measure, {}},
        {"limit missing", {1, ""}, "-1.29", "36.78", "-1.28", "36.81", Kind::refuse, s.cant_sign_in()},
        {"limit no number", {0, "far"}, "-1.29", "36.78", "-1.28", "36.81", Kind::refuse, s.cant_sign_in()},
        {"limit zero", {1, "0"}, "-1.29", "36.78", "-1.28", "36.81", Kind::refuse, s.cant_sign_in()},
        {"limit negative", {1, "-5"}, "-1.29", "36.78", "-1.28", "36.81", Kind::refuse, s.cant_sign_in()},
    };
    // The trace adds the row's name to a failure, and EXPECT lets the loop go on, so one run
    // reports every broken row.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto step = VisitUtils::checkBeforeSignIn(c.rule, c.customerLat, c.customerLng, c.lat, c.lng);
        EXPECT_STREQ(kindName(step.kind), kindName(c.kind));
        EXPECT_EQ(step.text, c.text);
    }
    // the missing position asks for notes, with the notes as the dialog's Confirm
    EXPECT_EQ(VisitUtils::checkBeforeSignIn({1, "500"}, "-1.29", "36.78", "", "").confirmTitle,
              s.additional_remarks());
}

TEST(VisitSignRules, TheMeasuredDistanceIsJudgedInMetresAgainstTheLimit) {
    const auto s = erp_module::ErpTexts::current();
    // Written out in full to pin the format: 500 metres become 0.5 km with one decimal, and two
    // spaces stand before the number. A whole kilometre keeps its decimal, as in 1.0.
    const QString warning = QStringLiteral("Distance to customer location exceeds  0.5 km");
    EXPECT_EQ(VisitUtils::distanceWarning("500"), warning);
    EXPECT_EQ(VisitUtils::distanceWarning("1000"),
              QStringLiteral("Distance to customer location exceeds  1.0 km"));
    struct Case {
        const char* name;
        VisitSignRule rule;
        std::optional<double> km;
        Kind signIn;
        Kind signOut;
    };
    // The limit is in metres and the distance in km, so "500" is compared as 0.5. Exactly 0.5
    // still passes and 0.6 is over. NaN needs a check of its own, since NaN > 0.5 is false and
    // would pass as near; minus infinity must likewise be caught before the rule for 0 or less.
    const Case cases[] = {
        {"required, under", {1, "500"}, 0.4, Kind::proceed, Kind::proceed},
        {"required, at", {1, "500"}, 0.5, Kind::proceed, Kind::proceed},
        {"required, over", {1, "500"}, 0.6, Kind::anomalyThenNotes, Kind::anomalyThenNotes},
        {"required, zero", {1, "500"}, 0.0, Kind::proceed, Kind::proceed},
        // 0 or less is being at the customer, whatever the rule
        {"required, negative", {1, "500"}, -3.0, Kind::proceed, Kind::proceed},
        {"advised, negative", {0, "500"}, -0.7, Kind::proceed, Kind::proceed},
        // no number or infinite measures nothing: presence required asks for notes
        {"required, NaN", {1, "500"}, std::nan(""), Kind::anomalyThenNotes, Kind::anomalyThenNotes},
        {"required, -inf", {1, "500"}, -HUGE_VAL, Kind::anomalyThenNotes, Kind::anomalyThenNotes},
        {"required, inf", {1, "500"}, HUGE_VAL, Kind::anomalyThenNotes, Kind::anomalyThenNotes},
        {"advised, NaN", {0, "500"}, std::nan(""), Kind::proceed, Kind::proceed},
        // an empty answer is no measurement: presence required asks for notes
        {"required, empty answer", {1, "500"}, std::nullopt, Kind::anomalyThenNotes, Kind::anomalyThenNotes},
        {"advised, over", {0, "500"}, 0.6, Kind::confirmThenProceed, Kind::proceed},
        {"advised, empty answer", {0, "500"}, std::nullopt, Kind::proceed, Kind::proceed},
        {"not judged, over", {2, "500"}, 9.0, Kind::proceed, Kind::proceed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both judges get the same rule and distance; only the sign-in one also takes an address.
        // They part on an advised visit over the limit: sign-in asks for confirmation, sign-out
        // proceeds.
        const auto in = VisitUtils::judgeSignInDistance(c.rule, c.km, "Kenyatta Avenue");
        const auto out = VisitUtils::judgeSignOutDistance(c.rule, c.km);
        EXPECT_STREQ(kindName(in.kind), kindName(c.signIn));
        EXPECT_STREQ(kindName(out.kind), kindName(c.signOut));
    }
    // Over the limit, the sign-in step also carries the address as its first line and asks for the
    // map, while the sign-out step leaves the first line empty. With presence 0 the text is the
    // not-arrived message instead of the distance warning.
    const auto over = VisitUtils::judgeSignInDistance({1, "500"}, 0.6, "Kenyatta Avenue");
    EXPECT_EQ(over.text, warning);
    EXPECT_EQ(over.firstLine, "Kenyatta Avenue");
    EXPECT_TRUE(over.showMap);
    EXPECT_TRUE(VisitUtils::judgeSignOutDistance({1, "500"}, 0.6).firstLine.isEmpty());
    EXPECT_EQ(VisitUtils::judgeSignInDistance({0, "500"}, 0.6, "").text, s.not_arrived_the_store());
}

TEST(VisitSignRules, TheServersDistanceIsReadAsAFiniteNumberAtLeastZeroOrNone) {
    struct Case {
        const char* answer;
        std::optional<double> km;
    };
    // Numbers and quoted numbers are both read, with spaces around them dropped. Negative values
    // come through unchanged and are left to the judges, which treat them as being at the
    // customer. 1e308 still fits a double, but 1e999 overflows and gives none.
    const Case cases[] = {
        {"0.25", 0.25},
        {"\" 1.5 \"", 1.5},
        {"0", 0.0},
        {"\"NaN\"", std::nullopt},
        {"\"nan\"", std::nullopt},
        {"\"-5\"", -5.0},
        {"-5", -5.0},
        {"\"-inf\"", std::nullopt},
        {"\"inf\"", std::nullopt},
        {"\"1e999\"", std::nullopt},
        {"1e308", 1e308},
        {"null", std::nullopt},
        {"\"\"", std::nullopt},
        {"[1]", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // The parser throws on invalid JSON, which has no literal for NaN or infinity, so those
        // rows are quoted strings. Comparing optionals keeps a distance of 0.0 apart from no
        // distance.
        EXPECT_EQ(readVisitDistance(nlohmann::ordered_json::parse(c.answer)), c.km);
    }
}

TEST(VisitSignRules, TheSignOutCheckNeverLeavesAPresenceRuleSilent) {
    const auto s = erp_module::ErpTexts::current();
    struct Case {
        const char* name;
        VisitSignRule rule;
        std::string lat, lng;
        Kind kind;
        QString text;
    };
    // The first row has neither limit nor position and still proceeds, so presence must be looked
    // at before both; otherwise it would end in refuse or anomaly. Presence 2 also proceeds here,
    // although at sign-in it is measured.
    const Case cases[] = {
        {"advised never asks", {0, ""}, "", "", Kind::proceed, {}},
        {"not judged", {2, "500"}, "-1.28", "36.81", Kind::proceed, {}},
        {"required, no position",
         {1, "500"},
         "",
         "36.81",
         Kind::anomalyThenNotes,
         s.cant_get_your_location()},
        {"required, limit positive", {1, "500"}, "-1.28", "36.81", Kind::measure, {}},
        {"required, limit missing", {1, ""}, "-1.28", "36.81", Kind::refuse, s.cant_sign_in()},
        {"required, limit zero", {1, "0"}, "-1.28", "36.81", Kind::refuse, s.cant_sign_in()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the salesman's position is passed in, so unlike the sign-in check this one cannot
        // report an unplaced customer.
        const auto step = VisitUtils::checkSignOutLocation(c.rule, c.lat, c.lng);
        EXPECT_STREQ(kindName(step.kind), kindName(c.kind));
        EXPECT_EQ(step.text, c.text);
    }
}

}  // namespace erp_module::test
