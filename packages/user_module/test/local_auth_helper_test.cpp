// What the device offers, the two quick-login bindings in a real preferences file, and the
// pattern's digest.
#include "user_module/test/quick_login_fixture.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace user_module::testing {
namespace {

using Biometric = BiometricType;

TEST(LocalAuthCapabilityTest, OnlyFaceFingerprintOrStrongCountAsUsable) {
    struct Case {
        const char* name;
        bool canCheck;
        std::vector<Biometric> enrolled;
        bool support;
        // What enrolledBiometrics must hold after loading. It differs from support: weak and iris
        // are kept as enrolled kinds though they do not make the device usable. Without hardware
        // the enrolled list is not taken over, so the fingerprint of the first case is missing
        // here.
        std::vector<Biometric> keptKinds;
    };
    const Case cases[] = {
        {"no hardware", false, {Biometric::fingerprint}, false, {}},
        {"nothing enrolled", true, {}, false, {}},
        {"weak only", true, {Biometric::weak}, false, {Biometric::weak}},
        {"iris only", true, {Biometric::iris}, false, {Biometric::iris}},
        {"weak and iris",
         true,
         {Biometric::weak, Biometric::iris},
         false,
         {Biometric::weak, Biometric::iris}},
        {"face", true, {Biometric::face}, true, {Biometric::face}},
        {"strong after weak",
         true,
         {Biometric::weak, Biometric::strong},
         true,
         {Biometric::weak, Biometric::strong}},
        {"fingerprint", true, {Biometric::fingerprint}, true, {Biometric::fingerprint}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new service and helper for each case, as a helper keeps the kinds of its last load.
        auto service = std::make_shared<FakeBiometricService>();
        service->canCheck = c.canCheck;
        service->enrolled = c.enrolled;
        LocalAuthHelper helper(service);
        EXPECT_FALSE(helper.supportBiometrics());  // false until loaded
        pavu_test::await(helper.loadBiometrics());
        EXPECT_EQ(helper.supportBiometrics(), c.support);
        EXPECT_EQ(helper.enrolledBiometrics(), c.keptKinds);
        // The asynchronous question must agree with the loaded flag in every case.
        EXPECT_EQ(pavu_test::await(helper.isBiometricUsable()), c.support);
    }
}

TEST(LocalAuthCapabilityTest, LosingTheHardwareKeepsTheKindsButNotTheSupport) {
    auto service = std::make_shared<FakeBiometricService>();
    service->enrolled = {Biometric::face};
    LocalAuthHelper helper(service);
    pavu_test::await(helper.loadBiometrics());
    service->canCheck = false;
    // The second load finds no hardware: it turns the support off but leaves the list of the first
    // load in place, so the face is still reported as the first kind. Callers must ask for the
    // support and not conclude it from the kinds.
    pavu_test::await(helper.loadBiometrics());
    EXPECT_FALSE(helper.supportBiometrics());
    EXPECT_EQ(helper.firstBiometricType(), Biometric::face);
}

TEST(LocalAuthCapabilityTest, TheDesktopOffersNothingAndInitLoadsTheSharedInstance) {
    loadQuickLoginTexts();
    auto service = std::make_shared<FakeBiometricService>();
    // init loads whichever instance is set at that time, so the instance with the fake service
    // goes in first.
    LocalAuthHelper::setInstance(std::make_shared<LocalAuthHelper>(service));
    pavu_test::await(LocalAuthHelper::init());
    EXPECT_TRUE(LocalAuthHelper::instance().supportBiometrics());
    LocalAuthHelper::setInstance(nullptr);  // the next use makes the desktop one
    pavu_test::await(LocalAuthHelper::init());
    EXPECT_FALSE(LocalAuthHelper::instance().supportBiometrics());
    EXPECT_TRUE(LocalAuthHelper::instance().enrolledBiometrics().empty());
    // On the desktop the question itself ends in a plain refusal, without an exception.
    EXPECT_FALSE(pavu_test::await(LocalAuthHelper::instance().authenticateWithMessages()));
}

TEST(LocalAuthCapabilityTest, APlatformErrorIsAFailedCheckAndAnyOtherErrorPassesOn) {
    loadQuickLoginTexts();
    auto service = std::make_shared<FakeBiometricService>();
    LocalAuthHelper helper(service);
    struct Case {
        const char* name;
        // Left carries the platform's error and Right the user's answer. The helper folds both
        // into one bool, so a lockout looks like a refusal to its caller.
        core_module::Either<BiometricPlatformError, bool> answer;
        bool passed;
    };
    const Case cases[] = {
        {"passed", core_module::Right(true), true},
        {"refused", core_module::Right(false), false},
        {"locked out", core_module::Left(BiometricPlatformError{"LockedOut", "too many"}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service->answer = c.answer;
        EXPECT_EQ(pavu_test::await(helper.authenticateWithMessages()), c.passed);
    }
    // An exception is not one of the platform's answers: it leaves through the awaited task and is
    // not turned into false.
    service->throwOnCheck = true;
    EXPECT_THROW(pavu_test::await(helper.authenticateWithMessages()), std::runtime_error);
}

using LocalAuthBindingTest = QuickLoginFixture;

TEST_F(LocalAuthBindingTest, TheBiometricAccountIsStoredAndRemoved) {
    EXPECT_EQ(pavu_test::await(helper.biometricsAccount()), std::nullopt);
    pavu_test::await(helper.saveBiometricsAccount(7));
    EXPECT_EQ(pavu_test::await(helper.biometricsAccount()), 7);
    // The stored key carries the environment's prefix.
    EXPECT_TRUE(prefsFile().contains("dev_biometrics_account"));
    pavu_test::await(helper.saveBiometricsAccount(std::nullopt));
    EXPECT_EQ(pavu_test::await(helper.biometricsAccount()), std::nullopt);
    // Searched without the prefix, so an entry left under any prefix would be found.
    EXPECT_FALSE(prefsFile().contains("biometrics_account"));
}

TEST_F(LocalAuthBindingTest, TheGestureEntryHoldsTheUserAndTheDigestNeverThePattern) {
    pavu_test::await(helper.saveGesturePointAccount(8, QStringLiteral("01258")));
    const auto text = storedGesture();
    ASSERT_TRUE(text);
    const auto object = QJsonDocument::fromJson(text->toUtf8()).object();
    // QJsonObject returns its keys sorted, so this compares the complete set of fields whatever
    // order they were written in; a further field would fail here.
    EXPECT_EQ(object.keys(), (QStringList{QStringLiteral("userId"), QStringLiteral("value")}));
    EXPECT_EQ(object.value(QStringLiteral("userId")).toInteger(), 8);
    const QString digest = LocalAuthHelper::patternDigest(QStringLiteral("01258"));
    EXPECT_EQ(object.value(QStringLiteral("value")).toString(), digest);
    // The whole file is searched, so the pattern may not appear under another key either.
    EXPECT_FALSE(prefsFile().contains("01258"));
    EXPECT_EQ(pavu_test::await(helper.gesturePointUserId()), 8);
    EXPECT_EQ(pavu_test::await(helper.gesturePointAccount()), digest);

    // Without a user there is no binding: the entry is removed although a pattern is passed along
    // with it.
    pavu_test::await(helper.saveGesturePointAccount(std::nullopt, QStringLiteral("01258")));
    EXPECT_EQ(storedGesture(), std::nullopt);
    EXPECT_EQ(pavu_test::await(helper.gesturePointUserId()), std::nullopt);
    EXPECT_EQ(pavu_test::await(helper.gesturePointAccount()), std::nullopt);
}

TEST_F(LocalAuthBindingTest, AnEntryOfTheEarlierFormIsReadAsStoredAndADamagedOneBindsNobody) {
    // Written past the helper: an entry whose value is the pattern itself. It is handed back
    // unchanged and not digested on reading, so a caller that compares digests has to allow for
    // this form.
    pavu_test::await(
        storage->setValue(kGesturePointAccountKey, QStringLiteral(R"({"userId":5,"value":"03678"})")));
    EXPECT_EQ(pavu_test::await(helper.gesturePointUserId()), 5);
    EXPECT_EQ(pavu_test::await(helper.gesturePointAccount()), QStringLiteral("03678"));
    pavu_test::await(storage->setValue(kGesturePointAccountKey, QStringLiteral("not json")));
    // Text that is not JSON counts as no binding and raises no error.
    EXPECT_EQ(pavu_test::await(helper.gesturePointUserId()), std::nullopt);
}

TEST(LocalAuthDigestTest, TheDigestIsLowercaseHexSha256) {
    // The published SHA-256 test value for "abc" fixes the algorithm, the lower-case digits and
    // the absence of any salt.
    EXPECT_EQ(LocalAuthHelper::patternDigest(QStringLiteral("abc")),
              QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    EXPECT_EQ(LocalAuthHelper::patternDigest(QStringLiteral("01258")).size(), 64);
}

}  // namespace
}  // namespace user_module::testing
