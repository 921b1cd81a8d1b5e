// The profile page offscreen over the real session, tools/devserver and a recording router: the
// rows, the login manager's capabilities, the sign-out dialog and the head-image change.
#include "user_module/src/presentation/profile/user_profile_page.h"
#include "tests/support/design_system_audit.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/download/task_queue.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/services/language/language_service.h"
#include "core_module/src/ui/common/dialog_route.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/file_picker/picker/abs_file_picker.h"
#include "service_module/src/user/user_events.h"
#include "tests/support/event_wait.h"
#include "user_module/src/helper/local_auth/local_auth_helper.h"
#include "user_module/src/presentation/login/login_language_menu.h"
#include "user_module/src/presentation/profile/logout_dialog.h"
#include "user_module/src/presentation/profile/user_profile_card.h"
#include "user_module/src/presentation/profile/user_profile_list_title.h"
#include "user_module/src/service/user_open_service_impl.h"
#include "user_module/test/auth_fixture.h"
#include "user_module/test/quick_login_fixture.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QtTest/QTest>

namespace user_module::testing {
namespace {

using core_module::DI;

// What was queued so far has run, and closed dialogs are deleted.
void settleProfile() {
    pavu_test::drainPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool waitForProfile(const std::function<bool()>& done, int ms = 10000) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) {
        pavu_test::awaitEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return done();
}

void clickProfileControl(QWidget* w) {
    ASSERT_TRUE(w);
    const QPoint centre = w->rect().center();
    QWidget* target = w->childAt(centre);
    if (!target) target = w;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(w, centre));
}

// Notes each pushed page and what the shared helper knew of the device at that moment.
class ProfilePushes : public core_module::NavigatorObserver {
public:
    void didPush(const core_module::NavRoute& route, const core_module::NavRoute*) override {
        if (!route.isPageRoute()) return;
        names.push_back(route.settings().name.value_or(QString()));
        supportAtPush.push_back(LocalAuthHelper::instance().supportBiometrics());
    }
    int count(const QString& name) const {
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
    std::vector<QString> names;
    std::vector<bool> supportAtPush;
};

// Answers the capability question only when the test lets it, as a slow reader may.
class SlowBiometricService : public FakeBiometricService {
public:
    QCoro::Task<bool> canCheckBiometrics() override {
        const auto held = answer;
        co_await held->future();
        co_return true;
    }
    std::shared_ptr<core_module::Completer<void>> answer = std::make_shared<core_module::Completer<void>>();
};

// The album: the paths it is given, nothing when cancelled.
class ProfileAlbum : public core_module::AbsFilePicker {
public:
    std::optional<QStringList> next;
    core_module::PavuFileType type() const override { return core_module::PavuFileType::image; }
    QCoro::Task<std::optional<QVariantList>> pick() override {
        if (!next) co_return std::nullopt;
        QVariantList list;
        for (const auto& p : *next) list << p;
        co_return list;
    }
};

// Notes how many layers the root stack held when the sign-out began.
class RecordingOpenService : public UserOpenServiceImpl {
public:
    explicit RecordingOpenService(core_module::StackRouter& router) : router_(router) {}
    QCoro::Task<> logoutCurrentUser() override {
        stackAtLogout.push_back(router_.stack().size());
        auto leaving = UserOpenServiceImpl::logoutCurrentUser();
        co_await std::move(leaving);
    }
    std::vector<std::size_t> stackAtLogout;

private:
    core_module::StackRouter& router_;
};

class UserProfilePageTest : public AuthFixture {
public:
    void SetUp() override {
        AuthFixture::SetUp();
        router->addObserver(pushes);
        router->define(QStringLiteral("/modifyPassword"), QStringLiteral("ModifyPasswordRoute"));
        router->setHost(&host);
        host.resize(1024, 768);
        host.show();
        (void)navigator->push(core_module::PageRouteInfo(QStringLiteral("UserProfileRoute")));
        DI::registerSingleton<core_module::AppNavigator>(navigator);
        open = std::make_shared<RecordingOpenService>(*router);
        DI::registerSingleton<service_module::UserOpenService>(open);
        ASSERT_TRUE(pavu_test::await(
            kv->setValue(core_module::LanguageService::kStorageKey, QStringLiteral("fr-FR"))));
        language = std::make_shared<core_module::LanguageService>(kv);
        pavu_test::await(language->init());
        DI::registerSingleton<core_module::LanguageService>(language);
        data_module::InitDioMessage initDio;
        initDio.headers = data_module::JsonMap(nlohmann::ordered_json{{"lang", "en"}});
        ASSERT_TRUE(pavu_test::await(worker->sendMessage(std::move(initDio))).isRight());
        data_module::UserEntity user;
        user.userId = 8;
        pavu_test::await(users->setUser(user));
        infoChanges = core_module::EventHub::on<service_module::UserInfoChangedEvent>().listen(
            [this](const service_module::UserInfoChangedEvent&) { ++infoChanged; });
    }
    void TearDown() override {
        infoChanges.cancel();
        delete page;
        delete core_module::detail::currentToast();
        settleProfile();
        LocalAuthHelper::setInstance(nullptr);
        DI::unregister<core_module::LanguageService>();
        DI::unregister<service_module::UserOpenService>();
        DI::unregister<core_module::AppNavigator>();
        AuthFixture::TearDown();
    }
    void signInWithInfo(std::optional<std::string> salesmanId) {
        data_module::UserInfoEntity info;
        info.salesmanId = salesmanId;
        info.headImg = std::string("/upload/old.png");
        const auto failed = pavu_test::await(users->setUserInfo(info));
        ASSERT_FALSE(failed.has_value()) << failed->message;
        settleProfile();
        infoChanged = 0;
    }
    UserProfilePage& openPage() {
        page = new UserProfilePage(&host);
        page->resize(host.size());
        page->show();
        settleProfile();
        return *page;
    }
    QString picture(const char* name) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QImage image(40, 40, QImage::Format_RGB32);
        image.fill(Qt::red);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }
    std::vector<devserver::RecordedRequest> requestsTo(const std::string& path) const {
        std::vector<devserver::RecordedRequest> found;
        for (const auto& r : server.requests())
            if (r.path == "/api" + path) found.push_back(r);
        return found;
    }

    QWidget host;
    std::shared_ptr<core_module::StackRouter> router =
        std::make_shared<core_module::StackRouter>(QStringLiteral("root"));
    std::shared_ptr<core_module::AppNavigator> navigator =
        std::make_shared<core_module::AppNavigator>(router);
    std::shared_ptr<ProfilePushes> pushes = std::make_shared<ProfilePushes>();
    std::shared_ptr<RecordingOpenService> open;
    std::shared_ptr<core_module::LanguageService> language;
    UserProfilePage* page = nullptr;
    core_module::StreamSubscription infoChanges;
    int infoChanged = 0;
};

TEST_F(UserProfilePageTest, EachRowOpensItsScreenOnceForTwoQuickTaps) {
    LocalAuthHelper::setInstance(std::make_shared<LocalAuthHelper>(std::make_shared<FakeBiometricService>()));
    auto& p = openPage();
    ASSERT_EQ(p.rows().size(), 5u);
    EXPECT_EQ(p.rows()[1]->value(), loginLanguageLabel(core_module::LanguageMode::fr));
    const char* expected[] = {"ModifyPasswordRoute", "LanguageRoute", "LoginManagerRoute", "CustomThemeRoute",
                              "FeedbackRoute"};
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(expected[i]);
        const QString name = QString::fromLatin1(expected[i]);
        p.rows()[i]->detector()->setClock([] { return std::chrono::milliseconds(1000); });
        EXPECT_TRUE(p.rows()[i]->detector()->tap());
        EXPECT_FALSE(p.rows()[i]->detector()->tap());  // within 150 ms of the first
        ASSERT_TRUE(waitForProfile([&] { return pushes->count(name) > 0; }));
        ASSERT_TRUE(waitForRest());
        EXPECT_EQ(pushes->count(name), 1);
        EXPECT_EQ(router->top()->settings().name, name);
        navigator->pop();
        settleProfile();
    }
}

TEST_F(UserProfilePageTest, LoginManagementOpensOnlyOnceTheCapabilitiesAreKnown) {
    const auto device = std::make_shared<SlowBiometricService>();
    LocalAuthHelper::setInstance(std::make_shared<LocalAuthHelper>(device));
    auto& p = openPage();
    EXPECT_TRUE(p.rows()[2]->detector()->tap());
    ASSERT_TRUE(waitForRest());
    EXPECT_EQ(pushes->count(QStringLiteral("LoginManagerRoute")), 0);  // still asking the device
    device->answer->complete();
    ASSERT_TRUE(waitForProfile([&] { return pushes->count(QStringLiteral("LoginManagerRoute")) == 1; }));
    EXPECT_TRUE(pushes->supportAtPush.back());
}

TEST_F(UserProfilePageTest, SignOutConfirmClosesTheDialogFirstAndCancelOrCloseDoNothingElse) {
    enum class Button { close, cancel, confirm };
    const struct {
        const char* name;
        Button button;
    } cases[] = {{"close", Button::close}, {"cancel", Button::cancel}, {"confirm", Button::confirm}};
    auto& p = openPage();
    std::chrono::milliseconds tapTime{1000};
    static_cast<zu_devora_zar::SingleGestureDetector*>(p.logoutAction())->setClock([&] { return tapTime; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t pagesBefore = router->stack().size();
        tapTime += zu_devora_zar::SingleGestureDetector::kDefaultInterval + std::chrono::milliseconds(1);
        clickProfileControl(p.logoutAction());  // past the single-tap guard of the previous case
        ASSERT_TRUE(waitForProfile([&] { return host.findChild<LogoutDialog*>() != nullptr; }));
        auto* dialog = host.findChild<LogoutDialog*>();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(router->stack().size(), pagesBefore + 1);
        auto* box = dialog->findChild<QWidget*>(QStringLiteral("logoutDialog"));
        ASSERT_TRUE(box);
        EXPECT_EQ(box->width(), LogoutDialog::kWidth);
        EXPECT_NEAR(box->mapTo(&host, box->rect().center()).x(), host.width() / 2, 2);
        QWidget* control = c.button == Button::close    ? dialog->closeControl()
                           : c.button == Button::cancel ? dialog->cancelButton()
                                                        : dialog->confirmButton();
        clickProfileControl(control);
        if (c.button != Button::confirm) {
            ASSERT_TRUE(waitForProfile([&] { return host.findChild<LogoutDialog*>() == nullptr; }));
            ASSERT_TRUE(waitForRest());
            EXPECT_EQ(router->stack().size(), pagesBefore);
            EXPECT_TRUE(open->stackAtLogout.empty());
            EXPECT_TRUE(users->user().has_value());
            continue;
        }
        ASSERT_TRUE(waitForProfile([&] { return !users->user().has_value(); }));
        ASSERT_TRUE(waitForRest());
        EXPECT_EQ(open->stackAtLogout, std::vector<std::size_t>{pagesBefore});  // the dialog was gone
        ASSERT_EQ(router->stack().size(), 1u);
        EXPECT_EQ(router->top()->settings().name, QStringLiteral("LoginRoute"));
    }
}

TEST_F(UserProfilePageTest, APickedHeadImageIsUploadedAndBecomesTheUsersImage) {
    struct Case {
        const char* name;
        std::optional<std::string> salesmanId;
        std::string sentId;
    };
    const Case cases[] = {{"with a salesman", std::string("77"), "77"},
                          {"without a salesman", std::nullopt, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        signInWithInfo(c.salesmanId);
        auto album = std::make_shared<ProfileAlbum>();
        album->next = QStringList{picture("face.png")};
        delete page;
        page = nullptr;
        auto& p = openPage();
        auto* card = new UserProfileCard({.albumPicker = album}, &host);
        EXPECT_EQ(card->logo(), QStringLiteral("/upload/old.png"));
        pavu_test::await(UserProfileCard::pickImage(card));
        ASSERT_TRUE(waitForRest());
        const auto uploads = requestsTo("/file/file/uploadRandomName");
        ASSERT_EQ(uploads.size(), 1u);
        const auto updates = requestsTo("/user/salesman/updateHeadImg");
        ASSERT_EQ(updates.size(), 1u);
        EXPECT_EQ(updates[0].method, "GET");
        EXPECT_EQ(updates[0].query.at("salesmanId"), c.sentId);
        const QString address = QString::fromStdString(updates[0].query.at("headImg"));
        EXPECT_TRUE(address.startsWith(QStringLiteral("/upload/"))) << address.toStdString();
        EXPECT_EQ(card->logo(), address);
        ASSERT_TRUE(users->userInfo());
        EXPECT_EQ(users->userInfo()->headImg, address.toStdString());
        EXPECT_EQ(open->headImg(), address);
        EXPECT_TRUE(waitForProfile([&] { return infoChanged > 0; }));
        (void)p;
        delete card;
    }
}

TEST_F(UserProfilePageTest, ACancelledAlbumSendsNothingAndARefusedUpdateChangesNothing) {
    signInWithInfo(std::string("77"));
    openPage();
    auto album = std::make_shared<ProfileAlbum>();
    auto* card = new UserProfileCard({.albumPicker = album}, &host);

    pavu_test::await(UserProfileCard::pickImage(card));  // cancelled
    ASSERT_TRUE(waitForRest());
    EXPECT_TRUE(server.requests().empty());

    album->next = QStringList{picture("refused.png")};
    refuse("/user/salesman/updateHeadImg", "500", "Head image refused");
    pavu_test::await(UserProfileCard::pickImage(card));
    ASSERT_TRUE(waitForRest());
    EXPECT_EQ(requestsTo("/user/salesman/updateHeadImg").size(), 1u);
    EXPECT_EQ(card->logo(), QStringLiteral("/upload/old.png"));
    EXPECT_EQ(users->userInfo()->headImg, std::string("/upload/old.png"));
    EXPECT_EQ(infoChanged, 0);
    auto* toast = qobject_cast<QLabel*>(core_module::detail::currentToast());
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->text(), QStringLiteral("Head image refused"));
    delete card;
}

// The page in the theme the root view gives: the theme's family, every control framed.
TEST_F(UserProfilePageTest, ThePageDrawsInTheThemeFontWithFramedControls) {
    const pavu_test::ApplicationThemeScope theme;
    signInWithInfo(std::string("77"));
    EXPECT_EQ(pavu_test::designSystemReport(openPage()), "");
}

}  // namespace
}  // namespace user_module::testing
