// The login manager's bloc over a fake biometric service and a real preferences file: the state
// and the stored entries for each stored binding and each switch.
#include "user_module/src/application/login_manager/login_manager_bloc.h"

#include "tests/support/event_wait.h"
#include "user_module/test/quick_login_fixture.h"

#include <QCoreApplication>

namespace user_module::testing {
namespace {

// What was queued so far has run.
void settleLoginManager() {
    pavu_test::drainPostedEvents();
}

class LoginManagerBlocTest : public QuickLoginFixture {
protected:
    void TearDown() override {
        if (bloc) bloc->close();
        bloc.reset();
        QuickLoginFixture::TearDown();
    }
    LoginManagerBloc& open() {
        pavu_test::await(helper.loadBiometrics());
        bloc = std::make_unique<LoginManagerBloc>(
            LoginManagerBloc::Options{.helper = &helper,
                                      .setUpGesture = [this]() -> QCoro::Task<std::optional<QString>> {
                                          ++sheetsOpened;
                                          co_return sheetAnswer;
                                      },
                                      .showBoundTip = [this] { ++tipsShown; }});
        settleLoginManager();
        return *bloc;
    }

    std::unique_ptr<LoginManagerBloc> bloc;
    std::optional<QString> sheetAnswer;
    int sheetsOpened = 0;
    int tipsShown = 0;
};

TEST_F(LoginManagerBlocTest, TheBiometricSwitchOverTheStoredBinding) {
    enum class Answer { passed, refused, platformError, thrown };
    struct Case {
        const char* name;
        std::optional<qint64> stored;
        Answer answer;
        bool fingerprintBefore;
        bool fingerprintAfter;
        std::optional<qint64> storedAfter;
        int checks;
        int tips;
    };
    const Case cases[] = {
        {"none, check passed", std::nullopt, Answer::passed, false, true, 8, 1, 0},
        {"none, check refused", std::nullopt, Answer::refused, false, false, std::nullopt, 1, 0},
        {"none, platform error", std::nullopt, Answer::platformError, false, false, std::nullopt, 1, 0},
        {"none, other error", std::nullopt, Answer::thrown, false, false, std::nullopt, 1, 0},
        {"this user", 8, Answer::passed, true, false, std::nullopt, 0, 0},
        {"another user", 7, Answer::passed, false, false, 7, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pavu_test::await(helper.saveBiometricsAccount(c.stored));
        service->checks = 0;
        service->throwOnCheck = c.answer == Answer::thrown;
        service->answer = c.answer == Answer::platformError
                              ? core_module::Either<BiometricPlatformError, bool>(
                                    core_module::Left(BiometricPlatformError{"NotEnrolled", "none"}))
                              : core_module::Either<BiometricPlatformError, bool>(
                                    core_module::Right(c.answer == Answer::passed));
        tipsShown = 0;
        auto& b = open();
        EXPECT_TRUE(b.state().supportBiometrics);
        EXPECT_EQ(b.state().fingerprint, c.fingerprintBefore);
        b.add(LoginManagerFingerprintToggleEvent{});
        settleLoginManager();
        EXPECT_EQ(b.state().fingerprint, c.fingerprintAfter);
        EXPECT_EQ(storedBiometrics(), c.storedAfter);
        EXPECT_EQ(service->checks, c.checks);
        EXPECT_EQ(tipsShown, c.tips);
        EXPECT_FALSE(b.state().gesturePoint);
    }
}

TEST_F(LoginManagerBlocTest, WithoutUsableBiometricsABindingOfThisUserReadsOff) {
    struct Case {
        const char* name;
        bool canCheck;
        std::vector<BiometricType> enrolled;
    };
    const Case cases[] = {
        {"no hardware", false, {}},
        {"weak only", true, {BiometricType::weak}},
        {"iris only", true, {BiometricType::iris}},
    };
    pavu_test::await(helper.saveBiometricsAccount(8));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service->canCheck = c.canCheck;
        service->enrolled = c.enrolled;
        auto& b = open();
        EXPECT_FALSE(b.state().supportBiometrics);
        EXPECT_FALSE(b.state().fingerprint);
    }
}

TEST_F(LoginManagerBlocTest, TheGestureSwitchOverTheStoredBinding) {
    struct Case {
        const char* name;
        std::optional<qint64> storedUser;
        std::optional<QString> drawn;
        bool before;
        bool after;
        std::optional<qint64> storedUserAfter;
        int sheets;
        int tips;
    };
    const Case cases[] = {
        {"none, pattern set", std::nullopt, QStringLiteral("01258"), false, true, 8, 1, 0},
        {"none, sheet closed", std::nullopt, std::nullopt, false, false, std::nullopt, 1, 0},
        {"this user", 8, std::nullopt, true, false, std::nullopt, 0, 0},
        {"another user", 7, std::nullopt, false, false, 7, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pavu_test::await(helper.saveGesturePointAccount(c.storedUser, QStringLiteral("36789")));
        sheetAnswer = c.drawn;
        sheetsOpened = 0;
        tipsShown = 0;
        auto& b = open();
        EXPECT_EQ(b.state().gesturePoint, c.before);
        b.add(LoginManagerGesturePointToggleEvent{});
        settleLoginManager();
        EXPECT_EQ(b.state().gesturePoint, c.after);
        EXPECT_EQ(pavu_test::await(helper.gesturePointUserId()), c.storedUserAfter);
        EXPECT_EQ(sheetsOpened, c.sheets);
        EXPECT_EQ(tipsShown, c.tips);
        if (c.drawn) {
            EXPECT_EQ(pavu_test::await(helper.gesturePointAccount()),
                      LocalAuthHelper::patternDigest(*c.drawn));
        }
    }
}

TEST_F(LoginManagerBlocTest, TheStateReadsAsText) {
    service->enrolled = {BiometricType::face};
    auto& b = open();
    EXPECT_EQ(b.state().toString(),
              QStringLiteral("LoginManagerState(fingerprint: false, supportBiometrics: true, "
                             "biometricType: BiometricType.face, gesturePoint: false)"));
}

}  // namespace
}  // namespace user_module::testing
