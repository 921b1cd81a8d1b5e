// The company switch against tools/devserver and the real sync thread: the bloc's list (server
// and offline), every way a pick can end, and the sheet that owns the bloc.
#include "auth_fixture.h"
#include "company_store_records.h"
#include "tests/support/design_system_audit.h"

#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/router/route.h"
#include "core_module/src/router/stack_router.h"
#include "core_module/src/ui/component/toast.h"
#include "data_module/src/login_cache/login_cache_store.h"
#include "data_module/src/sync_worker/message/main_messages.h"
#include "user_module/generated/l10n/user_texts.h"
#include "user_module/src/application/company/select_company_bloc.h"
#include "user_module/src/presentation/dialog/select_company_dialog.h"
#include "user_module/src/route/select_store_route.h"
#include "user_module/src/service/user_ui_service_impl.h"
#include "zq_http_kit/src/request_builder.h"

#include <QLabel>

#include <nlohmann/json.hpp>

#include <functional>

namespace user_module::testing {
namespace {

using Json = nlohmann::ordered_json;
using data_module::CompanyEntity;
using data_module::StoreEntity;

// Tests switching companies from the bloc up to the sheet and the UI service, with a local server
// answering the requests and a real sync worker holding the local companies and stores. A pick
// passes the ban check, the menu request and the applications request in that order. It then ends
// in a refusal with a toast, a switched company or the store selection page. The fixture starts
// from company 1870 with ErpRoute as the router's first page, so tests see a switch in the
// session, the cached sign-in, the request headers and the route stack.
constexpr const char* kSelectCompanyListPath = "/user/company/listCompany";
constexpr const char* kSelectCompanyAppsPath = "/user/user/getAppShowApplication";
constexpr const char* kSelectCompanyMenuPath = "/user/permission/getApplicationMenuSystem";
constexpr const char* kSelectCompanyProbePath = "/pos/posPush/errorLog";
// The session, the local links and the cached sign-in all use this id; the offline list finds the
// linked companies through it.
constexpr int64_t kSelectCompanyUserId = 77;

// A request of the sync context's own client, to read the headers it sends.
QCoro::Task<bool> selectCompanySyncRequest(data_module::GetWorkManagerWorking) {
    auto builder = core_module::DI::get<zq_http_kit::ApiService>()->post<Json>(kSelectCompanyProbePath);
    auto result = co_await builder.execute();
    // Only success goes back to the caller; the headers are read from what the server recorded.
    co_return result.isRight();
}

// Adds the probe to the handlers the auth fixture already has, so the worker does its usual work
// and can also be told to send a request.
data_module::MessageHandlerMap selectCompanyHandlers() {
    using data_module::testing::FunctionHandler;
    auto map = authFixtureHandlers();
    data_module::MessageHandlerMap probe;
    probe.add(std::make_shared<FunctionHandler<data_module::GetWorkManagerWorking, bool>>(
        &selectCompanySyncRequest));
    map.merge(probe);
    return map;
}

Json selectCompanyApp(int64_t systemType) {
    // Type 32 is named ERP and every other type POS; the tests use 40 for the latter.
    return Json{{"id", systemType}, {"name", systemType == 32 ? "ERP" : "POS"}, {"systemType", systemType}};
}

QString selectCompanyToastText() {
    // The cast gives null when there is no toast or when it is not a label, and both read as an
    // empty text.
    auto* label = qobject_cast<QLabel*>(core_module::detail::currentToast());
    return label ? label->text() : QString();
}

class SelectCompanyTest : public AuthFixture {
public:
    SelectCompanyTest() {
        // The worker is replaced in the constructor, before SetUp runs, so the base fixture's
        // set-up already meets the one with the extra handler.
        worker = std::make_shared<TalliedSyncWorker>(
            data_module::SyncWorkerOptions{.syncHandlers = &selectCompanyHandlers});
    }
    void SetUp() override {
        AuthFixture::SetUp();
        delete core_module::detail::currentToast();  // one an earlier suite left would read as this one's
        // The variable belongs to the whole process, so its value is kept here and put back in
        // teardown.
        savedBase = qgetenv("PAVU_API_BASE_URL");
        qputenv("PAVU_API_BASE_URL", QByteArray::fromStdString(server.baseUrl()));
        data_module::InitDioMessage init;
        init.headers = data_module::JsonMap(Json{{"lang", "en"}});
        // Sent after the server's address is in the environment and before any local data is
        // seeded through the worker.
        ASSERT_TRUE(pavu_test::await(worker->sendMessage(std::move(init))).isRight());
        data_module::UserEntity user;
        user.userId = kSelectCompanyUserId;
        user.token = std::string("session-token");
        pavu_test::await(users->setUser(user));
        // This is the company that a refused pick must leave in place.
        pavu_test::await(users->setCompany(testCompany("1870")));
        // The store page can be reached by a pick, so its route has to be defined before a test
        // makes one.
        router->define(QStringLiteral("/posDashboard"), QStringLiteral("PosDashboardRoute"));
        router->define(QString::fromLatin1(kSelectStorePath), QString::fromLatin1(kSelectStoreRouteName));
        (void)navigator->push(core_module::PageRouteInfo(QStringLiteral("ErpRoute")));
        core_module::DI::registerSingleton<core_module::AppNavigator>(navigator);
        host.resize(800, 600);  // the main window the overlay and the toasts sit in
        host.show();
        host.activateWindow();
    }
    // The bloc is closed first so it starts nothing new, and running work is waited for while the
    // navigator is still registered. That wait is an EXPECT, so a timeout still lets the rest of
    // the teardown run.
    void TearDown() override {
        if (bloc) bloc->close();
        bloc.reset();
        delete core_module::detail::currentToast();
        core_module::ToastUtils::dismissLoading();
        EXPECT_TRUE(waitForRest());
        core_module::DI::unregister<core_module::AppNavigator>();
        AuthFixture::TearDown();
        // qgetenv gives an empty array for an unset variable and for an empty one, so both end up
        // unset.
        if (savedBase.isEmpty()) {
            qunsetenv("PAVU_API_BASE_URL");
        } else {
            qputenv("PAVU_API_BASE_URL", savedBase);
        }
    }

    // Local companies of enterprise 12, the user's links (with their own ban) and linked stores.
    void seedLocal(const std::vector<CompanyEntity>& companies, const std::vector<CompanyEntity>& links,
                   const std::vector<StoreEntity>& stores) {
        // Goes from companies to the user's company links, then stores, then the user's store
        // links. The links carry their own ban value, which may differ from the company's.
        data_module::CompanyMutInsertMessage company;
        company.companies = data_module::List<CompanyEntity>(companies.begin(), companies.end());
        company.userId = kSelectCompanyUserId;
        ASSERT_TRUE(pavu_test::await(worker->sendMessage(company)).isRight());
        data_module::UserCompanyMutInsertMessage link;
        link.companies = data_module::List<CompanyEntity>(links.begin(), links.end());
        link.userId = kSelectCompanyUserId;
        ASSERT_TRUE(pavu_test::await(worker->sendMessage(link)).isRight());
        // A store message holds one company id for all its stores, so each store is sent in a
        // message of its own. The store must have a company id that is a number, since it is
        // converted here.
        for (const auto& one : stores) {
            data_module::StoreMutInsertMessage store;
            store.stores = data_module::List<StoreEntity>{one};
            store.companyId = std::stoll(*one.companyId);
            store.enterpriseId = 12;
            ASSERT_TRUE(pavu_test::await(worker->sendMessage(store)).isRight());
        }
        data_module::UserStoreMutInsertMessage userStore;
        userStore.stores = data_module::List<StoreEntity>(stores.begin(), stores.end());
        userStore.userId = kSelectCompanyUserId;
        ASSERT_TRUE(pavu_test::await(worker->sendMessage(userStore)).isRight());
    }
    // Stores a sign-in for company 1870, so a later read shows whether a pick has rewritten the
    // cached company.
    void writeCache() {
        data_module::LoginCacheEntity record;
        data_module::UserEntity user;
        user.userId = kSelectCompanyUserId;
        record.user = user;
        data_module::EnterpriseEntity enterprise;
        enterprise.id = 12;
        record.enterprise = enterprise;
        record.company = testCompany("1870");
        record.entryPath = std::string("/erp");
        data_module::LoginCacheStore cache(kv);
        // The write returns an optional error, so having no value means success.
        ASSERT_FALSE(pavu_test::await(cache.write(record)).has_value());
    }
    std::optional<data_module::LoginCacheEntity> readCache() {
        data_module::LoginCacheStore cache(kv);
        auto read = pavu_test::await(cache.read());
        // A failed read and a missing record both come back as no value.
        return read.isRight() ? read.right() : std::nullopt;
    }
    bool waitUntil(const std::function<bool()>& done) { return pavu_test::spinUntil(done); }
    bool requested(const std::string& path) const {
        // Looks through everything recorded since the last clear, so a test that asks about one
        // pick has to clear the requests first.
        for (const auto& r : server.requests())
            if (r.path == "/api" + path) return true;
        return false;
    }
    // The headers of one request of each context.
    std::pair<devserver::RecordedRequest, devserver::RecordedRequest> requestFromBothContexts() {
        auto builder = api->post<Json>(kSelectCompanyProbePath);
        EXPECT_TRUE(pavu_test::await(builder.execute()).isRight());
        // Takes a copy of the last record before the second request is sent. This is right only
        // while nothing else is sending, so callers let other work come to rest first.
        const auto ui = server.requests().back();
        EXPECT_TRUE(
            pavu_test::await(worker->sendMessage<bool>(data_module::GetWorkManagerWorking{})).isRight());
        return {ui, server.requests().back()};
    }
    QString topRoute() const { return core_module::routeNameText(router->top().get()); }

    QByteArray savedBase;
    QWidget host;
    std::shared_ptr<core_module::StackRouter> router =
        std::make_shared<core_module::StackRouter>(QStringLiteral("root"));
    std::shared_ptr<core_module::AppNavigator> navigator =
        std::make_shared<core_module::AppNavigator>(router);
    std::unique_ptr<SelectCompanyBloc> bloc;
};

TEST_F(SelectCompanyTest, TheListIsTheServersOrOfflineTheLinkedLocalCompaniesWithTheirLinksBan) {
    // The answer is set before the bloc is built, because building it starts the loading.
    answer(kSelectCompanyListPath, Json::array({testCompany("1870").toJson(), testCompany("1871").toJson()}));
    bloc = std::make_unique<SelectCompanyBloc>();
    EXPECT_TRUE(std::holds_alternative<CompanyLoading>(bloc->state()));
    ASSERT_TRUE(waitUntil([&] { return std::holds_alternative<SelectCompanyInitial>(bloc->state()); }));
    auto listed = std::get<SelectCompanyInitial>(bloc->state()).companies;
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[1].id, "1871");

    server.clearFaults();
    // A refusal is an answer from the server, so the list is empty and the local companies are not
    // used.
    refuse(kSelectCompanyListPath, "500", "refused");
    bloc = std::make_unique<SelectCompanyBloc>();
    ASSERT_TRUE(waitUntil([&] { return std::holds_alternative<SelectCompanyInitial>(bloc->state()); }));
    EXPECT_TRUE(std::get<SelectCompanyInitial>(bloc->state()).companies.empty())
        << "a refusal: an empty list";
    EXPECT_EQ(selectCompanyToastText(), QString()) << "and no message";

    // offline: 1872 has no link; the link of 1871 bans the user although the company does not
    seedLocal({testCompany("1870"), testCompany("1871"), testCompany("1872")},
              {testCompany("1870"), testCompany("1871", 1)}, {});
    server.clearFaults();
    devserver::Fault away;
    away.path = std::string("/api") + kSelectCompanyListPath;
    // The connection is dropped without an answer, and this, unlike the refusal above, makes the
    // bloc fall back to the local companies.
    away.drop = true;
    server.addFault(away);
    bloc = std::make_unique<SelectCompanyBloc>();
    ASSERT_TRUE(waitUntil([&] { return std::holds_alternative<SelectCompanyInitial>(bloc->state()); }));
    listed = std::get<SelectCompanyInitial>(bloc->state()).companies;
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].id, "1870");
    EXPECT_EQ(listed[0].isBan, 0);
    EXPECT_EQ(listed[1].id, "1871");
    // The company record of 1871 has no ban, so the 1 can only come from the user's link.
    EXPECT_EQ(listed[1].isBan, 1);
}

// Each row starts again from company 1870 and makes one pick. The checks cover the toast, the
// requests sent, the callback, the session, the cached sign-in and the routes.
TEST_F(SelectCompanyTest, EveryWayAPickEnds) {
    // Only 1880 gets local stores, two of them; 1890 has none, which is what the row for POS
    // without local stores needs.
    seedLocal({testCompany("1870"), testCompany("1880"), testCompany("1890")},
              {testCompany("1870"), testCompany("1880"), testCompany("1890")},
              {testStore(501, "1880"), testStore(502, "1880")});
    const user_module::UserTexts s;
    // A refusal leaves session and routes alone, a switch changes the session and runs the
    // callback, and the store page opens with the session still on the old company.
    enum class End { refused, switched, storePage };
    struct Case {
        const char* name;
        CompanyEntity company;
        std::function<void(SelectCompanyTest&)> serve;
        End end;
        QString toast;
        bool asksMenu;
        bool asksApps;
    };
    // The returned function holds its own copy of the types, so it can run long after this call
    // has ended.
    auto apps = [](std::vector<int64_t> types) {
        return [types](SelectCompanyTest& t) {
            Json list = Json::array();
            for (auto type : types) list.push_back(selectCompanyApp(type));
            t.answer(kSelectCompanyAppsPath, list);
        };
    };
    // The rows follow the order of the checks. A ban ends the pick before any request, and a
    // refused menu ends it before the applications are asked for. An unreachable menu does not end
    // it. With types 40 and 32 the pick switches although 40 comes first, so ERP takes precedence
    // over POS. POS alone leads to the store page, but only when the company has local stores.
    const std::vector<Case> cases = {
        {"banned", testCompany("1880", 1), apps({32}), End::refused, s.tip_account_disabled(), false, false},
        {"menu refused", testCompany("1880"),
         [](SelectCompanyTest& t) { t.refuse(kSelectCompanyMenuPath, "500", "No menu for you"); },
         End::refused, "No menu for you", true, false},
        {"applications refused", testCompany("1880"),
         [](SelectCompanyTest& t) { t.refuse(kSelectCompanyAppsPath, "500", "Applications unavailable"); },
         End::refused, "Applications unavailable", true, true},
        {"no application", testCompany("1880"), apps({}), End::refused, s.company_no_app_permission(), true,
         true},
        {"POS without local stores", testCompany("1890"), apps({40}), End::refused,
         s.company_no_app_permission_or_store(), true, true},
        {"menu unreachable, ERP", testCompany("1880"),
         [apps](SelectCompanyTest& t) {
             devserver::Fault away;
             away.path = std::string("/api") + kSelectCompanyMenuPath;
             away.drop = true;
             t.server.addFault(away);
             apps({32})(t);
         },
         End::switched, QString(), true, true},
        {"ERP and POS", testCompany("1880"), apps({40, 32}), End::switched, QString(), true, true},
        {"POS only", testCompany("1880"), apps({40}), End::storePage, QString(), true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearFaults();
        // Without this, the menu and applications requests of an earlier row would count for this
        // one.
        server.clearRequests();
        delete core_module::detail::currentToast();
        // An earlier row may have switched to 1880, so both the session and the cached sign-in are
        // set back to 1870.
        pavu_test::await(users->setCompany(testCompany("1870")));
        writeCache();
        c.serve(*this);
        (void)navigator->push(core_module::PageRouteInfo(QStringLiteral("AccountRoute")));
        bloc = std::make_unique<SelectCompanyBloc>();
        // The pick waits until the list has arrived, so the loading state and requests checked
        // below belong to the pick alone.
        ASSERT_TRUE(waitUntil([&] { return std::holds_alternative<SelectCompanyInitial>(bloc->state()); }));
        int called = 0;
        bool loadingWhileWorking = false;
        bloc->add(CompanyDidSelectedEvent{c.company, [&called] { ++called; }});
        // Read before the event loop runs again, so the loading display has to appear as part of
        // adding the event. For the banned company it must not appear at all.
        loadingWhileWorking = core_module::ToastUtils::isLoadingShown();
        ASSERT_TRUE(waitUntil([&] { return !core_module::ToastUtils::isLoadingShown(); }));
        // The loading display can go before the last work has ended; the cache and the sync side
        // are compared only after everything is at rest.
        ASSERT_TRUE(waitForRest());
        EXPECT_EQ(loadingWhileWorking, c.asksMenu) << "shown while requests run";
        EXPECT_EQ(selectCompanyToastText(), c.toast);
        EXPECT_EQ(requested(kSelectCompanyMenuPath), c.asksMenu);
        EXPECT_EQ(requested(kSelectCompanyAppsPath), c.asksApps);
        // The callback runs once for a switch. The store page does not count as one, because the
        // company changes only if a store is chosen there.
        EXPECT_EQ(called, c.end == End::switched ? 1 : 0);
        const auto cached = readCache();
        ASSERT_TRUE(cached);
        if (c.end == End::switched) {
            EXPECT_EQ(users->company()->id, "1880");
            EXPECT_EQ(cached->company->id, "1880");
            ASSERT_TRUE(cached->company->stores);
            EXPECT_EQ(cached->company->stores->size(), 2u) << "the local stores go with the company";
            // The UI and the sync thread have separate clients, so a switch has to reach the
            // headers of both.
            const auto [ui, sync] = requestFromBothContexts();
            EXPECT_EQ(ui.header("company_id"), std::optional<std::string>("1880"));
            EXPECT_EQ(sync.header("company_id"), std::optional<std::string>("1880"));
            EXPECT_EQ(ui.header("enterprise_id"), std::optional<std::string>("12"));
            EXPECT_EQ(sync.header("enterprise_id"), std::optional<std::string>("12"));
        } else {
            EXPECT_EQ(users->company()->id, "1870") << "the session stays";
            EXPECT_EQ(cached->company->id, "1870");
        }
        if (c.end == End::storePage) {
            ASSERT_EQ(topRoute(), QString::fromLatin1(kSelectStoreRouteName));
            // every route below removed, down to the router's first page, which it never pops
            ASSERT_EQ(router->stack().size(), 2u);
            EXPECT_EQ(core_module::routeNameText(router->stack()[0].get()), QStringLiteral("ErpRoute"));
            // The pointer belongs to the route on top, so it is used up before the push below
            // replaces that route.
            const auto* page = router->top()->page() ? &*router->top()->page() : nullptr;
            ASSERT_NE(page, nullptr);
            const auto args = std::dynamic_pointer_cast<const SelectStoreRouteArgs>(page->args());
            ASSERT_TRUE(args);
            // The route carries the company and the application as JSON text. The picked company
            // arrives with its two local stores, although the session still names 1870.
            const auto company = CompanyEntity::fromJson(Json::parse(args->company.toStdString()));
            EXPECT_EQ(company.id, "1880");
            ASSERT_TRUE(company.stores);
            EXPECT_EQ(company.stores->size(), 2u);
            EXPECT_EQ(Json::parse(args->application.toStdString())["systemType"], 40);
            (void)navigator->pushAndPopUntil(core_module::PageRouteInfo(QStringLiteral("ErpRoute")),
                                             [](const core_module::NavRoute&) { return false; });
        } else {
            EXPECT_EQ(topRoute(), QStringLiteral("AccountRoute")) << "the route stack stays";
            // Removes the AccountRoute pushed for this row, so the next one starts with ErpRoute
            // on top again.
            navigator->pop();
        }
    }
}

// No sign-in is cached here. The switch must still change the session and run the callback, but it
// must not create a record.
TEST_F(SelectCompanyTest, AnErpSwitchWithoutACachedSignInWritesNone) {
    answer(kSelectCompanyAppsPath, Json::array({selectCompanyApp(32)}));
    bloc = std::make_unique<SelectCompanyBloc>();
    int called = 0;
    bloc->add(CompanyDidSelectedEvent{testCompany("1880"), [&called] { ++called; }});
    ASSERT_TRUE(waitUntil([&] { return called == 1; }));
    EXPECT_FALSE(readCache().has_value());
    EXPECT_EQ(users->company()->id, "1880");
}

TEST_F(SelectCompanyTest, TheSheetHighlightsTheCurrentCompanyCallsBackAndClosesOnlyWhileShown) {
    answer(kSelectCompanyListPath, Json::array({testCompany("1870").toJson(), testCompany("1880").toJson()}));
    answer(kSelectCompanyAppsPath, Json::array({selectCompanyApp(32)}));
    std::vector<std::string> chosen;
    auto* sheet = new SelectCompanyDialog([&chosen](const CompanyEntity& c) { chosen.push_back(c.id); });
    // The sheet itself has not been shown, so visibility is asked relative to it; isVisible()
    // would be false whatever the loading view's state.
    EXPECT_TRUE(sheet->loadingView()->isVisibleTo(sheet));
    ASSERT_TRUE(waitUntil([&] { return sheet->rows().size() == 2; }));
    // The session company is 1870, the first row, so that row alone is highlighted.
    EXPECT_TRUE(sheet->isHighlighted(0));
    EXPECT_FALSE(sheet->isHighlighted(1));
    EXPECT_EQ(sheet->rows()[1]->accessibleName(), "Company 1880");

    (void)navigator->push(core_module::PageRouteInfo(QStringLiteral("SheetStandIn")));
    // The route pushed just before takes the sheet's place on the stack. A finished choice pops it
    // and leaves ErpRoute on top.
    sheet->tapRow(1);
    ASSERT_TRUE(waitUntil([&] { return !chosen.empty(); }));
    EXPECT_EQ(chosen, std::vector<std::string>{"1880"});
    EXPECT_EQ(topRoute(), QStringLiteral("ErpRoute")) << "the sheet closed";
    delete sheet;

    // closed while the choice runs: the choice ends, the callback stays silent
    server.clearFaults();
    // The first choice already asked for the applications, so the wait below would end at once if
    // its request were still recorded.
    server.clearRequests();
    devserver::Fault held;
    held.path = std::string("/api") + kSelectCompanyAppsPath;
    held.hold = true;
    // The held request needs its complete answer here: the same success envelope, with one ERP
    // application in it, is sent on release.
    held.body = Json{{"code", "1"}, {"message", "ok"}, {"info", Json::array({selectCompanyApp(32)})}}.dump();
    server.addFault(held);
    answer(kSelectCompanyListPath, Json::array({testCompany("1870").toJson()}));
    sheet = new SelectCompanyDialog([&chosen](const CompanyEntity& c) { chosen.push_back(c.id); });
    ASSERT_TRUE(waitUntil([&] { return sheet->rows().size() == 1; }));
    sheet->tapRow(0);
    ASSERT_TRUE(waitUntil([&] { return requested(kSelectCompanyAppsPath); }));
    // Deleted while the applications request is still held, so the answer arrives when the sheet
    // no longer exists.
    delete sheet;
    server.releaseHeld();
    ASSERT_TRUE(waitUntil([&] { return !core_module::ToastUtils::isLoadingShown(); }));
    ASSERT_TRUE(waitForRest());
    // The one entry is from the first sheet, so the second choice ran to its end without calling
    // back.
    EXPECT_EQ(chosen.size(), 1u);
    EXPECT_EQ(topRoute(), QStringLiteral("ErpRoute"));
}

// The company sheet in the theme the root view gives: the theme's family, every control framed.
TEST_F(SelectCompanyTest, TheSheetDrawsInTheThemeFontWithFramedControls) {
    const pavu_test::ApplicationThemeScope theme;
    answer(kSelectCompanyListPath, Json::array({testCompany("1870").toJson(), testCompany("1880").toJson()}));
    SelectCompanyDialog sheet([](const CompanyEntity&) {});
    // Shows the sheet only if building it has not already done so.
    if (!sheet.isVisible()) sheet.show();
    // Waits for the rows so that the report covers them and not just the loading view.
    ASSERT_TRUE(waitUntil([&] { return sheet.rows().size() == 2; }));
    EXPECT_EQ(pavu_test::designSystemReport(sheet), "");
}

TEST_F(SelectCompanyTest, TheUiServiceShowsTheSheetAndPassesTheChosenCompanyAsJson) {
    answer(kSelectCompanyListPath, Json::array({testCompany("1870").toJson(), testCompany("1880").toJson()}));
    answer(kSelectCompanyAppsPath, Json::array({selectCompanyApp(32)}));
    // The sheet is opened through the router here, so the router needs a widget to place it in;
    // the search below looks among that widget's children.
    router->setHost(&host);
    std::vector<Json> chosen;
    UserUIServiceImpl service;
    service.showSelectCompanyDialog(
        [&chosen](const QString& text) { chosen.push_back(Json::parse(text.toStdString())); });
    EXPECT_EQ(router->stack().size(), 2u) << "the sheet is a layer over the page";
    SelectCompanyDialog* sheet = nullptr;
    // The service returns no pointer to the sheet, so it is looked up on every round until it
    // exists and has both rows.
    ASSERT_TRUE(waitUntil([&] {
        sheet = host.findChild<SelectCompanyDialog*>();
        return sheet && sheet->rows().size() == 2;
    }));
    sheet->tapRow(1);
    ASSERT_TRUE(waitUntil([&] { return !chosen.empty(); }));
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0]["id"], "1880");
    // No local stores are seeded in this test, and the key must be present all the same.
    EXPECT_TRUE(chosen[0].contains("stores")) << "the whole record";
    // The callback may run before the sheet's route is gone, so the closing is waited for
    // separately.
    ASSERT_TRUE(waitUntil([&] { return router->stack().size() == 1u; })) << "the sheet closed";
    EXPECT_EQ(topRoute(), QStringLiteral("ErpRoute"));
}

}  // namespace
}  // namespace user_module::testing
