#include "db_test_fixture.h"
#include "sync_test_support.h"

#include "core_base/src/di/di.h"
#include "data_module/src/db/app_database.h"
#include "data_module/src/db/table/app/user_company_table.h"
#include "data_module/src/db/table/app/user_table.h"
#include "data_module/src/sync_worker/message/sync_message_types.h"
#include "data_module/src/sync_worker/sync_client.h"
#include "data_module/src/sync_worker/sync_client_handlers.h"
#include "data_module/src/sync_worker/sync_handler_maps.h"
#include "service_module/src/user/user_open_service.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/request_builder.h"

#include <nlohmann/json.hpp>

#include <atomic>

namespace data_module::testing {
namespace {

using core_module::DI;
using Json = nlohmann::ordered_json;

// A worker request: the sync context's client posts to the echo path and reports success.
QCoro::Task<bool> clientRequest(GetWorkManagerWorking) {
    auto builder = DI::get<zq_http_kit::ApiService>()->post<Json>("/__dev/echo");
    auto result = co_await builder.execute();
    co_return result.isRight();
}

MessageHandlerMap clientTestHandlers() {
    MessageHandlerMap map = syncMessageHandlers();
    MessageHandlerMap probe;
    probe.add(std::make_shared<FunctionHandler<GetWorkManagerWorking, bool>>(&clientRequest));
    map.merge(probe);
    return map;
}

class Counting403Users : public service_module::UserOpenService {
public:
    std::atomic<int> calls{0};
    service_module::OpenUserPermission permission() const override { return {}; }
    service_module::OpenUser openUser() const override { return {}; }
    qint64 userId() const override { return 0; }
    QString storeName() const override { return {}; }
    QString phone() const override { return {}; }
    QString mail() const override { return {}; }
    QString userName() const override { return {}; }
    QString createTime() const override { return {}; }
    QString salesmanId() const override { return {}; }
    QString currentUserEmail() const override { return {}; }
    QString currentUserName() const override { return {}; }
    std::optional<QString> currentCompanyName() const override { return {}; }
    QCoro::Task<> logoutCurrentUser() override { co_return; }
    QCoro::Task<std::vector<service_module::OpenCountry>> getCountries() override { co_return {}; }
    QCoro::Task<> on403() override {
        ++calls;
        co_return;
    }
};

JsonMap headerMap(const Json& object) {
    return JsonMap(object);
}

class SyncClientTest : public DbTest {
public:
    void SetUp() override {
        DbTest::SetUp();
        ASSERT_GT(server.start(), 0);
        savedBase = qgetenv("PAVU_API_BASE_URL");
        qputenv("PAVU_API_BASE_URL", QByteArray::fromStdString(server.baseUrl()));
        users = std::make_shared<Counting403Users>();
        DI::registerSingleton<service_module::UserOpenService>(users);
    }
    void TearDown() override {
        if (worker) worker->stop();
        worker.reset();
        server.stop();
        DI::unregister<service_module::UserOpenService>();
        if (savedBase.isEmpty()) {
            qunsetenv("PAVU_API_BASE_URL");
        } else {
            qputenv("PAVU_API_BASE_URL", savedBase);
        }
        DbTest::TearDown();
    }

    void startWorker(std::function<void()> afterStart = {}) {
        worker = std::make_unique<SyncWorker>(SyncWorkerOptions{.syncHandlers = &clientTestHandlers,
                                                                .childHandlers = &childMessages,
                                                                .afterSyncStart = std::move(afterStart)});
        pavu_test::await(worker->start());
    }
    template <class R = bool, class M>
    auto send(M message) {
        return pavu_test::await(worker->sendMessage<R>(std::move(message)));
    }
    bool request() {
        auto answer = send(GetWorkManagerWorking{});
        return answer.isRight() && answer.right().value_or(false);
    }
    static std::optional<std::string> header(const devserver::RecordedRequest& r, const char* name) {
        return r.header(name);
    }
    void initDio(const Json& headers) {
        InitDioMessage init;
        init.headers = headerMap(headers);
        ASSERT_TRUE(send(std::move(init)).isRight());
    }

    devserver::DevServer server;
    std::unique_ptr<SyncWorker> worker;
    std::shared_ptr<Counting403Users> users;
    QByteArray savedBase;
};

TEST_F(SyncClientTest, HeaderAndProxyMessagesBeforeTheClientFail) {
    startWorker();
    ModifyDIoHeaderMessage headers;
    headers.headers = headerMap({{"store_id", "7"}});
    EXPECT_TRUE(send(std::move(headers)).isLeft());
    ModifyDIoProxyMessage proxy;
    proxy.proxy = "127.0.0.1:1";
    EXPECT_TRUE(send(std::move(proxy)).isLeft());
    EXPECT_FALSE(request());
}

TEST_F(SyncClientTest, WorkerRequestsCarryTheUiHeadersAndEachHeaderUpdate) {
    startWorker();
    initDio({{"version", "1.6.1"}, {"lang", "en"}, {"store_id", "7"}});
    ASSERT_TRUE(request());
    auto first = server.requests().back();
    EXPECT_EQ(first.path, "/api/__dev/echo");
    EXPECT_EQ(header(first, "version"), std::optional<std::string>("1.6.1"));
    EXPECT_EQ(header(first, "store_id"), std::optional<std::string>("7"));

    ModifyDIoHeaderMessage update;
    update.headers =
        headerMap({{"store_id", nullptr}, {"authorization", "Bearer t1"}, {"company_id", nullptr}});
    ASSERT_TRUE(send(std::move(update)).isRight());
    ASSERT_TRUE(request());
    auto second = server.requests().back();
    EXPECT_FALSE(header(second, "store_id").has_value());
    EXPECT_FALSE(header(second, "company_id").has_value());
    EXPECT_EQ(header(second, "authorization"), std::optional<std::string>("Bearer t1"));
    EXPECT_EQ(header(second, "lang"), std::optional<std::string>("en"));

    ModifyDIoHeaderMessage again;  // removing an absent header is harmless
    again.headers = headerMap({{"store_id", nullptr}});
    EXPECT_TRUE(send(std::move(again)).isRight());
    EXPECT_TRUE(request());
}

TEST_F(SyncClientTest, ProxyRoutesThroughALoopbackProxyAndNullGoesDirectAgain) {
    devserver::DevServer proxy;
    ASSERT_GT(proxy.start(), 0);
    startWorker();
    initDio({{"lang", "en"}});
    ModifyDIoProxyMessage through;
    through.proxy = "127.0.0.1:" + std::to_string(proxy.port());
    ASSERT_TRUE(send(std::move(through)).isRight());
    ASSERT_TRUE(request());
    EXPECT_TRUE(server.requests().empty());
    ASSERT_EQ(proxy.requests().size(), 1u);
    EXPECT_EQ(header(proxy.requests()[0], "lang"), std::optional<std::string>("en"));  // same headers

    ASSERT_TRUE(send(ModifyDIoProxyMessage{}).isRight());
    ASSERT_TRUE(request());
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(proxy.requests().size(), 1u);
    worker->stop();
    worker.reset();
    proxy.stop();
}

TEST_F(SyncClientTest, RefusedAccessTellsTheUiSideAndFailsTheRequest) {
    startWorker();
    initDio(Json::object());
    struct Case {
        const char* name;
        devserver::Fault fault;
        bool refused;
    };
    const Case cases[] = {
        {"status 403", {.path = "/api/__dev/echo", .status = 403, .times = 1}, true},
        {"body code 403",
         {.path = "/api/__dev/echo", .body = R"({"code":"403","message":"x","info":null})", .times = 1},
         true},
        {"code 403 as a number",
         {.path = "/api/__dev/echo", .body = R"({"code":403,"message":"x"})", .times = 1},
         false},
        {"a list body", {.path = "/api/__dev/echo", .body = R"([{"code":"403"}])", .times = 1}, false},
        {"status 500", {.path = "/api/__dev/echo", .status = 500, .times = 1}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = users->calls;
        server.addFault(c.fault);
        EXPECT_FALSE(request() && c.refused);
        if (c.refused) {
            EXPECT_TRUE(waitUntil([&] { return users->calls == before + 1; }));
        } else {
            // a later request is answered after whatever the first one told the UI side
            ASSERT_TRUE(request());
            pavu_test::drainPostedEvents();
            EXPECT_EQ(users->calls, before);
        }
    }
}

TEST(SyncClientBaseUrl, DevIsPlainHttpUatAndProdHttps) {
    const QByteArray saved = qgetenv("PAVU_API_BASE_URL");
    qunsetenv("PAVU_API_BASE_URL");
    EXPECT_EQ(syncClientBaseUrl(config_module::Flavor::dev), "http://127.0.0.1:18080/api");
    EXPECT_TRUE(syncClientBaseUrl(config_module::Flavor::uat).starts_with("https://"));
    EXPECT_TRUE(syncClientBaseUrl(config_module::Flavor::prod).starts_with("https://"));
    EXPECT_TRUE(syncClientBaseUrl(config_module::Flavor::prod).ends_with("/api"));
    EXPECT_NE(syncClientBaseUrl(config_module::Flavor::uat), syncClientBaseUrl(config_module::Flavor::prod));
    if (!saved.isEmpty()) qputenv("PAVU_API_BASE_URL", saved);
}

TEST_F(SyncClientTest, HeaderChangeReachesRequestsBuiltAfterItOnly) {
    // on this thread, with its own DI: the handlers act on the calling context's client
    pavu_test::await(InitDioHandler().handle([] {
        InitDioMessage m;
        m.headers = JsonMap(Json{{"store_id", "7"}});
        return m;
    }()));
    auto api = DI::get<zq_http_kit::ApiService>();
    EXPECT_TRUE(api->interceptors().size() == 1);
    auto before = api->post<Json>("/__dev/echo");
    ModifyDIoHeaderMessage change;
    change.headers = JsonMap(Json{{"store_id", "8"}});
    pavu_test::await(ModifyDIoHeaderHandler().handle(change));
    auto after = api->post<Json>("/__dev/echo");
    ASSERT_TRUE(pavu_test::await(before.execute()).isRight());
    EXPECT_EQ(header(server.requests().back(), "store_id"), std::optional<std::string>("7"));
    ASSERT_TRUE(pavu_test::await(after.execute()).isRight());
    EXPECT_EQ(header(server.requests().back(), "store_id"), std::optional<std::string>("8"));
    api.reset();
    DI::unregister<zq_http_kit::ApiService>();
}

// ---- the account handlers through the sync thread

void openUserDatabase() {
    auto db = std::make_shared<AppDatabase>("pos_user_dev.db");
    db->open();
    DI::registerSingleton<AppDatabase>(db);
}

TEST_F(SyncClientTest, AccountHandlersAnswerFromTheUserDatabase) {
    startWorker(&openUserDatabase);
    UserUpdateMessage save;
    save.loginName = "amina";
    save.password = "0123456789abcdef0123456789abcdef";
    save.phone = "0700111222";
    save.user.userId = 42;
    save.user.token = "t";
    ASSERT_TRUE(send(std::move(save)).isRight());

    UserQueryByNameMessage byName;
    byName.loginMethod = "phone";
    byName.loginName = "0700111222";
    byName.password = "0123456789abcdef0123456789abcdef";
    auto found = send<UserEntity>(byName);
    ASSERT_TRUE(found.isRight());
    ASSERT_TRUE(found.right().has_value());
    EXPECT_EQ(found.right()->userId, std::optional<int64_t>(42));
    byName.password = "ffffffffffffffffffffffffffffffff";
    auto wrong = send<UserEntity>(byName);
    ASSERT_TRUE(wrong.isRight());
    EXPECT_FALSE(wrong.right().has_value());

    UserQueryByUserIdMessage byId;
    byId.userId = 42;
    auto vo = send<UserTableVO>(byId);
    ASSERT_TRUE(vo.isRight() && vo.right().has_value());
    EXPECT_TRUE(vo.right()->password.value_or("").starts_with("pbkdf2-sha256$"));

    UserCompanyMutInsertMessage companies;
    companies.userId = 42;
    companies.companies.push_back(CompanyEntity{});
    companies.companies[0].id = "9001";
    ASSERT_TRUE(send(std::move(companies)).isRight());
    UserCompanyGetUserAllCompanyMessage read;
    read.userId = 42;
    auto list = send<std::vector<UserCompanyVO>>(read);
    ASSERT_TRUE(list.isRight());
    ASSERT_EQ(list.right()->size(), 1u);
    EXPECT_EQ(list.right()->at(0).companyId, "9001");

    // malformed stored companies give an error reply
    auto file = Database::open(root() / "data_module_test" / "databases" / "pos_user_dev.db");
    file->execute("UPDATE user_company SET companies = 'oops'");
    EXPECT_TRUE(send<std::vector<UserCompanyVO>>(read).isLeft());
}

TEST_F(SyncClientTest, AccountHandlersFailWithoutTheUserDatabase) {
    startWorker();
    UserQueryExistByNameMessage exists;
    exists.loginMethod = "phone";
    exists.loginName = "amina";
    EXPECT_TRUE(send(std::move(exists)).isLeft());
}

}  // namespace
}  // namespace data_module::testing
