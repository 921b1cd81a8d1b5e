// Password recovery against tools/devserver, one group per step: a recording navigation stands in
// for the captcha dialog and the pushed pages, a clock moved by hand drives the countdown.
#include "user_module/src/application/forgot_password/forgot_password_bloc.h"

#include "tools/devserver/dev_server.h"
#include "user_module/src/domain/password/md5_hex.h"
#include "user_module/test/devserver_screen_fixture.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace user_module {
namespace {

using testing::ManualTickerClock;
using testing::screenSettle;
using testing::screenToastText;

// Starts the bloc directly on one recovery step, feeds it the events of that page, then checks its
// state, the requests the server recorded and the route pushed next. That route carries the next
// step with the id and code gained so far, which is why each group can begin without running the
// earlier ones. The bloc and the test share the navigation and the clock, so a test can script
// answers and run a minute's countdown at once. Events with a completer are awaited through to
// their settled requests before the checks.
constexpr const char* kRecoveryEmailFormatText = "Please enter the correct email format";
constexpr const char* kRecoverySixDigitsText = "Enter 6-digit code";
constexpr const char* kRecoveryNotSameText = "The password entered twice is inconsistent";

// Answers the captcha dialog with a set id (none: cancelled) and keeps every pushed route.
class RecordingForgotPasswordNavigation : public ForgotPasswordNavigation {
public:
    std::optional<int64_t> captchaAnswer;
    std::vector<QString> captchaEmails;
    std::vector<core_module::PageRouteInfo> pushed;

    // The address is taken by value because a coroutine's reference parameter could dangle after a
    // suspension.
    QCoro::Task<std::optional<int64_t>> showCaptcha(QString email) override {
        captchaEmails.push_back(email);
        co_return captchaAnswer;
    }
    void push(core_module::PageRouteInfo route) override { pushed.push_back(std::move(route)); }

    // Gives null when the route carries other arguments, and at() throws when fewer routes were
    // pushed. The pointer leads into the recorded route's arguments, so it has to be used before
    // pushed is cleared.
    const ForgotPasswordStep* pushedStep(std::size_t index) const {
        const auto* args = dynamic_cast<const ForgotPasswordRouteArgs*>(pushed.at(index).args().get());
        return args ? &args->step : nullptr;
    }
};

class ForgotPasswordBlocTest : public testing::DevServerFixture {
protected:
    // logText() reads the recording logger, which the base creates only when logging is asked for;
    // without it that pointer is null.
    ForgotPasswordBlocTest() : DevServerFixture(/*logRequests=*/true) {}

    // The listener writes to states through this fixture, so it is cancelled first. The bloc then
    // goes before the base removes the ApiService and stops the server. A test may already have
    // closed or destroyed the bloc, hence both checks.
    void TearDown() override {
        subscription.cancel();
        if (bloc && !bloc->isClosed()) bloc->close();
        bloc.reset();
        DevServerFixture::TearDown();
    }

    void startBloc(ForgotPasswordStep step) {
        bloc = std::make_unique<ForgotPasswordBloc>(std::move(step), navigation, TickerUtil(clock));
        subscription = bloc->stream().listen([this](const ForgotPasswordState& s) { states.push_back(s); });
        // A failed ASSERT here leaves this helper and not the calling test, which then goes on
        // with the bloc as it is.
        ASSERT_TRUE(waitInNestedLoop(
            [this] { return !std::holds_alternative<ForgotPasswordInitialState>(bloc->state()); }));
        settleRequests();  // the password step's policy has arrived
    }
    // A state of another kind throws, which GoogleTest reports as a failure, instead of giving a
    // null to dereference. The reference leads into the bloc's present state, so fetch it again
    // after each event.
    template <class S>
    const S& current() const {
        const auto* s = std::get_if<S>(&bloc->state());
        if (!s) throw std::logic_error("unexpected state kind");
        return *s;
    }
    // Adds an event that carries the completer and waits until the handler completed it.
    template <class E>
    void addAndComplete(E event) {
        // Copied before the event is moved away. The wait relies on copies of a completer sharing
        // one completion.
        auto completer = event.completer;
        bloc->add(std::move(event));
        ASSERT_TRUE(waitInNestedLoop([&] { return completer.isCompleted(); }));
        // A completed handler may still have states queued for the listeners, so the queue is
        // drained as well.
        settleRequests();
    }

    std::shared_ptr<RecordingForgotPasswordNavigation> navigation =
        std::make_shared<RecordingForgotPasswordNavigation>();
    std::shared_ptr<ManualTickerClock> clock = std::make_shared<ManualTickerClock>();
    std::unique_ptr<ForgotPasswordBloc> bloc;
    core_module::StreamSubscription subscription;
    // States received by the listener in order; the reset test compares the count to show that
    // nothing was emitted.
    std::vector<ForgotPasswordState> states;
};

TEST(ForgotPasswordEmailTest, TheWholeTextMustBeAnAddressInAnyLetterCase) {
    struct Case {
        const char* text;
        bool valid;
    };
    // Blanks and a newline around the address are not forgiven. The newline has its own case
    // because a pattern ending in $ also matches before a final newline in Qt's regular
    // expressions. The last label needs two letters: "x.io" passes, "shop.e" does not.
    const Case cases[] = {
        {"ana@shop.example", true},    {"ANA.Lee+pos@Shop-1.EXAMPLE", true},
        {"a_b%c@x.io", true},          {"", false},
        {" ana@shop.example", false},  {"ana@shop.example ", false},
        {"ana@shop.example\n", false}, {"ana@shop", false},
        {"ana@shop.e", false},         {"ana shop@x.example", false},
        {"@shop.example", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(isRecoveryEmail(QString::fromUtf8(c.text)), c.valid);
    }
}

TEST(ForgotPasswordTickerTest, CountsFrom59EverySecondPastZeroUntilCancelled) {
    auto clock = std::make_shared<ManualTickerClock>();
    std::vector<int64_t> values;
    auto subscription = TickerUtil(clock).tick([&](int64_t v) { values.push_back(v); });
    EXPECT_TRUE(values.empty());  // nothing before the first second
    clock->advance(1);
    EXPECT_EQ(values, std::vector<int64_t>{59});
    // One tick and sixty more make 61 values, from 59 down to 59 - 60 = -1. The ticker does not
    // stop at zero by itself; its listener has to cancel it.
    clock->advance(60);
    EXPECT_EQ(values.size(), 61u);
    EXPECT_EQ(values.back(), -1);
    subscription.cancel();
    // Cancelling twice has to be harmless.
    subscription.cancel();
    clock->advance(2);
    EXPECT_EQ(values.size(), 61u);
    EXPECT_EQ(clock->running(), 0u);
}

TEST(ForgotPasswordRouteTest, TheLogTextNamesTheStepOnly) {
    const auto route = forgotPasswordRoute(ForgotPasswordPasswordStep{"ana@shop.example", 91001, "483920"});
    EXPECT_EQ(route.routeName(), "ForgotPasswordRoute");
    const QString text = route.args()->toString();
    // The full text is compared, so the address, id and code are all shown to be absent from the
    // arguments. The two checks below cover the text of the route around them.
    EXPECT_EQ(text, "ForgotPasswordRouteArgs{key: null, step: ForgotPasswordPasswordStep}");
    EXPECT_FALSE(route.toString().contains("483920"));
    EXPECT_FALSE(route.toString().contains("91001"));
}

TEST_F(ForgotPasswordBlocTest, TheEmailStepChecksTheAddressAndOpensTheCodeStepOnlyWithAnId) {
    startBloc(ForgotPasswordEmailStep{"ana@shop.example"});
    EXPECT_EQ(current<ForgotPasswordInputEmail>().errorMsg, "");

    // The state is read right after add, with no wait, so this handler has to finish inside add.
    bloc->add(ForgotPasswordEmailDidChanged{"ana@"});
    EXPECT_EQ(current<ForgotPasswordInputEmail>().errorMsg, kRecoveryEmailFormatText);
    bloc->add(ForgotPasswordEmailDidChanged{"ana@shop.example"});
    EXPECT_EQ(current<ForgotPasswordInputEmail>().errorMsg, "");
    bloc->add(ForgotPasswordEmailDidChanged{""});
    EXPECT_EQ(current<ForgotPasswordInputEmail>().errorMsg, kRecoveryEmailFormatText);

    struct Case {
        const char* name;
        const char* email;
        std::optional<int64_t> captchaAnswer;
        bool dialogShown;
        bool pushed;
        const char* message;
    };
    // The malformed case has an id ready in the dialog: if the address check let it through, the
    // dialog would be counted and a route pushed.
    const Case cases[] = {
        {"a malformed address", "ana@shop", 5, false, false, kRecoveryEmailFormatText},
        {"the dialog cancelled", "ana@shop.example", std::nullopt, true, false, ""},
        {"an id from the dialog", "ana@shop.example", 91001, true, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts a valid address and an empty message into the state first. A message seen
        // afterwards belongs to this case, and the address checked is the one in the send event.
        bloc->add(ForgotPasswordEmailDidChanged{"ana@shop.example"});
        navigation->captchaAnswer = c.captchaAnswer;
        navigation->captchaEmails.clear();
        navigation->pushed.clear();
        addAndComplete(ForgotPasswordSendVerificationCode{c.email, {}});
        EXPECT_EQ(navigation->captchaEmails.size(), c.dialogShown ? 1u : 0u);
        EXPECT_EQ(current<ForgotPasswordInputEmail>().errorMsg, c.message);
        ASSERT_EQ(navigation->pushed.size(), c.pushed ? 1u : 0u);
        if (c.pushed) {
            EXPECT_EQ(navigation->pushed[0].routeName(), "ForgotPasswordRoute");
            const auto* step = std::get_if<ForgotPasswordCodeStep>(navigation->pushedStep(0));
            ASSERT_NE(step, nullptr);
            EXPECT_EQ(step->email, "ana@shop.example");
            EXPECT_EQ(step->id, 91001);
        }
    }
}

TEST_F(ForgotPasswordBlocTest, TheCodeStepCountsDownAndOffersTheResendWhenTheCountRunsOut) {
    startBloc(ForgotPasswordCodeStep{"ana@shop.example", 91001});
    // isProcessing stays true while the count runs and the resend is not yet offered. The count
    // starts at 60 and the first tick brings 59, so 1 + 58 + 1 ticks reach 0.
    EXPECT_EQ(current<ForgotPasswordInputCode>().seconds, 60);
    EXPECT_TRUE(current<ForgotPasswordInputCode>().isProcessing);
    clock->advance(1);
    EXPECT_EQ(current<ForgotPasswordInputCode>().seconds, 59);
    clock->advance(58);
    EXPECT_EQ(current<ForgotPasswordInputCode>().seconds, 1);
    EXPECT_TRUE(current<ForgotPasswordInputCode>().isProcessing);
    clock->advance(1);
    EXPECT_EQ(current<ForgotPasswordInputCode>().seconds, 0);
    EXPECT_FALSE(current<ForgotPasswordInputCode>().isProcessing);
    // The bloc cancels the ticker at 0, which would otherwise go on to -1.
    EXPECT_EQ(clock->running(), 0u);
}

TEST_F(ForgotPasswordBlocTest, AResendIsIgnoredInFlightAndRestartsTheCountOnlyWhenAccepted) {
    startBloc(ForgotPasswordCodeStep{"ana@shop.example", 91001});
    // Runs the count down to 0, since a resend is offered from there.
    clock->advance(60);
    ASSERT_FALSE(current<ForgotPasswordInputCode>().isProcessing);

    devserver::Fault held;
    held.path = "/api/user/userOPT/resetCode";
    // The first resend stays unanswered. With times at 1 the hold does not apply to a second one,
    // which would be recorded and answered as usual.
    held.hold = true;
    held.times = 1;
    server.addFault(held);
    bloc->add(ForgotPasswordReSendCode{});
    // Waits until the server has the request, so the two events below surely arrive while it is in
    // flight.
    ASSERT_TRUE(waitInNestedLoop([&] { return requestsTo("/api/user/userOPT/resetCode").size() == 1; }));
    bloc->add(ForgotPasswordReSendCode{});
    bloc->add(ForgotPasswordReSendCode{});
    screenSettle();
    EXPECT_FALSE(current<ForgotPasswordInputCode>().isProcessing);  // not before the server accepted
    server.releaseHeld();
    ASSERT_TRUE(waitInNestedLoop([&] { return current<ForgotPasswordInputCode>().isProcessing; }));
    settleRequests();  // a second resend would have been sent by now
    EXPECT_EQ(current<ForgotPasswordInputCode>().seconds, 60);
    EXPECT_EQ(requestsTo("/api/user/userOPT/resetCode").size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(requestsTo("/api/user/userOPT/resetCode")[0].body)["id"], 91001);
    // Exactly one ticker: a second one left running would count two down per second.
    EXPECT_EQ(clock->running(), 1u);

    // a refused resend leaves the countdown stopped and says why
    clock->advance(60);
    addBodyFault("/api/user/userOPT/resetCode", R"({"code":"0","message":"Too many mails"})");
    bloc->add(ForgotPasswordReSendCode{});
    // The base set-up removes a toast left by an earlier test, so this text comes from the refused
    // resend.
    ASSERT_TRUE(waitInNestedLoop([] { return screenToastText() == "Too many mails"; }));
    settleRequests();
    EXPECT_FALSE(current<ForgotPasswordInputCode>().isProcessing);
    EXPECT_EQ(clock->running(), 0u);
}

TEST_F(ForgotPasswordBlocTest, TheCodeIsCheckedOnlyWhenSixLongAndSuccessOpensThePasswordStep) {
    startBloc(ForgotPasswordCodeStep{"ana@shop.example", 91001});
    struct Case {
        const char* name;
        const char* code;
        std::optional<std::string> answer;  // none: the seed's acceptance
        bool sent;
        const char* message;
        bool pushed;
    };
    const Case cases[] = {
        {"five digits", "48392", std::nullopt, false, kRecoverySixDigitsText, false},
        {"empty", "", std::nullopt, false, kRecoverySixDigitsText, false},
        {"refused", "111111", R"({"code":"0","message":"Wrong code"})", true, "Wrong code", false},
        {"accepted", "483920", std::nullopt, true, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A body fault lasts until cleared, so the refusal would also answer the accepted case.
        // Clearing the requests makes the counts below those of one case.
        server.clearFaults();
        server.clearRequests();
        navigation->pushed.clear();
        if (c.answer) addBodyFault("/api/user/userOPT/checkCode", *c.answer);
        addAndComplete(ForgotPasswordVerifyCode{c.code, {}});
        const auto sent = requestsTo("/api/user/userOPT/checkCode");
        ASSERT_EQ(sent.size(), c.sent ? 1u : 0u);
        if (c.sent) {
            const auto body = nlohmann::json::parse(sent[0].body);
            EXPECT_EQ(body["id"], 91001);
            EXPECT_EQ(body["code"], c.code);
        }
        // The accepted case follows the refused one and expects an empty message, so success also
        // has to remove "Wrong code".
        EXPECT_EQ(current<ForgotPasswordInputCode>().errorMsg, c.message);
        ASSERT_EQ(navigation->pushed.size(), c.pushed ? 1u : 0u);
        if (c.pushed) {
            const auto* step = std::get_if<ForgotPasswordPasswordStep>(navigation->pushedStep(0));
            ASSERT_NE(step, nullptr);
            EXPECT_EQ(step->id, 91001);
            EXPECT_EQ(step->code, "483920");
        }
    }
    // The recorder is not emptied between cases, so this covers the whole test, including the
    // accepted request that did carry the code.
    EXPECT_EQ(logText().find("483920"), std::string::npos) << logText();
}

TEST_F(ForgotPasswordBlocTest, ClosingTheBlocStopsTheCountdown) {
    startBloc(ForgotPasswordCodeStep{"ana@shop.example", 91001});
    ASSERT_EQ(clock->running(), 1u);
    // Closing has to cancel the ticker itself, as the bloc object still exists at this point.
    bloc->close();
    EXPECT_EQ(clock->running(), 0u);
    clock->advance(3);  // nothing left to wake
}

TEST_F(ForgotPasswordBlocTest, ThePasswordMessagesFollowEveryKeystroke) {
    startBloc(ForgotPasswordPasswordStep{"ana@shop.example", 91001, "483920"});
    EXPECT_TRUE(current<ForgotPasswordInputPassword>().obscureText1);
    EXPECT_TRUE(current<ForgotPasswordInputPassword>().obscureText2);
    struct Case {
        const char* name;
        const char* password;
        const char* confirm;
        // Tells only whether a message is shown; its wording is left to the password rules.
        bool passwordMessage;
        const char* confirmMessage;
    };
    // An empty confirmation gives no mismatch message, so the user is not warned before typing
    // there. A partial one such as "Kq7" already does. The last case uses the step's own address
    // as the password.
    const Case cases[] = {
        {"first letter", "K", "", true, ""},
        {"a sound password, no confirmation", "Kq7#vLm2pX", "", false, ""},
        {"a differing confirmation", "Kq7#vLm2pX", "Kq7", false, kRecoveryNotSameText},
        {"the same confirmation", "Kq7#vLm2pX", "Kq7#vLm2pX", false, ""},
        {"the e-mail as password", "ana@shop.example", "", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bloc->add(ForgotPasswordPasswordDidChanged{c.password, c.confirm});
        const auto& s = current<ForgotPasswordInputPassword>();
        EXPECT_EQ(!s.passwordErrorMsg.isEmpty(), c.passwordMessage) << s.passwordErrorMsg.toStdString();
        EXPECT_EQ(s.confirmPasswordErrorMsg, c.confirmMessage);
    }
    // An empty optional leaves that field as it is, so the second password stays hidden.
    bloc->add(ForgotPasswordObscureText{false, std::nullopt});
    EXPECT_FALSE(current<ForgotPasswordInputPassword>().obscureText1);
    EXPECT_TRUE(current<ForgotPasswordInputPassword>().obscureText2);
}

TEST_F(ForgotPasswordBlocTest, TheResetSendsTrimmedHashesOnlyForAValidPairAndHidesThemFromTheLog) {
    // without the strength check blanks around a password pass, and must not reach its hash
    addBodyFault("/api/user/user/passwordStrengthEnabled",
                 R"({"code":"1","message":"success","info":false})");
    // startBloc returns once the policy answer has been handled, so clearing this fault in the
    // loop does not bring the strength check back.
    startBloc(ForgotPasswordPasswordStep{"ana@shop.example", 91001, "483920"});
    struct Case {
        const char* name;
        const char* password;
        const char* confirm;
        std::optional<std::string> answer;
        bool sent;
        const char* message;
        bool pushed;
    };
    // The order matters: the accepted case expects the "Link expired" left by the refused one. The
    // first three cases come before it and expect no message and no request.
    const Case cases[] = {
        {"empty", "", "", std::nullopt, false, "", false},
        {"blanks only", "   ", "   ", std::nullopt, false, "", false},
        {"differing", "Kq7#vLm2pX", "Kq7#vLm2pY", std::nullopt, false, "", false},
        {"refused", "Kq7#vLm2pX", "Kq7#vLm2pX", R"({"code":"0","message":"Link expired"})", true,
         "Link expired", false},
        // success opens the next page and leaves this one as it was
        {"accepted with blanks around", " Kq7#vLm2pX ", " Kq7#vLm2pX ", std::nullopt, true, "Link expired",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearFaults();
        server.clearRequests();
        navigation->pushed.clear();
        if (c.answer) addBodyFault("/api/user/userOPT/resetPassword", *c.answer);
        // Comparing the count shows that an invalid pair emits nothing, which the unchanged
        // message alone would not prove.
        const auto before = states.size();
        addAndComplete(ForgotPasswordResetPassword{c.password, c.confirm, {}});
        const auto sent = requestsTo("/api/user/userOPT/resetPassword");
        ASSERT_EQ(sent.size(), c.sent ? 1u : 0u);
        if (!c.sent) {
            EXPECT_EQ(states.size(), before);  // nothing emitted
        }
        if (c.sent) {
            const auto body = nlohmann::json::parse(sent[0].body);
            // " Kq7#vLm2pX " has to hash like "Kq7#vLm2pX", so blanks typed by mistake do not
            // become part of the password. Both fields are equal in a sent pair, so one hash
            // serves for both.
            const std::string hash = md5Hex(QString::fromUtf8(c.password).trimmed()).toStdString();
            EXPECT_EQ(body["id"], 91001);
            EXPECT_EQ(body["code"], "483920");
            EXPECT_EQ(body["newPassword"], hash);
            EXPECT_EQ(body["confirmPassword"], hash);
            // The hash is kept out of the log like the code, since it is what the server receives
            // as the password.
            EXPECT_EQ(logText().find(hash), std::string::npos);
            EXPECT_EQ(logText().find("483920"), std::string::npos);
        }
        EXPECT_EQ(current<ForgotPasswordInputPassword>().errorMsg, c.message);
        ASSERT_EQ(navigation->pushed.size(), c.pushed ? 1u : 0u);
        if (c.pushed) {
            EXPECT_TRUE(std::holds_alternative<ForgotPasswordCompletedStep>(*navigation->pushedStep(0)));
        }
    }
}

TEST_F(ForgotPasswordBlocTest, APasswordPageClosedBeforeThePolicyArrivesIsLeftAlone) {
    devserver::Fault held;
    held.path = "/api/user/user/passwordStrengthEnabled";
    held.hold = true;
    server.addFault(held);
    // This returns although the policy is still held: settleRequests counts a held request as
    // settled, here 0 answered + 1 held = 1 sent.
    startBloc(ForgotPasswordPasswordStep{"ana@shop.example", 91001, "483920"});
    subscription.cancel();
    bloc->close();
    // Destroys the bloc while its request is still open; TearDown then finds a null pointer and
    // skips it.
    bloc.reset();
    server.releaseHeld();
    settleRequests();  // the late answer must not reach the destroyed validator
    // No bloc is left to inspect, so getting here without a crash is the result.
    SUCCEED();
}

TEST_F(ForgotPasswordBlocTest, TheCompletedStepShowsSuccess) {
    startBloc(ForgotPasswordCompletedStep{"ana@shop.example"});
    // startBloc has already waited past the initial state, so no event is needed to reach success
    // from this step.
    EXPECT_TRUE(std::holds_alternative<ForgotPasswordSuccessful>(bloc->state()));
}

}  // namespace
}  // namespace user_module
