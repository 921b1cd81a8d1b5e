// The captcha dialog offscreen against tools/devserver: the picture, Refresh, Verify with its
// guards, a refused and an accepted answer, Cancel and a tap beside the dialog.
#include "user_module/src/presentation/dialog/verification_code_captcha_dialog.h"

#include "core_module/src/ui/common/dialog_route.h"
#include "core_module/src/ui/component/toast.h"
#include "tools/devserver/dev_server.h"
#include "user_module/src/api/password_recovery_api.h"
#include "user_module/src/application/captcha/verification_code_captcha_bloc.h"
#include "user_module/test/devserver_screen_fixture.h"
#include "zu_devora_zar/src/async_button.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <nlohmann/json.hpp>

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace user_module {
namespace {

// Drives the dialog from outside and checks what can be seen there: request counts and bodies,
// label texts, and the value its coroutine returns. open() starts that coroutine and keeps it in
// `task`, so a test goes on while the dialog is up and follows it through `closed` and `result`.
// Waiting runs a nested event loop, which lets replies arrive meanwhile. A fault has to be added
// before the request that should meet it. The picture decoding has a test of its own that needs no
// window.
constexpr const char* kCaptchaPath = "/api/user/login/captcha/get";
constexpr const char* kForgotMailPath = "/api/user/userOPT/forgotMail";
constexpr const char* kCaptchaRequiredText = "The verification code is required";
// A 4 x 2 PNG, as base64.
constexpr const char* kCaptchaPng =
    "iVBORw0KGgoAAAANSUhEUgAAAAQAAAACCAIAAADwyuo0AAAAEElEQVR4nGMw7voPRwzIHACuGg3hnU6/1AAAAABJRU5ErkJggg==";

// With the prefix twice, one is removed and the other stays in the text. Its ':', ';' and ',' are
// no base64 characters, so the result must be empty; a decoder that skips unknown characters would
// return bytes and fail this case.
TEST(CaptchaImageTest, OnlyTheFirstDataPrefixIsRemovedBeforeDecoding) {
    const QString prefix = QStringLiteral("data:image/png;base64,");
    const QByteArray png = QByteArray::fromBase64(kCaptchaPng);
    struct Case {
        const char* name;
        QString imageStr;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"behind the prefix", prefix + kCaptchaPng, png},
        {"without the prefix", QString::fromLatin1(kCaptchaPng), png},
        {"the prefix twice", prefix + prefix + kCaptchaPng, QByteArray()},
        {"not base64", QStringLiteral("not*base64!"), QByteArray()},
        {"empty", QString(), QByteArray()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decodeCaptchaImage(c.imageStr), c.bytes);
    }
}

class CaptchaDialogTest : public testing::DevServerWindowFixture {
protected:
    void SetUp() override {
        // A fatal assertion in the base SetUp returns from that function alone. This wrapper stops
        // here as well, so no window is shown on a fixture that is half set up.
        ASSERT_NO_FATAL_FAILURE(DevServerWindowFixture::SetUp());
        showWindow({900, 700}, QStringLiteral("ForgotPasswordRoute"));
    }
    void TearDown() override {
        // The dialog goes first, then its open requests, and the base fixture last. The coroutine
        // writes into members of this object, so it should have ended before they are destroyed.
        popToFirstRoute();
        settleRequests();
        DevServerWindowFixture::TearDown();
    }

    // Opens the dialog; `closed` and `result` follow it.
    void open() {
        // A QCoro task runs at once up to its first suspension, so the dialog is expected in the
        // window by the next line, without a turn of the event loop.
        task.emplace(showAndRecord());
        dialog = window.findChild<VerificationCodeCaptchaDialog*>();
        ASSERT_NE(dialog, nullptr);
    }
    // A member, not a lambda: a coroutine lambda's captures die with the temporary closure.
    QCoro::Task<> showAndRecord() {
        result = co_await VerificationCodeCaptchaDialog::show(QStringLiteral("ana@shop.example"));
        closed = true;
    }
    // A visible label with a null pixmap does not count as a picture.
    bool pictureShown() const {
        return dialog->captchaImage()->isVisible() && !dialog->captchaImage()->pixmap().isNull();
    }
    void waitForPicture() {
        ASSERT_TRUE(waitInNestedLoop([this] { return pictureShown(); }));
    }
    void tap(QWidget* target) { QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(4, 4)); }
    void verify(const QString& code) {
        dialog->codeField()->setText(code);
        tap(dialog->verifyButton());
        // An accepted answer ends in `closed`, a refused one in a button that no longer loads.
        // `closed` is tested first, so the dialog is not touched once it may be gone.
        ASSERT_TRUE(waitInNestedLoop([this] { return closed || !dialog->verifyButton()->isLoading(); }));
        settleRequests();  // a request the check held back would be answered by now
    }

    std::optional<QCoro::Task<>> task;
    // Belongs to the window's widgets, not to the fixture; do not use it once `closed` is true.
    VerificationCodeCaptchaDialog* dialog = nullptr;
    // Empty while the dialog is open and also after Cancel; `closed` tells the two apart.
    std::optional<int64_t> result;
    bool closed = false;
};

TEST_F(CaptchaDialogTest, ThePictureLoadsAtOnceAndRefreshKeepsTheMessage) {
    open();
    EXPECT_TRUE(dialog->captchaLoading()->isVisible());  // before the answer
    waitForPicture();
    EXPECT_EQ(requestCount(kCaptchaPath), 1u);
    EXPECT_EQ(dialog->width(), window.width());  // the 440 panel is centred on the whole layer
    EXPECT_EQ(dialog->verifyButton()->accessibleName(), "Verify");
    EXPECT_EQ(dialog->cancelButton()->accessibleName(), "Cancel");

    // An empty code is stopped in the dialog: the message appears and no request leaves.
    verify(QString());
    EXPECT_EQ(dialog->errorLabel()->text(), kCaptchaRequiredText);
    EXPECT_EQ(requestCount(kForgotMailPath), 0u);

    tap(dialog->refreshRow());
    // The count is awaited before the picture, because the first picture may still be visible just
    // after the tap and would satisfy waitForPicture at once.
    ASSERT_TRUE(waitInNestedLoop([this] { return requestCount(kCaptchaPath) == 2; }));
    waitForPicture();
    EXPECT_EQ(dialog->errorLabel()->text(), kCaptchaRequiredText);
    EXPECT_FALSE(closed);
}

TEST_F(CaptchaDialogTest, ARefusedAnswerShowsTheMessageAndLoadsANewPicture) {
    open();
    waitForPicture();
    // The count of 1 uses the fault up on the first Verify, so the second one below gets the
    // server's normal answer.
    addBodyFault(kForgotMailPath, R"({"code":"0","message":"Wrong captcha"})", 1);
    verify(QStringLiteral("4821"));
    ASSERT_EQ(requestCount(kForgotMailPath), 1u);
    const auto body = nlohmann::json::parse(requestsTo(kForgotMailPath)[0].body);
    EXPECT_EQ(body["mail"], "ana@shop.example");
    EXPECT_EQ(body["captchaValue"], "4821");
    // Compared as a JSON number: an id sent as the string "7301" would fail here.
    EXPECT_EQ(body["captchaId"], 7301);
    EXPECT_EQ(dialog->errorLabel()->text(), "Wrong captcha");
    ASSERT_TRUE(waitInNestedLoop([this] { return requestCount(kCaptchaPath) == 2; }));
    waitForPicture();
    // Checked again after the new picture has arrived, since loading it must clear neither the
    // message nor the typed code.
    EXPECT_EQ(dialog->errorLabel()->text(), "Wrong captcha");
    EXPECT_EQ(dialog->codeField()->text(), "4821");
    EXPECT_FALSE(closed);

    // the next answer is accepted: the dialog closes with the recovery id
    verify(QStringLiteral("4822"));
    ASSERT_TRUE(waitInNestedLoop([this] { return closed; }));
    // An empty optional is unequal to any number, so this also proves that an id came back.
    EXPECT_EQ(result, 91001);
    EXPECT_EQ(root->stack().size(), 1u);
}

TEST_F(CaptchaDialogTest, AfterAFailedCaptchaRequestVerifySendsNothing) {
    // Added before open(), because the dialog asks for its picture as soon as it is shown.
    addBodyFault(kCaptchaPath, R"({"code":"0","message":"Captcha service down"})", 1);
    open();
    ASSERT_TRUE(waitInNestedLoop([this] { return !dialog->captchaLoading()->isVisible(); }));
    settleRequests();
    EXPECT_FALSE(pictureShown());
    auto* toast = qobject_cast<QLabel*>(core_module::detail::currentToast());
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->text(), "Captcha service down");
    // A code is typed this time, so the "required" message comes from the missing captcha and not
    // from an empty field.
    verify(QStringLiteral("4821"));
    EXPECT_EQ(requestCount(kForgotMailPath), 0u);
    EXPECT_EQ(dialog->errorLabel()->text(), kCaptchaRequiredText);
}

TEST_F(CaptchaDialogTest, APictureThatIsNotBase64ShowsAnEmptyArea) {
    addBodyFault(kCaptchaPath,
                 R"({"code":"1","message":"success","info":{"id":5,"imageStr":"%%not-a-picture%%"}})");
    open();
    ASSERT_TRUE(waitInNestedLoop([this] { return !dialog->captchaLoading()->isVisible(); }));
    settleRequests();
    EXPECT_FALSE(pictureShown());
    EXPECT_FALSE(closed);
}

TEST_F(CaptchaDialogTest, CancelClosesWithoutAnIdAndATapBesideLeavesItOpen) {
    open();
    waitForPicture();
    auto* layer = window.findChild<core_module::DialogRoute*>();
    ASSERT_NE(layer, nullptr);
    // The dialog widget is as wide as the window, so the space beside the panel belongs to it too
    // and both widgets are tapped. With 900 pixels and a centred panel of 440, 230 stay free on
    // either side, and (2, 2) lies well outside the panel.
    QTest::mouseClick(layer, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(2, 2));
    testing::screenSettle();
    EXPECT_FALSE(closed);
    EXPECT_FALSE(layer->isPopped());

    tap(dialog->cancelButton());
    ASSERT_TRUE(waitInNestedLoop([this] { return closed; }));
    EXPECT_FALSE(result.has_value());
    EXPECT_EQ(requestCount(kForgotMailPath), 0u);
}

}  // namespace
}  // namespace user_module
