// The sign-in page on its main road, offscreen, against tools/devserver and the real sync thread:
// typing into the form, "Login", the enterprise and company choices, the dashboard stand-in; the
// layouts by width and the redraw in another language; and no secret in the files left behind.
#include "auth_fixture.h"
#include "sign_up_google_support.h"

#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/route.h"
#include "core_module/src/router/stack_router.h"
#include "core_module/src/services/app/app_bloc.h"
#include "core_module/src/services/language/language_service.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "user_module/generated/l10n/user_texts.h"
#include "user_module/src/application/login/login_bloc.h"
#include "user_module/src/domain/password/md5_hex.h"
#include "user_module/src/presentation/login/login_credentials_form.h"
#include "user_module/src/presentation/login/login_desktop.h"
#include "user_module/src/presentation/login/login_language_menu.h"
#include "user_module/src/presentation/login/login_mobile_layout.h"
#include "user_module/src/presentation/login/login_page.h"
#include "user_module/src/presentation/view/login_step/login_company_view.h"
#include "user_module/src/presentation/view/login_step/login_enterprise_view.h"
#include "user_module/src/presentation/view/login_step/login_step_parts.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>
#include <QThreadPool>

#include <nlohmann/json.hpp>

#include <functional>

namespace user_module::testing {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kPageRoadTreePath = "/user/posUserRetailStore/getCompanyPosStore";
constexpr const char* kPageRoadAccessToken = "dev-access-token-7f3a";

Json pageRoadCompany(const std::string& id, int64_t enterpriseId, int64_t storeId) {
    return Json{{"id", id},
                {"companyId", std::stoll(id)},
                {"enterpriseId", enterpriseId},
                {"isBan", 0},
                {"stores", Json::array({Json{{"id", storeId}, {"companyId", id}, {"storeName", "Main"}}})}};
}

Json pageRoadEnterprise(int64_t id, Json companies) {
    return Json{{"id", id},
                {"enterpriseName", "Enterprise " + std::to_string(id)},
                {"isBan", 0},
                {"companyList", std::move(companies)}};
}

QByteArray pageRoadFileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class LoginPageRoadTest : public AuthFixture {
public:
    void SetUp() override {
        AuthFixture::SetUp();
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("logs")));
        ASSERT_TRUE(logger->init(dir.filePath(QStringLiteral("logs"))));
        QThreadPool::globalInstance()->waitForDone();  // the clean-up of old files
        (void)sharedGoogleBrowser();                   // before any bloc makes the Google client
        router->define(QStringLiteral("/posDashboard"), QStringLiteral("PosDashboardRoute"));
        (void)navigator->push(core_module::PageRouteInfo(QStringLiteral("LoginRoute")));
        core_module::DI::registerSingleton<core_module::AppNavigator>(navigator);
    }
    void TearDown() override {
        delete page;
        EXPECT_TRUE(waitForRest());
        core_module::DI::unregister<core_module::AppNavigator>();
        AuthFixture::TearDown();
    }

    void open(QSize size) {
        page = new LoginPage;
        page->resize(size);
        page->show();
        ASSERT_TRUE(waitFor([this] { return !page->bloc().state().countryList.empty(); }));
    }
    // Until the condition holds where the steps rest (a step that waits on a timer rests meanwhile:
    // the condition is asked again after it).
    bool waitFor(const std::function<bool()>& done) {
        return pavu_test::spinUntil([&] { return done() && waitForRest() && done(); });
    }
    const LoginState& state() const { return page->bloc().state(); }
    QString topRoute() const { return core_module::routeNameText(router->top().get()); }
    void type(core_module::PavuInputField* field, const QString& text) {
        field->textBox()->setFocus();
        QTest::keyClicks(field->textBox(), text);
        ASSERT_TRUE(waitForRest());
    }
    QDir screens() const {
        QDir folder(QDir::temp().filePath(QStringLiteral("pavupos-login-screens")));
        folder.mkpath(QStringLiteral("."));
        return folder;
    }

    std::shared_ptr<core_module::StackRouter> router =
        std::make_shared<core_module::StackRouter>(QStringLiteral("root"));
    std::shared_ptr<core_module::AppNavigator> navigator =
        std::make_shared<core_module::AppNavigator>(router);
    LoginPage* page = nullptr;
};

TEST_F(LoginPageRoadTest, EmailAndPasswordThenEnterpriseAndCompanyArriveAtTheDashboard) {
    answer(kPageRoadTreePath,
           Json::array({pageRoadEnterprise(12, Json::array({pageRoadCompany("1870", 12, 311),
                                                            pageRoadCompany("1902", 12, 401)})),
                        pageRoadEnterprise(13, Json::array({pageRoadCompany("2001", 13, 501)}))}));
    open(QSize(1280, 800));
    ASSERT_NE(page->desktop(), nullptr);
    auto* form = page->desktop()->credentialsForm();
    const QString password = QStringLiteral("s3cret-Pa55");
    type(form->emailField(), QStringLiteral("ana@shop.example"));
    type(form->passwordField(), password);
    ASSERT_TRUE(form->loginIsActive());
    EXPECT_TRUE(page->grab().save(screens().filePath(QStringLiteral("road-credentials-desktop.png"))));
    QTest::mouseClick(form->loginButton()->gestureDetector(), Qt::LeftButton);

    ASSERT_TRUE(waitFor([this] { return !state().isLoading && state().stepper == LoginStepper::enterprise; }))
        << loginStepperName(state().stepper);
    auto* enterprises = qobject_cast<LoginEnterpriseView*>(page->desktop()->steps()->currentWidget());
    ASSERT_NE(enterprises, nullptr);
    EXPECT_TRUE(page->grab().save(screens().filePath(QStringLiteral("road-enterprise-desktop.png"))));
    enterprises->tapCell(0);
    enterprises->continueButton()->tap();

    ASSERT_TRUE(waitFor([this] { return !state().isLoading && state().stepper == LoginStepper::company; }));
    auto* companies = qobject_cast<LoginCompanyView*>(page->desktop()->steps()->currentWidget());
    ASSERT_NE(companies, nullptr);
    EXPECT_TRUE(page->grab().save(screens().filePath(QStringLiteral("road-company-desktop.png"))));
    companies->tapCell(1);
    companies->continueButton()->tap();

    ASSERT_TRUE(waitFor([this] { return topRoute() == "PosDashboardRoute" && !state().isLoading; }));
    ASSERT_TRUE(users->company());
    EXPECT_EQ(users->company()->id, "1902");
    ASSERT_TRUE(users->store());
    EXPECT_EQ(users->store()->id, std::optional<int64_t>(401));

    // what the run leaves behind holds no secret
    ASSERT_TRUE(waitForRest());
    ASSERT_TRUE(logger->flush());
    pavu_test::await(worker->sendMessage(data_module::InitDbMessage{}));  // the writes before it are done
    const QByteArray secrets[] = {password.toUtf8(), md5Hex(password).toUtf8(),
                                  QByteArray(kPageRoadAccessToken)};
    QStringList files{dir.filePath(QStringLiteral("prefs.json")),
                      QString::fromStdString(userDbFile().string())};
    QDirIterator logs(dir.filePath(QStringLiteral("logs")), QDir::Files);
    int logFiles = 0;
    while (logs.hasNext()) {
        files << logs.next();
        ++logFiles;
    }
    EXPECT_GE(logFiles, 1);
    for (const QString& path : files) {
        SCOPED_TRACE(path.toStdString());
        const QByteArray bytes = pageRoadFileBytes(path);
        EXPECT_FALSE(bytes.isEmpty());
        for (const QByteArray& secret : secrets) EXPECT_FALSE(bytes.contains(secret)) << secret.toStdString();
    }
}

TEST_F(LoginPageRoadTest, ANarrowWindowShowsTheMobileLayoutAndTheTypedTextSurvivesTheSwitch) {
    open(QSize(390, 844));
    ASSERT_NE(page->mobile(), nullptr);
    EXPECT_EQ(page->desktop(), nullptr);
    type(page->mobile()->credentialsForm()->emailField(), QStringLiteral("ana@shop.example"));
    EXPECT_TRUE(page->grab().save(screens().filePath(QStringLiteral("road-credentials-mobile.png"))));

    page->resize(1280, 800);
    ASSERT_TRUE(waitFor([this] { return page->desktop() != nullptr; }));
    EXPECT_EQ(page->mobile(), nullptr);
    EXPECT_EQ(page->desktop()->credentialsForm()->emailField()->text(), QStringLiteral("ana@shop.example"));
}

TEST_F(LoginPageRoadTest, ChoosingALanguageRedrawsThePageAndSetsAcceptLanguage) {
    auto app = std::make_shared<core_module::AppBloc>(core_module::LanguageMode::en, QColor(Qt::green));
    core_module::DI::registerSingleton<core_module::AppBloc>(app);
    std::vector<std::pair<QString, QString>> headers;
    auto language = std::make_shared<core_module::LanguageService>(
        kv, [&](const QString& name, const QString& value) { headers.emplace_back(name, value); });
    core_module::DI::registerSingleton<core_module::LanguageService>(language);
    open(QSize(1280, 800));
    const auto heading = [this] {
        return page->desktop()->findChild<QLabel*>(QStringLiteral("loginHeading"))->text();
    };
    EXPECT_EQ(heading(), "Welcome Back");

    page->desktop()->languageMenu()->choose(0);  // the language in use: nothing changes
    ASSERT_TRUE(waitForRest());
    EXPECT_TRUE(headers.empty());

    page->desktop()->languageMenu()->choose(1);  // Français
    ASSERT_TRUE(waitFor([&] { return page->desktop() && heading() != "Welcome Back"; }));
    EXPECT_EQ(heading(), user_module::UserTexts::current().welcome_back());
    EXPECT_EQ(headers, (std::vector<std::pair<QString, QString>>{{"Accept-Language", "fr-FR"}}));
    EXPECT_EQ(page->desktop()->languageMenu()->text(), "Français");

    pavu_test::await(language->changeLanguage(core_module::LanguageMode::en));
    ASSERT_TRUE(waitForRest());
    delete page;
    page = nullptr;
    ASSERT_TRUE(waitForRest());
    core_module::DI::unregister<core_module::LanguageService>();
    app->close();
    core_module::DI::unregister<core_module::AppBloc>();
}

}  // namespace
}  // namespace user_module::testing
