// The password change against tools/devserver: the server's password policy, validation on every
// keystroke before and after the policy arrives, the submission's guards, refusal and success, the
// body of three hashes and a request log without them.
#include "user_module/src/application/modify_password/modify_password_bloc.h"

#include "core_base/src/di/di.h"
#include "service_module/src/user/user_open_service.h"
#include "tests/support/await_task.h"
#include "tools/devserver/dev_server.h"
#include "user_module/generated/l10n/user_texts.h"
#include "user_module/src/domain/password/md5_hex.h"
#include "user_module/src/domain/password/password_strength_validator.h"
#include "user_module/test/devserver_screen_fixture.h"
#include "zq_logger_kit/src/recording_logger.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace user_module {
namespace {

using core_module::DI;
using testing::screenToastText;

// Faults and requestsTo match these paths with their /api prefix. The success test searches the
// log for the shorter /user/user/updatePassword, which is part of both forms.
constexpr const char* kPolicyPath = "/api/user/user/passwordStrengthEnabled";
constexpr const char* kUpdatePath = "/api/user/user/updatePassword";
constexpr const char* kSameAsOldText = "The new password must be different from the current password.";
constexpr const char* kNotSameText = "The password entered twice is inconsistent";
constexpr const char* kWeakText =
    "Password too weak. Avoid common passwords and personal information such as username, email, or phone "
    "number, and avoid repeated or sequential characters.";

// Holds one bloc at most and collects its emitted states in `states`. The helpers notice progress
// by the number of states or by the toast on screen, so a test clears what is left of an earlier
// step before it counts or waits again.
class ModifyPasswordTest : public testing::DevServerFixture {
protected:
    // The success test searches the recorded log for the update request, so requests have to be
    // logged.
    ModifyPasswordTest() : DevServerFixture(/*logRequests=*/true) {}

    void SetUp() override {
        // A failed ASSERT in the base SetUp returns from that function alone; the macro makes this
        // one return too, before the service is registered.
        ASSERT_NO_FATAL_FAILURE(DevServerFixture::SetUp());
        DI::registerSingleton<service_module::UserOpenService>(users);
    }
    void TearDown() override {
        // The listener writes into `states`, so it is detached before the bloc closes. The bloc
        // goes while the user service is still registered, and the base, which SetUp started
        // first, comes last. The policy test creates no bloc, hence the null check.
        subscription.cancel();
        if (bloc) bloc->close();
        bloc.reset();
        DI::unregister<service_module::UserOpenService>();
        DevServerFixture::TearDown();
    }

    // A bloc whose policy request has been answered; its states are collected from then on.
    void startBloc() {
        // No event is added to ask for the policy. The first state is taken as the sign of its
        // answer and then dropped, so that a test counts from zero.
        bloc = std::make_unique<ModifyPasswordBloc>();
        subscription = bloc->stream().listen([this](const ModifyPasswordState& s) { states.push_back(s); });
        ASSERT_TRUE(waitInNestedLoop([this] { return !states.empty(); }));
        states.clear();
    }
    // Waits for one more state rather than for certain contents, because typing the same texts
    // again must emit a state as well. If none comes, the wait gives up after its default 10
    // seconds.
    void type(QString password, QString newPassword, QString confirmPassword) {
        const std::size_t before = states.size();
        bloc->add(ModifyPasswordInputChangedEvent{std::move(password), std::move(newPassword),
                                                  std::move(confirmPassword)});
        ASSERT_TRUE(waitInNestedLoop([&] { return states.size() > before; }));
    }
    // Needs a screen without a toast: one left by an earlier submission would satisfy the first
    // half of the condition at once, before this submission has been handled.
    void submitAndSettle() {
        bloc->add(ModifyPasswordSubmitEvent{});
        // a request ends with loading false; a guard answers with its toast alone
        ASSERT_TRUE(waitInNestedLoop(
            [this] { return !screenToastText().isEmpty() && (states.empty() || !states.back().loading); }));
        settleRequests();  // a state or a request the guard held back would be here by now
    }

    std::shared_ptr<testing::LogoutCountingUsers> users = std::make_shared<testing::LogoutCountingUsers>();
    std::unique_ptr<ModifyPasswordBloc> bloc;
    core_module::StreamSubscription subscription;
    std::vector<ModifyPasswordState> states;
};

TEST_F(ModifyPasswordTest, ThePolicyFollowsTheServerAndAnythingElseLeavesTheCheckOff) {
    struct Case {
        const char* name;
        std::optional<std::string> body;  // none: the seed answer (true)
        int status;
        bool enabled;
    };
    const Case cases[] = {
        {"true", std::nullopt, 0, true},
        {"false", R"({"code":"1","message":"success","info":false})", 0, false},
        {"no info", R"({"code":"1","message":"success"})", 0, false},
        {"info not a Boolean", R"({"code":"1","message":"success","info":"yes"})", 0, false},
        {"a refusal", R"({"code":"0","message":"no"})", 0, false},
        {"a failed request", std::nullopt, 500, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearFaults();
        // The case "true" has neither a body nor a status, so no fault is added and the seed
        // answer comes through.
        if (c.body || c.status) {
            devserver::Fault fault;
            fault.path = kPolicyPath;
            fault.body = c.body;
            fault.status = c.status;
            server.addFault(fault);
        }
        // Starts from the opposite of the expected value, so a policy that loading leaves
        // untouched fails the case. With status 500 the check starts on and must end off: a failed
        // request resets it instead of keeping the former value.
        PasswordStrengthValidator validator({.strengthCheckEnabled = !c.enabled});
        pavu_test::await(validator.loadPasswordPolicy());
        EXPECT_EQ(validator.policy().strengthCheckEnabled, c.enabled);
    }
}

TEST_F(ModifyPasswordTest, EveryKeystrokeValidatesTheThreeTexts) {
    startBloc();
    // The weak case below depends on the strength check; with the check off, "Xy#zzzz9" would pass
    // as eight characters.
    ASSERT_TRUE(bloc->passwordValidator().policy().strengthCheckEnabled);
    struct Case {
        const char* name;
        QString password;
        QString newPassword;
        QString confirmPassword;
        bool valid;
        std::optional<QString> newError;
        std::optional<QString> confirmError;
    };
    // The error texts and isValid are separate results: four blanks as the new password, or a
    // repetition not yet typed, show no error but still keep the form invalid. "Xy#90817z" and
    // "Xy#90817Z" differ in case alone, which is enough for the repetition error.
    const Case cases[] = {
        {"only the current password", "Old#pass1", "", "", false, std::nullopt, std::nullopt},
        {"new equal to the current", "Old#pass1", "Old#pass1", "", false, kSameAsOldText, std::nullopt},
        {"new of blanks only", "Old#pass1", "    ", "", false, std::nullopt, std::nullopt},
        {"weak new", "Old#pass1", "Xy#zzzz9", "", false, kWeakText, std::nullopt},
        {"strong new, no repetition yet", "Old#pass1", "Xy#90817z", "", false, std::nullopt, std::nullopt},
        {"repetition differing in one character", "Old#pass1", "Xy#90817z", "Xy#90817Z", false, std::nullopt,
         kNotSameText},
        {"all agree", "Old#pass1", "Xy#90817z", "Xy#90817z", true, std::nullopt, std::nullopt},
        {"the same texts again still reach the page", "Old#pass1", "Xy#90817z", "Xy#90817z", true,
         std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = states.size();
        type(c.password, c.newPassword, c.confirmPassword);
        // type() is content with one state or more; the exact count also catches a second one
        // emitted along with it.
        ASSERT_EQ(states.size(), before + 1);
        const auto& s = states.back();
        EXPECT_EQ(s.password, c.password);
        EXPECT_EQ(s.newPassword, c.newPassword);
        EXPECT_EQ(s.confirmPassword, c.confirmPassword);
        EXPECT_EQ(s.isValid, c.valid);
        EXPECT_EQ(s.newPasswordErrorText, c.newError);
        EXPECT_EQ(s.confirmPasswordErrorText, c.confirmError);
        EXPECT_FALSE(s.loading);
    }
}

TEST_F(ModifyPasswordTest, KeystrokesBeforeThePolicyArrivesUseTheDefaultPolicy) {
    devserver::Fault hold;
    hold.path = kPolicyPath;
    hold.hold = true;
    server.addFault(hold);
    bloc = std::make_unique<ModifyPasswordBloc>();
    subscription = bloc->stream().listen([this](const ModifyPasswordState& s) { states.push_back(s); });
    // Typing starts once the server holds the policy request, so the keystroke is certain to be
    // checked while the answer is pending.
    ASSERT_TRUE(waitInNestedLoop([this] { return server.heldRequests() == 1; }));

    // four repeated characters pass the basic level
    type("Old#pass1", "Qqqqq#1x", "Qqqqq#1x");
    EXPECT_EQ(states.back().newPasswordErrorText, std::nullopt);
    EXPECT_TRUE(states.back().isValid);

    // The arriving policy emits the second state without a keystroke: the texts already held are
    // validated again, and the password accepted under the default policy turns weak.
    server.releaseHeld();
    ASSERT_TRUE(waitInNestedLoop([this] { return states.size() == 2; }));
    EXPECT_EQ(states.back().newPasswordErrorText, std::optional<QString>(kWeakText));
    EXPECT_FALSE(states.back().isValid);
    EXPECT_EQ(states.back().newPassword, QString("Qqqqq#1x"));

    type("Old#pass1", "Qq qq", "");
    EXPECT_EQ(states.back().newPasswordErrorText,
              std::optional<QString>(user_module::UserTexts::current().password_complexity_requirement()));
}

TEST_F(ModifyPasswordTest, SubmissionGuardsShowTheirToastAndSendNothing) {
    startBloc();
    struct Case {
        const char* name;
        QString password;
        QString newPassword;
        QString confirmPassword;
        const char* toast;
    };
    // In the last case both new texts carry the same leading blank, so they agree as typed and the
    // repetition guard does not apply. The comparison with the current password trims, so "
    // Old#pass1" still counts as unchanged.
    const Case cases[] = {
        {"repetition differs", "Old#pass1", "Xy#90817z", "Xy#90817y", kNotSameText},
        // as held: blanks count when the repetition is compared
        {"repetition differs in a blank", "Old#pass1", "Xy#90817z", "Xy#90817z ", kNotSameText},
        {"unchanged password", "Old#pass1", " Old#pass1", " Old#pass1", kSameAsOldText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        type(c.password, c.newPassword, c.confirmPassword);
        // Two cases in a row expect the same text, so the toast of the case before would end the
        // wait early and pass the check by itself.
        delete core_module::detail::currentToast();
        const std::size_t before = states.size();
        submitAndSettle();
        EXPECT_EQ(screenToastText(), QString(c.toast));
        EXPECT_EQ(states.size(), before);  // the state is unchanged
    }
    EXPECT_TRUE(requestsTo(kUpdatePath).empty());
}

TEST_F(ModifyPasswordTest, ARefusalShowsItsMessageAndEndsLoading) {
    addBodyFault(kUpdatePath, R"({"code":"4001","message":"The current password is wrong","info":null})");
    startBloc();
    type("Old#pass1", "Xy#90817z", "Xy#90817z");
    // Drops the state emitted by typing, which leaves exactly the two of the submission: loading
    // on, then loading off.
    states.clear();
    submitAndSettle();
    ASSERT_EQ(states.size(), 2u);
    EXPECT_TRUE(states[0].loading);
    EXPECT_FALSE(states[1].loading);
    EXPECT_EQ(screenToastText(), QString("The current password is wrong"));
    EXPECT_EQ(users->logouts, 0);
    EXPECT_EQ(requestsTo(kUpdatePath).size(), 1u);
}

TEST_F(ModifyPasswordTest, SuccessSendsThreeHashesShowsItsToastAndStartsTheLogout) {
    startBloc();
    // blanks around are not part of a password: the sign-in hashes the trimmed text too
    type(" Old#pass1", "Xy#90817z ", "Xy#90817z ");
    states.clear();
    submitAndSettle();
    ASSERT_EQ(states.size(), 2u);
    EXPECT_TRUE(states[0].loading);
    EXPECT_FALSE(states[1].loading);
    EXPECT_EQ(screenToastText(), QString("Password changed successfully"));
    EXPECT_EQ(users->logouts, 1);

    const auto sent = requestsTo(kUpdatePath);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    // The expected hashes are taken from the texts without their blanks, so a body hashed from the
    // texts as typed would not match.
    const std::string oldHash = md5Hex("Old#pass1").toStdString();
    const std::string newHash = md5Hex("Xy#90817z").toStdString();
    // ordered_json keeps the keys in the order they were sent and compares that order too, so the
    // body must have these three fields in this sequence.
    const auto body = nlohmann::ordered_json::parse(sent[0].body);
    EXPECT_EQ(body, (nlohmann::ordered_json{
                        {"oldPassword", oldHash}, {"newPassword", newHash}, {"confirmPassword", newHash}}));

    // Without this flag the searches for the hashes would also pass on a log that never mentions
    // the request.
    bool requestLogged = false;
    for (const auto& record : recording->records) {
        const std::string line = record.message.toStdString();
        requestLogged = requestLogged || line.find("/user/user/updatePassword") != std::string::npos;
        EXPECT_EQ(line.find(oldHash), std::string::npos) << line;
        EXPECT_EQ(line.find(newHash), std::string::npos) << line;
    }
    EXPECT_TRUE(requestLogged);
}

TEST_F(ModifyPasswordTest, TheStateLogTextShowsNoPassword) {
    ModifyPasswordState state;
    state.password = "Old#pass1";
    state.newPassword = "Xy#90817z";
    state.confirmPassword = "Xy#90817z";
    const QString text = state.toString();
    EXPECT_FALSE(text.contains("Old#pass1"));
    EXPECT_FALSE(text.contains("Xy#90817z"));
    // The new password and the repetition are single letters here, which could occur in any text,
    // so the check looks for the current password alone.
    const ModifyPasswordInputChangedEvent typed{
        .password = "Old#pass1", .newPassword = "a", .confirmPassword = "b"};
    EXPECT_FALSE(typed.toString().contains("Old#pass1"));
}

}  // namespace
}  // namespace user_module
