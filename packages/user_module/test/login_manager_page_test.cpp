// The login manager page offscreen over a fake biometric service and a real preferences file:
// which cards show, their wording, and the switches with the disable confirmation.
#include "user_module/src/presentation/profile/login_manager_page.h"
#include "tests/support/design_system_audit.h"

#include "core_module/src/ui/common/dialog_route.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/widget/pavu_toggles.h"
#include "tests/support/event_wait.h"
#include "user_module/test/quick_login_fixture.h"

#include <QCoreApplication>
#include <QtTest/QTest>

namespace user_module::testing {
namespace {

// The steps a tap set off have run to their end (the dialog's answer, the bloc's state, the view),
// and closed dialogs are deleted.
void settleLoginPage() {
    pavu_test::drainUntilQuiet();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void clickLoginPageControl(QWidget* w) {
    ASSERT_TRUE(w);
    const QPoint centre = w->rect().center();
    QWidget* target = w->childAt(centre);
    if (!target) target = w;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(w, centre));
}

class LoginManagerPageTest : public QuickLoginFixture {
protected:
    void TearDown() override {
        page.reset();
        settleLoginPage();
        QuickLoginFixture::TearDown();
    }
    LoginManagerView& open() {
        pavu_test::await(helper.loadBiometrics());
        page = std::make_unique<LoginManagerPage>(
            LoginManagerBloc::Options{.helper = &helper,
                                      .setUpGesture = []() -> QCoro::Task<std::optional<QString>> {
                                          co_return QStringLiteral("01258");
                                      },
                                      .showBoundTip = [] {}});
        page->resize(800, 600);
        page->show();
        settleLoginPage();
        return *page->desktop()->view();
    }
    core_module::DialogRoute* openDialog() const {
        for (auto* layer : page->findChildren<core_module::DialogRoute*>())
            if (!layer->isPopped()) return layer;
        return nullptr;
    }
    QStringList dialogTexts(core_module::DialogRoute* layer) const {
        QStringList texts;
        for (auto* text : layer->findChildren<core_module::TextView*>()) texts << text->text();
        return texts;
    }

    std::unique_ptr<LoginManagerPage> page;
};

TEST_F(LoginManagerPageTest, TheBiometricCardShowsOnlyForUsableBiometricsWithFaceWordingForFace) {
    struct Case {
        const char* name;
        bool canCheck;
        std::vector<BiometricType> enrolled;
        bool card;
        const char* title;
        const char* icon;
    };
    const Case cases[] = {
        {"none", false, {}, false, "", ""},
        {"weak only", true, {BiometricType::weak}, false, "", ""},
        {"iris only", true, {BiometricType::iris}, false, "", ""},
        {"face", true, {BiometricType::face}, true, "Face Login", "images/ic_face.svg"},
        {"fingerprint",
         true,
         {BiometricType::fingerprint},
         true,
         "Fingerprint Login",
         "images/ic_fingerprint.svg"},
        {"strong", true, {BiometricType::strong}, true, "Fingerprint Login", "images/ic_fingerprint.svg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service->canCheck = c.canCheck;
        service->enrolled = c.enrolled;
        auto& view = open();
        EXPECT_EQ(view.biometricCard()->isVisible(), c.card);
        EXPECT_TRUE(view.gestureCard()->isVisible());
        EXPECT_EQ(view.gestureCard()->title(), QStringLiteral("Gesture Point"));
        EXPECT_EQ(view.gestureCard()->statusText(), QStringLiteral("Off"));
        if (c.card) {
            EXPECT_EQ(view.biometricCard()->title(), QString::fromLatin1(c.title));
            EXPECT_EQ(view.biometricCard()->icon(), QString::fromLatin1(c.icon));
        }
    }
}

TEST_F(LoginManagerPageTest, SwitchingOffAsksFirstAndOnlyConfirmRemovesTheBinding) {
    enum class Switch { biometric, gesture };
    struct Case {
        const char* name;
        Switch which;
        std::vector<BiometricType> enrolled;
        const char* button;
        const char* question;
        bool stillOn;
    };
    const Case cases[] = {
        {"fingerprint, confirm",
         Switch::biometric,
         {BiometricType::fingerprint},
         "confirm",
         "Whether to disable fingerprint login",
         false},
        {"fingerprint, cancel",
         Switch::biometric,
         {BiometricType::fingerprint},
         "cancel",
         "Whether to disable fingerprint login",
         true},
        {"face, close",
         Switch::biometric,
         {BiometricType::face},
         "close",
         "Whether to disable face login",
         true},
        {"face, confirm",
         Switch::biometric,
         {BiometricType::face},
         "confirm",
         "Whether to disable face login",
         false},
        {"gesture, confirm", Switch::gesture, {}, "confirm", "Whether to disable gesture login", false},
        {"gesture, cancel", Switch::gesture, {}, "cancel", "Whether to disable gesture login", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service->enrolled = c.enrolled;
        pavu_test::await(helper.saveBiometricsAccount(8));
        pavu_test::await(helper.saveGesturePointAccount(8, QStringLiteral("36789")));
        auto& view = open();
        auto* card = c.which == Switch::biometric ? view.biometricCard() : view.gestureCard();
        ASSERT_TRUE(card->isOn());
        EXPECT_EQ(card->statusText(), QStringLiteral("On"));
        clickLoginPageControl(card->toggle());
        settleLoginPage();
        auto* layer = openDialog();
        ASSERT_TRUE(layer);
        EXPECT_TRUE(dialogTexts(layer).contains(QString::fromLatin1(c.question)));
        EXPECT_TRUE(dialogTexts(layer).contains(QStringLiteral("Tip")));
        clickLoginPageControl(layer->findChild<QWidget*>(QString::fromLatin1(c.button)));
        settleLoginPage();
        EXPECT_EQ(card->isOn(), c.stillOn);
        EXPECT_EQ(card->toggle()->value(), c.stillOn);
        if (c.which == Switch::biometric)
            EXPECT_EQ(storedBiometrics().has_value(), c.stillOn);
        else
            EXPECT_EQ(storedGesture().has_value(), c.stillOn);
        EXPECT_EQ(service->checks, 0);
    }
}

TEST_F(LoginManagerPageTest, SwitchingOnAsksNothingAndAFailedCheckLeavesTheSwitchOff) {
    struct Case {
        const char* name;
        bool throws;
        bool passes;
        bool on;
    };
    const Case cases[] = {
        {"passed", false, true, true}, {"refused", false, false, false}, {"error", true, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pavu_test::await(helper.saveBiometricsAccount(std::nullopt));
        service->throwOnCheck = c.throws;
        service->answer = core_module::Right(c.passes);
        auto& view = open();
        clickLoginPageControl(view.biometricCard()->toggle());
        settleLoginPage();
        EXPECT_EQ(openDialog(), nullptr);
        EXPECT_EQ(view.biometricCard()->isOn(), c.on);
        EXPECT_EQ(view.biometricCard()->toggle()->value(), c.on);
        EXPECT_EQ(storedBiometrics(), c.on ? std::optional<qint64>(8) : std::nullopt);
    }
}

// The page in the theme the root view gives: the theme's family, every control framed.
TEST_F(LoginManagerPageTest, ThePageDrawsInTheThemeFontWithFramedControls) {
    const pavu_test::ApplicationThemeScope theme;
    open();
    EXPECT_EQ(pavu_test::designSystemReport(*page), "");
}

}  // namespace
}  // namespace user_module::testing
