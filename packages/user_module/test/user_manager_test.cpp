// UserManager.setUser against the real sync thread and tools/devserver: the headers of the
// signed-in user in both execution contexts, the order of the two sync messages, and the token
// kept out of every log line.
#include "user_module/src/manager/user_manager.h"

#include "core_module/src/base/event_hub.h"
#include "core_module/src/di/di.h"
#include "data_module/src/sync_worker/isolate_data.h"
#include "data_module/src/sync_worker/message/sync_message_types.h"
#include "data_module/src/sync_worker/session_handlers.h"
#include "data_module/src/sync_worker/sync_client_handlers.h"
#include "data_module/src/sync_worker/sync_handler_maps.h"
#include "data_module/test/sync_test_support.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/dio_log_interceptor.h"
#include "zq_http_kit/src/request_builder.h"
#include "zq_logger_kit/src/app_logger.h"
#include "zq_logger_kit/src/recording_logger.h"

#include <nlohmann/json.hpp>

#include <QCoro/QCoroTimer>

#include <gtest/gtest.h>

#include <mutex>

namespace user_module {
namespace {

using core_module::DI;
using data_module::testing::FunctionHandler;
using Json = nlohmann::ordered_json;

constexpr const char* kProbePath = "/pos/posPush/errorLog";

// What the sync context did, in the order it did it.
std::mutex gSyncStepsMutex;
std::vector<std::string> gSyncSteps;
void syncStep(std::string step) {
    std::lock_guard lock(gSyncStepsMutex);
    gSyncSteps.push_back(std::move(step));
}
std::vector<std::string> syncSteps() {
    std::lock_guard lock(gSyncStepsMutex);
    return gSyncSteps;
}

// The real header handler, slowed down: a user id sent without waiting would overtake it.
QCoro::Task<data_module::JsonValue> slowHeaderHandler(data_module::ModifyDIoHeaderMessage message) {
    syncStep("headers begin");
    co_await QCoro::sleepFor(std::chrono::milliseconds(40));
    auto task = data_module::ModifyDIoHeaderHandler().handle(std::move(message));
    co_await std::move(task);
    syncStep("headers end");
    co_return data_module::JsonValue();
}
QCoro::Task<data_module::JsonValue> recordingUserIdHandler(data_module::SetUserIdMessage message) {
    syncStep("user id");
    auto task = data_module::SetUserIdHandler().handle(std::move(message));
    co_await std::move(task);
    co_return data_module::JsonValue();
}
// A request of the sync context's own client.
QCoro::Task<bool> syncRequest(data_module::GetWorkManagerWorking) {
    auto builder = DI::get<zq_http_kit::ApiService>()->post<Json>(kProbePath);
    auto result = co_await builder.execute();
    co_return result.isRight();
}
// The sync context's current user id.
QCoro::Task<data_module::JsonMap> syncUserId(data_module::QueryUnUploadLoggerMessage) {
    const auto record = core_module::DI::tryGet<data_module::IsolateData>();
    Json state = Json::object();
    state["userId"] = record && record->userId ? Json(*record->userId) : Json(nullptr);
    co_return data_module::JsonMap(state);
}

data_module::MessageHandlerMap userManagerTestHandlers() {
    using namespace data_module;
    MessageHandlerMap map = syncMessageHandlers();
    MessageHandlerMap probes;
    probes.add(std::make_shared<FunctionHandler<ModifyDIoHeaderMessage, JsonValue>>(&slowHeaderHandler));
    probes.add(std::make_shared<FunctionHandler<SetUserIdMessage, JsonValue>>(&recordingUserIdHandler));
    probes.add(std::make_shared<FunctionHandler<GetWorkManagerWorking, bool>>(&syncRequest));
    probes.add(std::make_shared<FunctionHandler<QueryUnUploadLoggerMessage, JsonMap>>(&syncUserId));
    map.merge(probes);
    return map;
}

// Every line written anywhere while the test runs: Qt's output of both threads, the UI logger,
// the sync context's log events.
std::mutex gQtLinesMutex;
std::vector<std::string> gQtLines;
void collectQtLine(QtMsgType, const QMessageLogContext&, const QString& line) {
    std::lock_guard lock(gQtLinesMutex);
    gQtLines.push_back(line.toStdString());
}

data_module::UserEntity signedIn(const char* token, std::optional<int64_t> isSuper,
                                 std::optional<int64_t> userId) {
    data_module::UserEntity user;
    user.access_token = std::string(token);
    user.isSuper = isSuper;
    user.userId = userId;
    return user;
}

class UserManagerTest : public ::testing::Test {
public:
    void SetUp() override {
        {
            std::lock_guard lock(gSyncStepsMutex);
            gSyncSteps.clear();
        }
        {
            std::lock_guard lock(gQtLinesMutex);
            gQtLines.clear();
        }
        previousHandler = qInstallMessageHandler(&collectQtLine);
        ASSERT_GT(server.start(), 0);
        savedBase = qgetenv("PAVU_API_BASE_URL");
        qputenv("PAVU_API_BASE_URL", QByteArray::fromStdString(server.baseUrl()));
        recording = std::make_shared<zq_logger_kit::RecordingLogger>();
        logger = std::make_shared<zq_logger_kit::AppLogger>(
            std::vector<std::shared_ptr<zq_logger_kit::AbsLogger>>{recording});
        DI::registerSingleton<zq_logger_kit::AppLogger>(logger);
        api = std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(),
            std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{
                std::make_shared<zq_http_kit::DioLogInterceptor>(logger)},
            zq_http_kit::HeaderMap{{"lang", "en"}});
        DI::registerSingleton<zq_http_kit::ApiService>(api);
        DI::registerSingleton<data_module::AbsSyncWorker>(worker);
        syncLines = core_module::EventHub::on<data_module::LoggerMessage>().listen(
            [this](const data_module::LoggerMessage& e) { logLines.push_back(e.message); });
        syncErrors = core_module::EventHub::on<data_module::LoggerErrorMessage>().listen(
            [this](const data_module::LoggerErrorMessage& e) {
                logLines.push_back(e.message + " " + e.error.value_or("") + " " + e.stackTree.value_or(""));
            });
    }
    void TearDown() override {
        worker->stop();
        syncLines.cancel();
        syncErrors.cancel();
        DI::unregister<data_module::AbsSyncWorker>();
        DI::unregister<zq_http_kit::ApiService>();
        DI::unregister<zq_logger_kit::AppLogger>();
        api.reset();  // its idle connection would hold the server's stop
        server.stop();
        if (savedBase.isEmpty()) {
            qunsetenv("PAVU_API_BASE_URL");
        } else {
            qputenv("PAVU_API_BASE_URL", savedBase);
        }
        qInstallMessageHandler(previousHandler);
    }

    // Starts the sync thread and gives its client the UI's headers of before sign-in.
    QCoro::Task<core_module::Either<data_module::SyncError, std::optional<data_module::JsonValue>>>
    initDio() {
        data_module::InitDioMessage init;
        init.headers = data_module::JsonMap(Json{{"lang", "en"}});
        return worker->sendMessage(std::move(init));
    }

    // The headers of one request of each context, in that order.
    std::pair<devserver::RecordedRequest, devserver::RecordedRequest> requestFromBothContexts() {
        auto builder = api->post<Json>(kProbePath);
        EXPECT_TRUE(pavu_test::await(builder.execute()).isRight());
        const auto ui = server.requests().back();
        const auto answer = pavu_test::await(worker->sendMessage<bool>(data_module::GetWorkManagerWorking{}));
        EXPECT_TRUE(answer.isRight() && answer.right().value_or(false));
        const auto sync = server.requests().back();
        return {ui, sync};
    }
    Json syncUserIdNow() {
        const auto answer = pavu_test::await(
            worker->sendMessage<data_module::JsonMap>(data_module::QueryUnUploadLoggerMessage{}));
        EXPECT_TRUE(answer.isRight() && answer.right());
        return answer.isRight() && answer.right() ? answer.right()->json()["userId"] : Json("unanswered");
    }
    void expectBothContexts(std::optional<std::string> authorization, std::optional<std::string> isSuper) {
        const auto [ui, sync] = requestFromBothContexts();
        EXPECT_EQ(ui.path, std::string("/api") + kProbePath);
        EXPECT_EQ(sync.path, std::string("/api") + kProbePath);
        EXPECT_EQ(ui.header("authorization"), authorization);
        EXPECT_EQ(sync.header("authorization"), authorization);
        EXPECT_EQ(ui.header("is_super"), isSuper);
        EXPECT_EQ(sync.header("is_super"), isSuper);
        EXPECT_EQ(sync.header("lang"), std::optional<std::string>("en"));  // the other headers stay
    }
    std::vector<std::string> everyLogLine() {
        std::vector<std::string> lines = logLines;
        for (const auto& record : recording->records) lines.push_back(record.message.toStdString());
        std::lock_guard lock(gQtLinesMutex);
        lines.insert(lines.end(), gQtLines.begin(), gQtLines.end());
        return lines;
    }

    devserver::DevServer server;
    QByteArray savedBase;
    QtMessageHandler previousHandler = nullptr;
    std::shared_ptr<zq_logger_kit::RecordingLogger> recording;
    std::shared_ptr<zq_logger_kit::AppLogger> logger;
    std::shared_ptr<zq_http_kit::ApiService> api;
    std::shared_ptr<data_module::SyncWorker> worker = std::make_shared<data_module::SyncWorker>(
        data_module::SyncWorkerOptions{.syncHandlers = &userManagerTestHandlers});
    std::vector<std::string> logLines;
    core_module::StreamSubscription syncLines;
    core_module::StreamSubscription syncErrors;
    UserManager users;
};

TEST_F(UserManagerTest, EachUserSetsTheSameHeadersInBothContextsAndNobodyRemovesThem) {
    pavu_test::await(worker->start());
    ASSERT_TRUE(pavu_test::await(initDio()).isRight());
    struct Case {
        const char* name;
        std::optional<data_module::UserEntity> user;
        std::optional<std::string> authorization;
        std::optional<std::string> isSuper;
        Json userId;
    };
    const Case cases[] = {
        {"a super user", signedIn("tok-a", 1, 77), "Bearer tok-a", "1", 77},
        {"another user replaces it", signedIn("tok-b", 0, 78), "Bearer tok-b", "0", 78},
        {"nobody", std::nullopt, std::nullopt, std::nullopt, nullptr},
        {"a user without isSuper and id", signedIn("tok-c", std::nullopt, std::nullopt), "Bearer tok-c", "0",
         nullptr},
        {"nobody again", std::nullopt, std::nullopt, std::nullopt, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pavu_test::await(users.setUser(c.user));
        EXPECT_EQ(users.user(), c.user);
        expectBothContexts(c.authorization, c.isSuper);
        EXPECT_EQ(syncUserIdNow(), c.userId);
    }
}

TEST_F(UserManagerTest, TheUserIdIsSentOnlyAfterTheHeadersWereAnswered) {
    pavu_test::await(worker->start());
    ASSERT_TRUE(pavu_test::await(initDio()).isRight());
    pavu_test::await(users.setUser(signedIn("tok-order", 1, 5)));
    pavu_test::await(users.setUser(std::nullopt));
    const std::vector<std::string> once = {"headers begin", "headers end", "user id"};
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(syncSteps(), twice);
}

TEST_F(UserManagerTest, ASetUserBeforeTheWorkerStartsCompletesOnceItHasAnswered) {
    auto init = initDio();  // queued like every request made before the start
    auto setUser = users.setUser(signedIn("tok-early", 2, 99));
    data_module::testing::settle();
    EXPECT_FALSE(setUser.isReady());
    // the UI context's client has the headers at once
    EXPECT_EQ(api->headers().get("authorization"), std::optional<std::string>("Bearer tok-early"));
    EXPECT_TRUE(syncSteps().empty());

    pavu_test::await(worker->start());
    pavu_test::await(std::move(setUser));
    EXPECT_TRUE(pavu_test::await(std::move(init)).isRight());
    EXPECT_EQ(syncSteps(), (std::vector<std::string>{"headers begin", "headers end", "user id"}));
    expectBothContexts("Bearer tok-early", "2");
    EXPECT_EQ(syncUserIdNow(), 99);
}

TEST_F(UserManagerTest, AFailedExchangeKeepsTheUiSideChanged) {
    // no InitDioMessage: the sync context has no client, so the header message fails
    pavu_test::await(worker->start());
    pavu_test::await(users.setUser(signedIn("tok-alone", std::nullopt, 12)));
    ASSERT_TRUE(users.user());
    EXPECT_EQ(api->headers().get("authorization"), std::optional<std::string>("Bearer tok-alone"));
    EXPECT_EQ(api->headers().get("is_super"), std::optional<std::string>("0"));
    EXPECT_EQ(syncUserIdNow(), 12);  // the user id message is sent all the same
}

TEST_F(UserManagerTest, TheBearerTokenIsInNoLogLineOfEitherContext) {
    pavu_test::await(worker->start());
    ASSERT_TRUE(pavu_test::await(initDio()).isRight());
    pavu_test::await(users.setUser(signedIn("tok-secret-4711", 1, 3)));
    expectBothContexts("Bearer tok-secret-4711", "1");
    pavu_test::await(users.setUser(std::nullopt));
    expectBothContexts(std::nullopt, std::nullopt);
    data_module::testing::settle();

    const auto lines = everyLogLine();
    bool maskedLine = false;
    for (const auto& line : lines) {
        EXPECT_EQ(line.find("tok-secret-4711"), std::string::npos) << line;
        maskedLine = maskedLine || line.find(std::string("authorization: ") +
                                             zq_http_kit::kAuthorizationMask) != std::string::npos;
    }
    EXPECT_TRUE(maskedLine) << "the UI client logged no request with the header";
}

}  // namespace
}  // namespace user_module
