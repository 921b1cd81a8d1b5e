// UserManager.setUser against the real sync thread and tools/devserver: the headers of the
// signed-in user in both execution contexts, the order of the two sync messages, and the token
// kept out of every log line.
#include "user_module/src/manager/user_manager.h"

#include "user_module/generated/l10n/user_texts.h"

#include "config_module/src/config.h"
#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/helper/tracking_repository.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/route.h"
#include "core_module/src/router/stack_router.h"
#include "core_module/src/services/crash/crash_repository.h"
#include "core_module/src/ui/component/toast.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/db/app_database.h"
#include "data_module/src/db/table/app/company_app_user_table.h"
#include "data_module/src/entity/login_cache_entity.h"
#include "data_module/src/entity/user_all_info_version_entity.h"
#include "data_module/src/login_cache/login_cache_store.h"
#include "data_module/src/sync_worker/isolate_data.h"
#include "data_module/src/sync_worker/message/app_db_messages.h"
#include "data_module/src/sync_worker/message/sync_message_types.h"
#include "data_module/src/sync_worker/session_handlers.h"
#include "data_module/src/sync_worker/sync_client_handlers.h"
#include "data_module/src/sync_worker/sync_handler_maps.h"
#include "data_module/test/sync_test_support.h"
#include "service_module/src/pos/pos_service.h"
#include "service_module/src/user/user_events.h"
#include "tests/support/event_wait.h"
#include "tools/devserver/dev_server.h"
#include "user_module/src/manager/session_user_info.h"
#include "user_module/src/service/user_open_service_impl.h"
#include "zq_database_kit/src/database/database.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/dio_log_interceptor.h"
#include "zq_http_kit/src/request_builder.h"
#include "zq_logger_kit/src/app_logger.h"
#include "zq_logger_kit/src/recording_logger.h"
#include "zq_storage_kit/src/kv_storage_service.h"

#include <nlohmann/json.hpp>

#include <QCoro/QCoroTimer>
#include <QLabel>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include <QTemporaryDir>

#include <mutex>
#include <stdexcept>
#include <tuple>

namespace user_module {
namespace {

using core_module::DI;
using data_module::testing::FunctionHandler;
using Json = nlohmann::ordered_json;

// Both contexts post to this path, and the server records it with "/api" in front. The clean-up
// failure reports of a logout arrive under the same path, so errorLogContents tells the two apart
// by the "content" field of the body.
constexpr const char* kProbePath = "/pos/posPush/errorLog";

// What the sync context did, in the order it did it.
std::mutex gSyncStepsMutex;
// Written on the sync thread and read on the test thread, so every access holds gSyncStepsMutex.
// The same mutex guards gHeaderSets.
std::vector<std::string> gSyncSteps;
void syncStep(std::string step) {
    std::lock_guard lock(gSyncStepsMutex);
    gSyncSteps.push_back(std::move(step));
}
// Hands out a copy made under the lock, so a test can compare it while the sync thread goes on
// appending.
std::vector<std::string> syncSteps() {
    std::lock_guard lock(gSyncStepsMutex);
    return gSyncSteps;
}

// The header maps the sync context received, in order.
std::vector<Json> gHeaderSets;
std::vector<Json> headerSets() {
    std::lock_guard lock(gSyncStepsMutex);
    return gHeaderSets;
}

// The real header handler, slowed down: a user id sent without waiting would overtake it.
QCoro::Task<data_module::JsonValue> slowHeaderHandler(data_module::ModifyDIoHeaderMessage message) {
    {
        // The headers are noted before the message is moved into the real handler below. The inner
        // block gives the lock back before syncStep, which takes the same non-recursive mutex and
        // would otherwise deadlock.
        std::lock_guard lock(gSyncStepsMutex);
        gHeaderSets.push_back(message.headers.json());
    }
    syncStep("headers begin");
    // The pause suspends the coroutine and leaves the sync thread free to take the next message. A
    // user id sent too early would therefore be noted between "headers begin" and "headers end".
    co_await QCoro::sleepFor(std::chrono::milliseconds(40));
    auto task = data_module::ModifyDIoHeaderHandler().handle(std::move(message));
    co_await std::move(task);
    // Reached only when the real handler finished without throwing, so a failing header message
    // leaves "headers begin" without its "headers end".
    syncStep("headers end");
    co_return data_module::JsonValue();
}
QCoro::Task<data_module::JsonValue> recordingUserIdHandler(data_module::SetUserIdMessage message) {
    syncStep("user id");
    auto task = data_module::SetUserIdHandler().handle(std::move(message));
    co_await std::move(task);
    co_return data_module::JsonValue();
}
// The real handler of a session message, after noting its step.
template <class M, class H>
QCoro::Task<data_module::JsonValue> recordedSessionStep(M message) {
    // The step is noted before the handler runs and marks the arrival of the message, not its
    // completion. The name noted is the one the tests expect, such as "SetCompanyMessage".
    syncStep(std::string(M::kName));
    H handler;
    auto task = handler.handle(std::move(message));
    co_await std::move(task);
    co_return data_module::JsonValue();
}
// A request of the sync context's own client.
QCoro::Task<bool> syncRequest(data_module::GetWorkManagerWorking) {
    // The message type is only a carrier: userManagerTestHandlers binds it to this function, so a
    // test can make the sync context send a request and get a bool back. The handler runs in the
    // sync context and takes the client registered there, which exists only after an
    // InitDioMessage.
    auto builder = DI::get<zq_http_kit::ApiService>()->post<Json>(kProbePath);
    auto result = co_await builder.execute();
    co_return result.isRight();
}
// The sync context's current user id.
QCoro::Task<data_module::JsonMap> syncUserId(data_module::QueryUnUploadLoggerMessage) {
    const auto record = core_module::DI::tryGet<data_module::IsolateData>();
    Json state = Json::object();
    // A missing record and a record without a user id both answer JSON null, which is what the
    // tests expect after a sign-out.
    state["userId"] = record && record->userId ? Json(*record->userId) : Json(nullptr);
    co_return data_module::JsonMap(state);
}

data_module::MessageHandlerMap userManagerTestHandlers() {
    using namespace data_module;
    // Starting from the production map keeps the messages that have no probe, such as
    // InitDioMessage or UserUpdateMessage, on their real handlers.
    MessageHandlerMap map = syncMessageHandlers();
    MessageHandlerMap probes;
    probes.add(std::make_shared<FunctionHandler<ModifyDIoHeaderMessage, JsonValue>>(&slowHeaderHandler));
    probes.add(std::make_shared<FunctionHandler<SetUserIdMessage, JsonValue>>(&recordingUserIdHandler));
    // These two types do not run their production work in the tests. They carry a request and a
    // user id query, and neither notes a step, so probing does not disturb the expected step
    // lists.
    probes.add(std::make_shared<FunctionHandler<GetWorkManagerWorking, bool>>(&syncRequest));
    probes.add(std::make_shared<FunctionHandler<QueryUnUploadLoggerMessage, JsonMap>>(&syncUserId));
    probes.add(std::make_shared<FunctionHandler<SetSymbolConfigMessage, JsonValue>>(
        &recordedSessionStep<SetSymbolConfigMessage, SetSymbolConfigHandler>));
    probes.add(std::make_shared<FunctionHandler<SetCompanyMessage, JsonValue>>(
        &recordedSessionStep<SetCompanyMessage, SetCompanyHandler>));
    probes.add(std::make_shared<FunctionHandler<SetStoreIdMessage, JsonValue>>(
        &recordedSessionStep<SetStoreIdMessage, SetStoreIdHandler>));
    // Merged last: the tests need the probes to answer in place of the production handlers of the
    // same message types. If the production handlers stayed, no step would be recorded and every
    // step comparison would fail.
    map.merge(probes);
    return map;
}

// Every line written anywhere while the test runs: Qt's output of both threads, the UI logger,
// the sync context's log events.
std::mutex gQtLinesMutex;
std::vector<std::string> gQtLines;
// Qt has one message handler for the whole process and calls it on the thread that logs, so lines
// of the UI and the sync thread meet here. That is why the list has a mutex of its own.
void collectQtLine(QtMsgType, const QMessageLogContext&, const QString& line) {
    std::lock_guard lock(gQtLinesMutex);
    gQtLines.push_back(line.toStdString());
}

// An absent isSuper is not the same as 0 in the entity, yet both lead to the header "is_super: 0";
// an absent userId leads to a null id in the sync context.
data_module::UserEntity signedIn(const char* token, std::optional<int64_t> isSuper,
                                 std::optional<int64_t> userId) {
    data_module::UserEntity user;
    user.access_token = std::string(token);
    user.isSuper = isSuper;
    user.userId = userId;
    return user;
}

// Runs a UserManager against a real sync thread, with both contexts talking to one local server.
// SetUp does not start the thread: each test does that, because one of them needs the time before
// the start. A test that sends requests from the sync context must also call initDio.
class UserManagerTest : public ::testing::Test {
public:
    // The global lists outlive a test and are emptied first. The rest follows its dependencies:
    // the server must be listening before its address can go into the environment and the UI
    // client, and the logger must exist before the client's interceptor takes it.
    void SetUp() override {
        {
            std::lock_guard lock(gSyncStepsMutex);
            gSyncSteps.clear();
            gHeaderSets.clear();
        }
        {
            std::lock_guard lock(gQtLinesMutex);
            gQtLines.clear();
        }
        previousHandler = qInstallMessageHandler(&collectQtLine);
        ASSERT_GT(server.start(), 0);
        savedBase = qgetenv("PAVU_API_BASE_URL");
        // InitDioMessage as built in initDio carries headers only, no address. The variable is set
        // here, before any test starts the sync thread, so that its client reaches the same local
        // server.
        qputenv("PAVU_API_BASE_URL", QByteArray::fromStdString(server.baseUrl()));
        recording = std::make_shared<zq_logger_kit::RecordingLogger>();
        logger = std::make_shared<zq_logger_kit::AppLogger>(
            std::vector<std::shared_ptr<zq_logger_kit::AbsLogger>>{recording});
        DI::registerSingleton<zq_logger_kit::AppLogger>(logger);
        // The log interceptor writes this client's requests into the recording logger, where the
        // token test looks for them. "lang" is a header no session setter owns, so it shows that
        // setting and removing session headers leaves others alone.
        api = std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(),
            std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{
                std::make_shared<zq_http_kit::DioLogInterceptor>(logger)},
            zq_http_kit::HeaderMap{{"lang", "en"}});
        DI::registerSingleton<zq_http_kit::ApiService>(api);
        // Registered under the abstract type, the one the code under test can look up, while the
        // fixture keeps the concrete type for start and stop.
        DI::registerSingleton<data_module::AbsSyncWorker>(worker);
        syncLines = core_module::EventHub::on<data_module::LoggerMessage>().listen(
            [this](const data_module::LoggerMessage& e) { logLines.push_back(e.message); });
        syncErrors = core_module::EventHub::on<data_module::LoggerErrorMessage>().listen(
            [this](const data_module::LoggerErrorMessage& e) {
                // Message, error and stack text are joined into one line, so a token in any of the
                // three is found by a single search.
                logLines.push_back(e.message + " " + e.error.value_or("") + " " + e.stackTree.value_or(""));
            });
    }
    // The worker stops before the registrations and the server go away. The Qt message handler is
    // put back last, so lines written during the shutdown still end up in the collected list.
    void TearDown() override {
        worker->stop();
        syncLines.cancel();
        syncErrors.cancel();
        DI::unregister<data_module::AbsSyncWorker>();
        DI::unregister<zq_http_kit::ApiService>();
        DI::unregister<zq_logger_kit::AppLogger>();
        api.reset();  // its idle connection would hold the server's stop
        server.stop();
        // qgetenv returns an empty array both for an unset variable and for an empty one, so a
        // variable that was set but empty comes back as unset.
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
        // Until this message is handled the sync context has no client: header messages fail and
        // syncRequest has nothing to send with. It may be sent before the worker starts and then
        // waits in the queue.
        data_module::InitDioMessage init;
        init.headers = data_module::JsonMap(Json{{"lang", "en"}});
        return worker->sendMessage(std::move(init));
    }

    // The headers of one request of each context, in that order.
    std::pair<devserver::RecordedRequest, devserver::RecordedRequest> requestFromBothContexts() {
        // Each request is awaited before the last recorded one is read, so requests().back() is
        // the one just sent and the two contexts cannot be mixed up. Each call adds two entries to
        // the server's record.
        auto builder = api->post<Json>(kProbePath);
        EXPECT_TRUE(pavu_test::await(builder.execute()).isRight());
        const auto ui = server.requests().back();
        const auto answer = pavu_test::await(worker->sendMessage<bool>(data_module::GetWorkManagerWorking{}));
        // The answer can fail, hold no value or hold false when the sync context's own request
        // failed; all three fail the check.
        EXPECT_TRUE(answer.isRight() && answer.right().value_or(false));
        const auto sync = server.requests().back();
        return {ui, sync};
    }
    Json syncUserIdNow() {
        const auto answer = pavu_test::await(
            worker->sendMessage<data_module::JsonMap>(data_module::QueryUnUploadLoggerMessage{}));
        EXPECT_TRUE(answer.isRight() && answer.right());
        // The text "unanswered" keeps a failed exchange apart from a real null id, so a test that
        // expects no user cannot pass because the sync context did not reply.
        return answer.isRight() && answer.right() ? answer.right()->json()["userId"] : Json("unanswered");
    }
    // An empty optional means the header must be absent, not empty:
    // expectBothContexts(std::nullopt, std::nullopt) demands that neither context sends the two
    // headers.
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
        // Three sources flow together here: the sync context's log events, the UI logger's records
        // and the Qt output. Only the last is filled from both threads directly, hence the lock
        // just for it.
        std::vector<std::string> lines = logLines;
        for (const auto& record : recording->records) lines.push_back(record.message.toStdString());
        std::lock_guard lock(gQtLinesMutex);
        lines.insert(lines.end(), gQtLines.begin(), gQtLines.end());
        return lines;
    }

    // Members are destroyed in reverse order of declaration, so users goes first and the server
    // last, after everything that talks to it.
    devserver::DevServer server;
    QByteArray savedBase;
    QtMessageHandler previousHandler = nullptr;
    std::shared_ptr<zq_logger_kit::RecordingLogger> recording;
    std::shared_ptr<zq_logger_kit::AppLogger> logger;
    std::shared_ptr<zq_http_kit::ApiService> api;
    // Created with the test's handler map but not started. Messages sent in this state are queued
    // and answered after start().
    std::shared_ptr<data_module::SyncWorker> worker = std::make_shared<data_module::SyncWorker>(
        data_module::SyncWorkerOptions{.syncHandlers = &userManagerTestHandlers});
    std::vector<std::string> logLines;
    core_module::StreamSubscription syncLines;
    core_module::StreamSubscription syncErrors;
    UserManager users;
};

// The cases share one UserManager and run in sequence, so each begins with the state the one
// before left. "nobody" therefore has to remove the headers of tok-b, and "nobody again" those of
// tok-c.
TEST_F(UserManagerTest, EachUserSetsTheSameHeadersInBothContextsAndNobodyRemovesThem) {
    pavu_test::await(worker->start());
    ASSERT_TRUE(pavu_test::await(initDio()).isRight());
    struct Case {
        const char* name;
        std::optional<data_module::UserEntity> user;
        std::optional<std::string> authorization;
        std::optional<std::string> isSuper;
        // Compared with the answer of syncUserId, where null stands for no user id. The user
        // without an id and the two cases without a user all expect null.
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
    // A sign-out goes through the same exchange as a sign-in: the header removal is answered
    // first, then the empty user id follows. Two calls thus give this list twice.
    const std::vector<std::string> once = {"headers begin", "headers end", "user id"};
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(syncSteps(), twice);
}

// initDio comes first because the queue keeps the order: the client has to exist in the sync
// context before the header message of setUser arrives there.
TEST_F(UserManagerTest, ASetUserBeforeTheWorkerStartsCompletesOnceItHasAnswered) {
    auto init = initDio();  // queued like every request made before the start
    auto setUser = users.setUser(signedIn("tok-early", 2, 99));
    // Pending events get their chance to run, so the task below is unfinished because no answer
    // exists and not because the event loop stood still.
    pavu_test::drainPostedEvents();  // no sync thread yet: nothing can answer it
    EXPECT_FALSE(setUser.isReady());
    // the UI context's client has the headers at once
    EXPECT_EQ(api->headers().get("authorization"), std::optional<std::string>("Bearer tok-early"));
    EXPECT_TRUE(syncSteps().empty());

    pavu_test::await(worker->start());
    pavu_test::await(std::move(setUser));
    EXPECT_TRUE(pavu_test::await(std::move(init)).isRight());
    EXPECT_EQ(syncSteps(), (std::vector<std::string>{"headers begin", "headers end", "user id"}));
    // isSuper is passed on as its number in text form: the 2 given above becomes the header "2",
    // not a yes or no.
    expectBothContexts("Bearer tok-early", "2");
    EXPECT_EQ(syncUserIdNow(), 99);
}

TEST_F(UserManagerTest, AFailedExchangeKeepsTheUiSideChanged) {
    // no InitDioMessage: the sync context has no client, so the header message fails
    pavu_test::await(worker->start());
    // The await returns normally although the header message fails, so the failure does not reach
    // the caller as an exception.
    pavu_test::await(users.setUser(signedIn("tok-alone", std::nullopt, 12)));
    ASSERT_TRUE(users.user());
    EXPECT_EQ(api->headers().get("authorization"), std::optional<std::string>("Bearer tok-alone"));
    EXPECT_EQ(api->headers().get("is_super"), std::optional<std::string>("0"));
    // An answer also shows that the sync thread keeps serving messages after the failed one.
    EXPECT_EQ(syncUserIdNow(), 12);  // the user id message is sent all the same
}

TEST_F(UserManagerTest, TheBearerTokenIsInNoLogLineOfEitherContext) {
    pavu_test::await(worker->start());
    ASSERT_TRUE(pavu_test::await(initDio()).isRight());
    // The token text occurs nowhere else in the test data, so a hit in any line can only come from
    // this sign-in. The requests that follow make both clients send it, and the sign-out covers
    // the lines written while it is removed.
    pavu_test::await(users.setUser(signedIn("tok-secret-4711", 1, 3)));
    expectBothContexts("Bearer tok-secret-4711", "1");
    pavu_test::await(users.setUser(std::nullopt));
    expectBothContexts(std::nullopt, std::nullopt);
    (void)syncUserIdNow();  // a round trip: the sync context's earlier log lines are here now

    const auto lines = everyLogLine();
    bool maskedLine = false;
    for (const auto& line : lines) {
        EXPECT_EQ(line.find("tok-secret-4711"), std::string::npos) << line;
        // Looks for a line where the mask stands in for the header's value. Without this check the
        // test would also pass if the client logged no headers at all, since the token would then
        // be absent for the wrong reason.
        maskedLine = maskedLine || line.find(std::string("authorization: ") +
                                             zq_http_kit::kAuthorizationMask) != std::string::npos;
    }
    EXPECT_TRUE(maskedLine) << "the UI client logged no request with the header";
}

// The identity the crash and tracking services were last given, and every call.
struct ReportedIdentity {
    // The counters are needed because the last identity alone is ambiguous: an empty optional is
    // the state before any call and also the state after a removal.
    int crashCalls = 0;
    int trackingCalls = 0;
    std::optional<core_module::CrashReporter> crash;
    std::optional<core_module::TrackingUser> tracking;
    std::vector<std::pair<QString, QString>> userProperties;
};
// Global because the providers that fill it are never removed from their repositories and outlive
// each test.
ReportedIdentity gReportedIdentity;

class IdentityCrashProvider : public core_module::CrashProvider {
public:
    QCoro::Task<> init() override { co_return; }
    void recordError(const std::exception_ptr&, const QString&) override {}
    void setUser(const std::optional<core_module::CrashReporter>& user) override {
        ++gReportedIdentity.crashCalls;
        gReportedIdentity.crash = user;
    }
    void setTag(const QString&, const QString&) override {}
};
class IdentityTrackingProvider : public core_module::TrackingProvider {
public:
    QCoro::Task<> init() override { co_return; }
    void trackScreen(const core_module::TrackingScreenEvent&, const QVariantMap&) override {}
    void setUser(const std::optional<core_module::TrackingUser>& user) override {
        ++gReportedIdentity.trackingCalls;
        gReportedIdentity.tracking = user;
    }
    // Properties are appended and never replaced, so back() is the last one reported.
    void setUserProperty(const QString& key, const QString& value) override {
        gReportedIdentity.userProperties.emplace_back(key, value);
    }
};

// The repositories live as long as the process: their recording providers are added once.
void recordReportedIdentity() {
    // The static initializer runs once per process. A provider added again by the next test would
    // count every call twice.
    static const bool added = [] {
        core_module::CrashRepository::instance().addProvider(std::make_shared<IdentityCrashProvider>());
        core_module::TrackingRepository::instance().addProvider(std::make_shared<IdentityTrackingProvider>());
        return true;
    }();
    (void)added;
    // Reset on each call, so the counters and identities start from zero for the test that calls
    // it, whatever ran before.
    gReportedIdentity = ReportedIdentity{};
}

// The POS module's release at sign-out, as a stand-in that can fail either way.
class PosReleaseStandIn : public service_module::POSOpenService {
public:
    // fails answers a failure with a stack text, throws raises an exception, and pricesNotWritten
    // answers a failure under the code kRetailPriceCacheNotWritten, which a sign-out records
    // without telling the cashier.
    enum class Outcome { released, fails, throws, pricesNotWritten };
    explicit PosReleaseStandIn(Outcome outcome, int delayMs = 0) : outcome_(outcome), delayMs_(delayMs) {}

    QCoro::Task<std::optional<service_module::SessionReleaseFailure>> releaseSessionData() override {
        // Counted before the delay and before any failure, so calls is the number of releases
        // begun, not of those that succeeded.
        ++calls;
        // The delay holds a logout open in the middle of its clean-up, which gives a test the time
        // to start a second one.
        if (delayMs_ > 0) co_await QCoro::sleepFor(std::chrono::milliseconds(delayMs_));
        // Thrown inside a coroutine, the exception is stored in the task and reaches the logout
        // where it awaits the release, not where it calls it.
        if (outcome_ == Outcome::throws) throw std::runtime_error("carts could not be written");
        if (outcome_ == Outcome::pricesNotWritten) {
            co_return service_module::SessionReleaseFailure{
                QString::fromLatin1(service_module::kRetailPriceCacheNotWritten),
                QStringLiteral("the store database refused the cached retail prices of store 7"), QString()};
        }
        if (outcome_ == Outcome::fails) {
            // The three texts are code, message and stack. In the report of the sign-out they
            // appear as "error: price cache is locked stack: #0 flushPrices".
            co_return service_module::SessionReleaseFailure{QStringLiteral("DatabaseError"),
                                                            QStringLiteral("price cache is locked"),
                                                            QStringLiteral("#0 flushPrices")};
        }
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<service_module::SessionReleaseFailure>> releaseCaches() override {
        co_return std::nullopt;
    }

    int calls = 0;

private:
    Outcome outcome_;
    int delayMs_;
};

// The two ids go different ways: the text id becomes the "company_id" header, while the numeric 42
// is the "company_id" of the tracking parameters.
data_module::CompanyEntity sessionCompany() {
    data_module::CompanyEntity company;
    company.id = "1790000000000000001";  // the server's text id differs from the numeric one
    company.companyId = 42;
    company.enterpriseId = 9;
    company.companyName = "Duka Kuu";
    company.currencySymbol = std::string("KSh");
    company.currencyCode = std::string("KES");
    // Deliberately at odds with the two decimals of the pattern below: the 3 expected later in
    // decimalDigits can only come from this field.
    company.decimalPlaces = 3;
    company.fromat = std::string("#,###.##");
    company.dateFormat = std::string("dd/MM/yyyy");
    return company;
}
data_module::StoreEntity sessionStore(int64_t id) {
    data_module::StoreEntity store;
    store.id = id;
    store.storeName = std::string("Westlands");
    return store;
}
data_module::ApplicationEntity posApplication() {
    data_module::ApplicationEntity application;
    // The system type is what the UI client sends as "platform_type": 40 here gives the header
    // "40".
    application.systemType = 40;
    return application;
}
// isSuper and permissions are optional on purpose: absent ones are reported differently from
// present ones, as "0" in the header and as the text "null" in the identity.
data_module::UserInfoEntity sessionUserInfo(std::optional<int64_t> isSuper,
                                            std::optional<std::vector<std::string>> permissions) {
    data_module::UserInfoEntity info;
    info.user = data_module::UserInfo{};
    info.user->id = 5001;
    info.user->username = std::string("cashier01");
    info.user->mail = std::string("cashier01@duka.ke");
    info.isSuper = isSuper;
    info.permissions = std::move(permissions);
    return info;
}

// The session headers of one request, absent ones included.
std::map<std::string, std::optional<std::string>> sessionHeadersOf(
    const devserver::RecordedRequest& request) {
    std::map<std::string, std::optional<std::string>> headers;
    for (const char* name :
         {"authorization", "is_super", "enterprise_id", "company_id", "store_id", "platform_type"}) {
        // An absent header is stored as an empty optional, so comparing two maps also proves which
        // headers were not sent. "lang" is not among the names and has to be checked separately.
        headers[name] = request.header(name);
    }
    return headers;
}

// Calls the setters in the order of a sign-in and compares one request of each context, then the
// exact sequence of sync messages, and at last the state after clear().
TEST_F(UserManagerTest, TheSettersGiveEachContextItsHeadersInOrderAndClearRemovesThem) {
    pavu_test::await(worker->start());
    ASSERT_TRUE(pavu_test::await(initDio()).isRight());
    recordReportedIdentity();

    pavu_test::await(users.setUser(signedIn("tok-s", 1, 77)));
    EXPECT_EQ(pavu_test::await(users.setCompany(sessionCompany())), std::nullopt);
    users.setStores({sessionStore(31), sessionStore(32)});
    pavu_test::await(users.setStore(sessionStore(31)));
    // Not awaited, and it sends nothing to the sync worker: "platform_type" appears in the UI
    // client's request only.
    users.setApplication(posApplication());
    // Runs after setUser, which had set "is_super" to "1". The information carries no isSuper and
    // so overwrites it with "0" in both contexts.
    EXPECT_EQ(pavu_test::await(users.setUserInfo(sessionUserInfo(std::nullopt, std::nullopt))), std::nullopt);

    using Headers = std::map<std::string, std::optional<std::string>>;
    const auto [ui, sync] = requestFromBothContexts();
    EXPECT_EQ(sessionHeadersOf(ui), (Headers{{"authorization", "Bearer tok-s"},
                                             {"is_super", "0"},  // the information has no isSuper
                                             {"enterprise_id", "9"},
                                             {"company_id", "1790000000000000001"},
                                             {"store_id", "31"},
                                             {"platform_type", "40"}}));
    EXPECT_EQ(sessionHeadersOf(sync), (Headers{{"authorization", "Bearer tok-s"},
                                               {"is_super", "0"},
                                               {"enterprise_id", "9"},
                                               {"company_id", "1790000000000000001"},
                                               {"store_id", "31"},
                                               {"platform_type", std::nullopt}}));
    // setCompany sends the symbol configuration first, then its headers, then the company itself.
    // setStore sends its headers before the store id. setApplication adds no step.
    EXPECT_EQ(syncSteps(),
              (std::vector<std::string>{"headers begin", "headers end", "user id",  // setUser
                                        "SetSymbolConfigMessage", "headers begin", "headers end",
                                        "SetCompanyMessage",                                  // setCompany
                                        "headers begin", "headers end", "SetStoreIdMessage",  // setStore
                                        "headers begin", "headers end"}));                    // setUserInfo
    // Index 0 is the set of setUser; 1 to 3 belong to setCompany, setStore and setUserInfo. Each
    // message holds only the headers its setter owns, and the sync client adds them to those it
    // has.
    EXPECT_EQ(headerSets()[1], (Json{{"enterprise_id", "9"}, {"company_id", "1790000000000000001"}}));
    EXPECT_EQ(headerSets()[2], (Json{{"store_id", "31"}}));
    EXPECT_EQ(headerSets()[3], (Json{{"is_super", "0"}}));

    // the company's configuration and its tracking under the numeric id
    EXPECT_EQ(config_module::Config::symbol().decimalDigits, 3);
    EXPECT_EQ(config_module::Config::symbol().currencySymbol, QStringLiteral("KSh"));
    // Kept as a reference, not a copy: after clear() the same name is read again to see that both
    // company parameters are gone.
    const auto& params = core_module::TrackingRepository::instance().defaultParams();
    EXPECT_EQ(params.value(QStringLiteral("company_id")).toString(), QStringLiteral("42"));
    EXPECT_EQ(params.value(QStringLiteral("enterprise_id")).toString(), QStringLiteral("9"));
    ASSERT_TRUE(users.store());
    EXPECT_EQ(logger->storeId(), std::optional<QString>(QStringLiteral("31")));
    EXPECT_EQ(users.stores().size(), 2u);

    // a store change to none removes only "store_id", in both contexts
    pavu_test::await(users.setStore(std::nullopt));
    const auto [uiNoStore, syncNoStore] = requestFromBothContexts();
    EXPECT_EQ(uiNoStore.header("store_id"), std::nullopt);
    EXPECT_EQ(syncNoStore.header("store_id"), std::nullopt);
    EXPECT_EQ(syncNoStore.header("company_id"), std::optional<std::string>("1790000000000000001"));

    pavu_test::await(users.clear());
    const auto [uiAfter, syncAfter] = requestFromBothContexts();
    const Headers none = {{"authorization", std::nullopt}, {"is_super", std::nullopt},
                          {"enterprise_id", std::nullopt}, {"company_id", std::nullopt},
                          {"store_id", std::nullopt},      {"platform_type", std::nullopt}};
    EXPECT_EQ(sessionHeadersOf(uiAfter), none);
    EXPECT_EQ(sessionHeadersOf(syncAfter), none);
    EXPECT_EQ(syncAfter.header("lang"), std::optional<std::string>("en"));
    EXPECT_FALSE(users.user() || users.company() || users.store() || users.userInfo());
    EXPECT_TRUE(users.stores().empty());
    EXPECT_TRUE(users.application());  // kept for the next sign-in
    EXPECT_FALSE(params.contains(QStringLiteral("company_id")));
    EXPECT_FALSE(params.contains(QStringLiteral("enterprise_id")));
    // setUserInfo had reported an identity before, so an empty value here means that clear()
    // withdrew it.
    EXPECT_EQ(gReportedIdentity.crash, std::nullopt);
    EXPECT_EQ(gReportedIdentity.tracking, std::nullopt);

    (void)syncUserIdNow();  // a round trip: the sync context's earlier log lines are here now
    for (const auto& line : everyLogLine()) EXPECT_EQ(line.find("tok-s"), std::string::npos) << line;
}

TEST_F(UserManagerTest, UserInformationIsTheReportedIdentityAndNoneChangesNothingButStillTellsThePages) {
    pavu_test::await(worker->start());
    ASSERT_TRUE(pavu_test::await(initDio()).isRight());
    recordReportedIdentity();
    int changes = 0;
    auto changed = core_module::EventHub::on<service_module::UserInfoChangedEvent>().listen(
        [&changes](const service_module::UserInfoChangedEvent&) { ++changes; });

    // Raises no UserInfoChangedEvent: the count below is 1 after this call and the setUserInfo
    // that follows.
    pavu_test::await(users.setUser(signedIn("tok-i", 0, 5001)));
    pavu_test::await(
        users.setUserInfo(sessionUserInfo(1, std::vector<std::string>{"posCashier_see", "customer_add"})));
    ASSERT_TRUE(gReportedIdentity.crash);
    ASSERT_TRUE(gReportedIdentity.tracking);
    // Refers into the global record, so the checks through it have to come before the next
    // setUserInfo replaces the identity.
    const auto& crash = *gReportedIdentity.crash;
    EXPECT_EQ(crash.id, std::optional<QString>(QStringLiteral("5001")));
    EXPECT_EQ(crash.userName, std::optional<QString>(QStringLiteral("cashier01")));
    EXPECT_EQ(crash.mail, std::optional<QString>(QStringLiteral("cashier01@duka.ke")));
    EXPECT_EQ(crash.extra.value(QStringLiteral("isSuper")).toLongLong(), 1);
    // The permission list is reported as one text, in brackets and joined by a comma and a space.
    EXPECT_EQ(crash.extra.value(QStringLiteral("permissions")).toString(),
              QStringLiteral("[posCashier_see, customer_add]"));
    EXPECT_EQ(gReportedIdentity.tracking->id, crash.id);
    EXPECT_EQ(gReportedIdentity.tracking->extra, crash.extra);
    EXPECT_EQ(gReportedIdentity.userProperties.back(),
              (std::pair<QString, QString>(QStringLiteral("user_id"), QStringLiteral("5001"))));
    // The event arrives later than the call that raises it, so the test first waits for one.
    // Draining the queue afterwards lets a surplus event show up before the exact count is
    // checked.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return changes >= 1; }));
    pavu_test::drainPostedEvents();
    EXPECT_EQ(changes, 1);

    // information without a permission list reports the text "null"
    pavu_test::await(users.setUserInfo(sessionUserInfo(1, std::nullopt)));
    EXPECT_EQ(gReportedIdentity.crash->extra.value(QStringLiteral("permissions")).toString(),
              QStringLiteral("null"));

    // Counts are compared rather than values: reporting the same identity once more would leave
    // the values equal and go unnoticed.
    const auto callsBefore = std::make_pair(gReportedIdentity.crashCalls, gReportedIdentity.trackingCalls);
    const auto headersBefore = headerSets().size();
    pavu_test::await(users.setUserInfo(std::nullopt));
    EXPECT_EQ(std::make_pair(gReportedIdentity.crashCalls, gReportedIdentity.trackingCalls), callsBefore);
    EXPECT_EQ(headerSets().size(), headersBefore);  // nothing sent to the sync worker
    // The header from the earlier information stays at "1" although the information itself is now
    // empty.
    EXPECT_EQ(api->headers().get("is_super"), std::optional<std::string>("1"));
    EXPECT_FALSE(users.userInfo());
    // Three calls of setUserInfo make three events: the full information, the one without
    // permissions, and the empty one, which changes no header but still notifies.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return changes >= 3; }));
    pavu_test::drainPostedEvents();
    EXPECT_EQ(changes, 3);
    // The listener holds a reference to the local counter and is cancelled before that goes out of
    // scope.
    changed.cancel();
}

// The sign-out and the user information with every part real: the user database file of the sync
// worker, the key-value store, the router; POSOpenService is a stand-in.
class SignedInSessionTest : public UserManagerTest {
public:
    // The base fixture comes first because the server, the worker object and the registrations are
    // needed here. Unlike the base, this one also starts the worker and answers initDio, so its
    // tests can send messages at once.
    void SetUp() override {
        UserManagerTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        savedDataHome = qgetenv("XDG_DATA_HOME");
        // Set before the worker starts, so that data files which follow this variable go into the
        // temporary folder and disappear with it.
        qputenv("XDG_DATA_HOME", folder.path().toUtf8());
        storage = pavu_test::await(
            zq_storage_kit::openKVStorage(QStringLiteral("dev"), folder.filePath("prefs.json")));
        // Registered with two pages on the stack, so a stack of only LoginRoute after a logout
        // shows that both were removed.
        DI::registerSingleton<zq_storage_kit::KVStorageService>(storage);
        DI::registerSingleton<core_module::AppNavigator>(navigator);
        (void)navigator->push(core_module::PageRouteInfo(QStringLiteral("PosDashboardRoute")));
        (void)navigator->push(core_module::PageRouteInfo(QStringLiteral("SettingRoute")));
        pavu_test::await(worker->start());
        ASSERT_TRUE(pavu_test::await(initDio()).isRight());
    }
    // The session registrations go before the base fixture stops the worker, and the data
    // directory is restored only after that stop, because the running thread may still depend on
    // it. Unregistering POSOpenService here serves the tests that registered one.
    void TearDown() override {
        DI::unregister<service_module::POSOpenService>();
        DI::unregister<core_module::AppNavigator>();
        DI::unregister<zq_storage_kit::KVStorageService>();
        UserManagerTest::TearDown();
        if (savedDataHome.isEmpty()) {
            qunsetenv("XDG_DATA_HOME");
        } else {
            qputenv("XDG_DATA_HOME", savedDataHome);
        }
    }

    // A signed-in session whose user has a local row and a cached sign-in.
    void signIn(bool openUserTable) {
        // Without InitDbMessage the sync context has no AppDatabase, so neither the row nor its
        // later deletion is possible. The row is therefore written and checked only together with
        // this message.
        if (openUserTable) {
            ASSERT_TRUE(pavu_test::await(worker->sendMessage(data_module::InitDbMessage{})).isRight());
        }
        pavu_test::await(users.setUser(signedIn("tok-out", 0, 77)));
        pavu_test::await(users.setCompany(sessionCompany()));
        users.setApplication(posApplication());
        if (openUserTable) {
            data_module::UserUpdateMessage row;
            row.loginName = "cashier01";
            row.password = "5f933566e6a228758725650790720349";
            // The id 77 links the three places: the signed-in user, this row, and the query in
            // localUserRowExists.
            row.user = signedIn("tok-out", 0, 77);
            ASSERT_TRUE(pavu_test::await(worker->sendMessage(std::move(row))).isRight());
            ASSERT_TRUE(localUserRowExists());
        }
        ASSERT_TRUE(pavu_test::await(
            storage->setValue(QStringLiteral("login_cache"), QStringLiteral("{\"user\":{}}"))));
    }
    bool localUserRowExists() {
        data_module::UserQueryByUserIdMessage query;
        query.userId = 77;
        const auto answer = pavu_test::await(worker->sendMessage(std::move(query)));
        // A failed exchange, an empty answer and a JSON null all count as no row. The result false
        // thus proves a deletion only while the database is open.
        return answer.isRight() && answer.right() && !answer.right()->isNull();
    }
    bool loginCacheStored() {
        return pavu_test::await(storage->get<QString>(QStringLiteral("login_cache"))).has_value();
    }
    QStringList routes() const {
        QStringList names;
        for (const auto& route : root->stack()) names << core_module::routeNameText(route.get());
        return names;
    }
    std::vector<zq_logger_kit::RecordingLogger::Record> recordedErrors() const {
        std::vector<zq_logger_kit::RecordingLogger::Record> errors;
        for (const auto& record : recording->records) {
            // "recordError" is a level of its own here; plain "error" lines are not part of this
            // list.
            if (record.level == QStringLiteral("recordError")) errors.push_back(record);
        }
        return errors;
    }
    std::vector<std::string> errorLogContents() {
        std::vector<std::string> contents;
        for (const auto& request : server.requests()) {
            if (request.method != "POST" || request.path != std::string("/api") + kProbePath) continue;
            // With exceptions turned off, an unreadable body gives a discarded value for which
            // is_object() is false. Such bodies and the probe requests, which carry no "content",
            // are skipped.
            const auto body = Json::parse(request.body, nullptr, false);
            if (body.is_object() && body.contains("content"))
                contents.push_back(body["content"].get<std::string>());
        }
        return contents;
    }
    int infoLines(const char* line) const {
        int count = 0;
        // Adds 1 for each record whose whole text equals the line; a record that merely contains
        // it is not counted.
        for (const auto& record : recording->records) count += record.message == QString::fromUtf8(line);
        return count;
    }

    QTemporaryDir folder;
    QByteArray savedDataHome;
    std::shared_ptr<zq_storage_kit::KVStorageService> storage;
    // The navigator is built on this router and shares it, so routes() sees every page the code
    // under test pushes or removes. It is declared before the navigator because that member's
    // initializer uses it.
    std::shared_ptr<core_module::StackRouter> root =
        std::make_shared<core_module::StackRouter>(QStringLiteral("root"));
    std::shared_ptr<core_module::AppNavigator> navigator = std::make_shared<core_module::AppNavigator>(root);
};

TEST_F(SignedInSessionTest, TwoLogoutsStartedTogetherCleanUpOnce) {
    // The 40 ms keep the first logout inside its release step while the second one is started.
    auto pos = std::make_shared<PosReleaseStandIn>(PosReleaseStandIn::Outcome::released, 40);
    DI::registerSingleton<service_module::POSOpenService>(pos);
    signIn(true);
    auto first = users.logout();
    // The flag is already set before anything is awaited, because the logout runs up to its first
    // suspension when it is called. That is what lets the second call see it.
    EXPECT_TRUE(users.isLoggingOut());
    // It asks for the row deletion, which the first does not, so a row that still exists later
    // shows that nothing of the second call took effect.
    auto second = users.logout(LogoutOptions{.deleteUser = true});
    EXPECT_TRUE(second.isReady());  // dropped, not queued
    pavu_test::await(std::move(first));
    pavu_test::await(std::move(second));
    EXPECT_EQ(pos->calls, 1);
    EXPECT_EQ(infoLines(kLogoutStartLog), 1);
    EXPECT_EQ(infoLines(kLogoutDoneLog), 1);
    EXPECT_FALSE(users.isLoggingOut());
    EXPECT_TRUE(localUserRowExists());  // the first logout did not ask for it
    EXPECT_FALSE(loginCacheStored());
    EXPECT_TRUE(recordedErrors().empty());

    // a later logout runs again
    pavu_test::await(users.logout());
    // Only a logout in progress blocks another; the flag is cleared at the end, and the release
    // runs even though no user is signed in any more.
    EXPECT_EQ(pos->calls, 2);
}

// Prices the store database kept none of come again with the next pull: the sign-out logs it and
// tells the cashier nothing (a toast at every sign-out would teach them to ignore it).
TEST_F(SignedInSessionTest, PricesNotWrittenAreLoggedButNotToldAtSignOut) {
    pavu_test::await(core_module::S::load(core_module::intl::Locale("en")));
    // The toast is global and could be left over from an earlier test, which would make the null
    // check below meaningless.
    delete core_module::detail::currentToast();
    DI::registerSingleton<service_module::POSOpenService>(
        std::make_shared<PosReleaseStandIn>(PosReleaseStandIn::Outcome::pricesNotWritten));
    signIn(true);
    pavu_test::await(users.logout());
    EXPECT_EQ(routes(), QStringList{QStringLiteral("LoginRoute")});
    EXPECT_EQ(infoLines(kLogoutDoneLog), 1);
    // The failure counts as a recorded error although the cashier sees nothing, and the logout
    // still reaches its end and the login page.
    EXPECT_EQ(recordedErrors().size(), 1u);
    EXPECT_EQ(core_module::detail::currentToast(), nullptr);
}

// The passes share one worker, server and navigator, so each begins by emptying the records, the
// requests and the toast, and ends by pushing a page and closing the database again.
TEST_F(SignedInSessionTest, EveryCleanUpStepRunsAndEachFailureIsRecordedAndReported) {
    struct Case {
        const char* name;
        PosReleaseStandIn::Outcome outcome;
        // The database is closed at the end of each pass, so the third case starts without one and
        // its deletion fails with the text about AppDatabase.
        bool openUserTable;  // without it deleting the row fails too
        std::vector<std::string> errorTexts;
        std::vector<std::string> reportPrefixes;
    };
    const Case cases[] = {
        {"the release answers a failure",
         PosReleaseStandIn::Outcome::fails,
         true,
         {"price cache is locked"},
         {"退出登录清理数据异常 error: price cache is locked stack: #0 flushPrices"}},
        {"the release throws",
         PosReleaseStandIn::Outcome::throws,
         true,
         {"carts could not be written"},
         {"退出登录清理数据异常 error: carts could not be written stack: "}},
        {"the release and the row deletion fail",
         PosReleaseStandIn::Outcome::fails,
         false,
         {"price cache is locked", "DI: data_module::AppDatabase is not registered"},
         {"退出登录清理数据异常 error: price cache is locked",
          "退出登录清理数据异常 error: DI: data_module::AppDatabase is not registered stack: "}},
    };
    pavu_test::await(core_module::S::load(core_module::intl::Locale("en")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        recording->records.clear();
        server.clearRequests();
        delete core_module::detail::currentToast();
        DI::registerSingleton<service_module::POSOpenService>(std::make_shared<PosReleaseStandIn>(c.outcome));
        signIn(c.openUserTable);
        if (c.openUserTable) {
            ASSERT_TRUE(localUserRowExists());
        }

        pavu_test::await(users.logout(LogoutOptions{.deleteUser = true}));

        // Without the database the query cannot answer, and its false would prove nothing.
        if (c.openUserTable) {
            EXPECT_FALSE(localUserRowExists());
        }
        // From here on the checks are the same in all cases: a failed release or deletion does not
        // keep the later steps from clearing the cache, the session and the pages.
        EXPECT_FALSE(loginCacheStored());
        EXPECT_EQ(routes(), QStringList{QStringLiteral("LoginRoute")});
        EXPECT_FALSE(users.user());
        EXPECT_TRUE(users.application());
        EXPECT_FALSE(users.isLoggingOut());
        EXPECT_EQ(infoLines(kLogoutDoneLog), 1);
        // the cashier is told, not only the log
        const auto* toast = qobject_cast<QLabel*>(core_module::detail::currentToast());
        ASSERT_TRUE(toast);
        EXPECT_EQ(toast->text(), UserTexts::current().open_carts_not_all_saved());

        const auto errors = recordedErrors();
        // The sizes must match before the loop indexes both lists. The recorded order is that of
        // the steps: the release failure comes first, the row deletion second.
        ASSERT_EQ(errors.size(), c.errorTexts.size());
        for (std::size_t i = 0; i < errors.size(); ++i) {
            EXPECT_EQ(errors[i].message, QString::fromUtf8(kLogoutCleanUpFailed));
            ASSERT_TRUE(errors[i].error);
            // rfind with position 0 can match only at the beginning, so this is a starts-with
            // test, and 0 is its success value.
            EXPECT_EQ(errors[i].error->text.toStdString().rfind(c.errorTexts[i], 0), 0u)
                << errors[i].error->text.toStdString();
        }
        // The logout does not wait for its reports to arrive, so the test waits until the server
        // has as many as it expects.
        ASSERT_TRUE(data_module::testing::waitUntil(
            [&] { return errorLogContents().size() >= c.reportPrefixes.size(); }));
        // the reports go out as separate requests: their arrival order is not theirs to keep
        const auto reports = errorLogContents();
        for (const auto& prefix : c.reportPrefixes) {
            EXPECT_TRUE(std::any_of(reports.begin(), reports.end(), [&](const std::string& report) {
                return report.rfind(prefix, 0) == 0;
            })) << prefix;
        }

        // Searches the bodies only; the token is of course in the authorization header of requests
        // sent before the sign-out.
        for (const auto& request : server.requests()) {
            EXPECT_EQ(request.body.find("tok-out"), std::string::npos)
                << request.body;  // not in the report's source
        }

        // the sync worker's client no longer speaks for the signed-out user
        const auto [ui, sync] = requestFromBothContexts();
        EXPECT_EQ(sync.header("authorization"), std::nullopt);
        EXPECT_EQ(sync.header("company_id"), std::nullopt);
        EXPECT_EQ(ui.header("authorization"), std::nullopt);

        (void)navigator->push(core_module::PageRouteInfo(QStringLiteral("PosDashboardRoute")));
        (void)worker->sendMessage(data_module::CloseDbMessage{});
    }
}

TEST_F(SignedInSessionTest, ARefusedSessionLogsOutThroughTheOpenServiceDeletingTheRow) {
    signIn(true);
    // The fixture owns users, so the shared pointer gets a deleter that does nothing; otherwise
    // the container would delete a member object. It is unregistered at the end of the test,
    // before the fixture goes.
    DI::registerSingleton<UserManager>(std::shared_ptr<UserManager>(&users, [](UserManager*) {}));
    UserOpenServiceImpl open;
    // Both ways of logging out must forget this remembered id, so it is set again before the
    // second one.
    open.setExpiryCheckedUserId(77);
    pavu_test::await(open.on403());
    EXPECT_EQ(open.expiryCheckedUserId(), std::nullopt);
    EXPECT_EQ(infoLines("403 退出登录"), 1);
    // This is the difference between the two ways: a refused session deletes the local row of the
    // user, while logoutCurrentUser further down leaves it.
    EXPECT_FALSE(localUserRowExists());
    EXPECT_FALSE(loginCacheStored());

    // The database is still open from the first sign-in, so it is not initialized again. The row
    // was deleted by on403 and has to be written anew by hand.
    signIn(false);
    data_module::UserUpdateMessage row;
    row.loginName = "cashier01";
    row.user = signedIn("tok-out", 0, 77);
    ASSERT_TRUE(pavu_test::await(worker->sendMessage(std::move(row))).isRight());
    open.setExpiryCheckedUserId(77);
    pavu_test::await(open.logoutCurrentUser());
    EXPECT_EQ(open.expiryCheckedUserId(), std::nullopt);
    EXPECT_TRUE(localUserRowExists());  // kept by a plain logout
    EXPECT_FALSE(users.user());
    DI::unregister<UserManager>();
}

// A company application row of the local table, as the user-information pull leaves it.
data_module::AppUserInfoPermissionEntity localCompanyRow(
    std::string companyId, std::vector<std::pair<int64_t, std::string>> applications) {
    data_module::AppUserInfoPermissionEntity row;
    row.enterpriseId = 9;
    row.companyId = std::move(companyId);
    // These permissions of the row itself serve as a decoy: no case expects "row_level_code", so
    // an answer that took them instead of an application's would fail.
    row.userInfo = sessionUserInfo(0, std::vector<std::string>{"row_level_code"});
    for (const auto& [systemType, code] : applications) {
        data_module::ApplicationEntity application;
        application.systemType = systemType;
        // Each application has its own permission list, which lets a test see from the code which
        // application was chosen.
        application.userInfo = sessionUserInfo(0, std::vector<std::string>{code});
        row.applicationVOList.push_back(std::move(application));
    }
    return row;
}

TEST_F(SignedInSessionTest, TheUserInformationRefreshKeepsWhatItGetsAndAFailureChangesNothing) {
    data_module::initDataJsonConvert();
    pavu_test::await(users.setUser(signedIn("tok-sync", 0, 77)));
    pavu_test::await(users.setCompany(sessionCompany()));
    DI::registerSingleton<UserManager>(std::shared_ptr<UserManager>(&users, [](UserManager*) {}));
    UserOpenServiceImpl service;
    // The request is answered, but with the business code 9001, so this is a refusal by the server
    // and not a lost connection.
    devserver::Fault refused;
    refused.path = "/api/user/user/posInfo";
    refused.body = R"({"code":"9001","message":"no"})";
    server.addFault(refused);
    pavu_test::await(service.syncUserInfo());
    // Both places are checked, the memory and the key-value store: a failed refresh writes to
    // neither, and its await ends without an exception.
    EXPECT_FALSE(users.userInfo().has_value());
    EXPECT_FALSE(pavu_test::await(storage->get<QString>(QStringLiteral("userInfo"))).has_value());
    server.clearFaults();
    pavu_test::await(service.syncUserInfo());
    ASSERT_TRUE(users.userInfo().has_value());
    ASSERT_TRUE(users.userInfo()->user.has_value());
    EXPECT_EQ(users.userInfo()->user->id, 5001);
    const auto stored = pavu_test::await(storage->get<QString>(QStringLiteral("userInfo")));
    ASSERT_TRUE(stored.has_value());
    // Only the presence of the user id in the stored text is checked, so the layout of the JSON
    // may change without breaking the test.
    EXPECT_NE(stored->indexOf(QStringLiteral("5001")), -1);
    DI::unregister<UserManager>();
}

TEST_F(SignedInSessionTest, UserInformationComesFromTheServerElseFromTheLocalCompanyRow) {
    data_module::initDataJsonConvert();
    // The sync context opens the database before the test opens its own connection to the same
    // file below.
    ASSERT_TRUE(pavu_test::await(worker->sendMessage(data_module::InitDbMessage{})).isRight());
    pavu_test::await(users.setUser(signedIn("tok-info", 0, 77)));
    data_module::UserUpdateMessage userRow;
    userRow.loginName = "cashier01";
    userRow.user = signedIn("tok-info", 0, 77);
    ASSERT_TRUE(pavu_test::await(worker->sendMessage(std::move(userRow))).isRight());
    DI::registerSingleton<UserManager>(std::shared_ptr<UserManager>(&users, [](UserManager*) {}));
    // the rows the user-information pull would have left, written through a second connection
    data_module::AppDatabase local(data_module::AppDatabase::fileNameFor(config_module::Flavor::dev));
    local.open();
    ASSERT_TRUE(local.connection());
    // The first company has two applications of type 40. The fallback takes the first of them, so
    // "posCashier_see" is expected and never "second_pos". The second company has only type 32 and
    // so gives no permissions.
    ASSERT_TRUE(local.call<data_module::CompanyAppUserTable>()->mutInsert(
        {localCompanyRow("1790000000000000001",
                         {{32, "erp_code"}, {40, "posCashier_see"}, {40, "second_pos"}}),
         localCompanyRow("1790000000000000002", {{32, "erp_code"}})},
        77));

    const std::string posInfo = "/api/user/user/posInfo";
    // Separates a refusal from a missing answer: code 9001 is returned to the caller as it is,
    // although a local row exists, while a 502 or a dropped connection leads to the local row.
    const auto refusedByServer = [](const zq_http_kit::APIError& e) { return e.code == "9001"; };
    struct Case {
        const char* name;
        std::optional<devserver::Fault> fault;
        const char* companyId;
        std::optional<std::string> failureCode;  // a left value with this code
        // The seed and the local rows hold the same id 5001, so it is the permissions that show
        // where the information came from.
        std::optional<int64_t> userInfoId;       // else the information's user id
        std::optional<std::vector<std::string>> permissions;
    };
    // the seed's cashier, as the dev server answers it
    std::ifstream seed(devserver::DevServer::defaultSeedDir() / "pos_info.json");
    const auto seededPermissions =
        nlohmann::json::parse(seed).at("permissions").get<std::vector<std::string>>();
    const std::vector<Case> cases = {
        {"online", std::nullopt, "1790000000000000001", std::nullopt, 5001, seededPermissions},
        {"no answer: the POS application's permissions", devserver::Fault{.path = posInfo, .status = 502},
         "1790000000000000001", std::nullopt, 5001, std::vector<std::string>{"posCashier_see"}},
        {"no answer, no POS application: no permissions", devserver::Fault{.path = posInfo, .drop = true},
         "1790000000000000002", std::nullopt, 5001, std::nullopt},
        {"no answer, no local row", devserver::Fault{.path = posInfo, .status = 502}, "1790000000000000003",
         "502", std::nullopt, std::nullopt},
        {"a refusal is answered as it came",
         devserver::Fault{.path = posInfo, .body = R"({"code":"9001","message":"no"})"},
         "1790000000000000001", "9001", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case sets its own fault, and one left from the case before would answer in its
        // place.
        server.clearFaults();
        if (c.fault) server.addFault(*c.fault);
        const auto answer = pavu_test::await(loadSessionUserInfo(c.companyId, 9, refusedByServer));
        // For the company without a local row the original failure comes back, code "502", and not
        // one about the missing row.
        if (c.failureCode) {
            ASSERT_TRUE(answer.isLeft());
            EXPECT_EQ(answer.left().code, *c.failureCode);
            continue;
        }
        ASSERT_TRUE(answer.isRight() && answer.right());
        const auto& info = *answer.right();
        ASSERT_TRUE(info.user);
        EXPECT_EQ(info.user->id, c.userInfoId);
        EXPECT_EQ(info.permissions, c.permissions);
    }
    server.clearFaults();

    // the server's answer went into the signed-in user's row
    const auto rows = local.connection()->rawQuery("SELECT user_info, phone FROM user WHERE user_id = 77");
    ASSERT_EQ(rows.size(), 1u);
    const auto stored = Json::parse(rows[0].value("user_info").toText().value_or(""), nullptr, false);
    ASSERT_TRUE(stored.is_object());
    // sessionUserInfo sets no salesmanId, so this value can only come from the server's answer in
    // the online case. The later cases, answered locally or refused, did not overwrite it.
    EXPECT_EQ(stored["salesmanId"], "12");
    local.close();
    DI::unregister<UserManager>();
}

// The POS store switch through the user service: the chosen store's headers in both contexts, its
// id in the sync worker, the saved sign-in rewritten; a store the user does not have changes none.
TEST_F(UserManagerTest, SwitchingToAStoreOfTheUserMovesHeadersWorkerAndSavedSignInAndAnyOtherChangesNothing) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    auto kv = std::make_shared<zq_storage_kit::KVStorageService>(
        QStringLiteral("dev"), folder.filePath(QStringLiteral("prefs.json")));
    kv->init();
    DI::registerSingleton<zq_storage_kit::KVStorageService>(kv);
    DI::registerSingleton<UserManager>(std::shared_ptr<UserManager>(&users, [](UserManager*) {}));
    pavu_test::await(worker->start());
    ASSERT_TRUE(pavu_test::await(initDio()).isRight());
    pavu_test::await(users.setUser(signedIn("tok-w", 1, 77)));
    users.setStores({sessionStore(31), sessionStore(32)});
    pavu_test::await(users.setStore(sessionStore(31)));
    {
        // A saved sign-in has to exist first, since the switch rewrites the stored one. It starts
        // with store 31, the same as the session.
        data_module::LoginCacheEntity record;
        record.user = *users.user();
        data_module::EnterpriseEntity enterprise;
        enterprise.id = 9;
        record.enterprise = enterprise;
        record.company = sessionCompany();
        record.entryPath = std::string("/posDashboard");
        record.store = sessionStore(31);
        data_module::LoginCacheStore cache(kv);
        ASSERT_FALSE(pavu_test::await(cache.write(record)).has_value());
    }
    const auto savedStoreId = [&]() -> std::optional<int64_t> {
        // A new store object is built for each read, so the value comes from the key-value storage
        // and not from something an earlier object remembers.
        data_module::LoginCacheStore cache(kv);
        auto read = pavu_test::await(cache.read());
        // A read error, no entry and an entry without a store all give an empty result, which the
        // comparisons with 32 below report as a failure.
        if (!read.isRight() || !read.right() || !read.right()->store) return std::nullopt;
        return read.right()->store->id;
    };
    UserOpenServiceImpl service;
    EXPECT_EQ(service.openStores().size(), 2u);

    // The id picks the store: the name given here differs from the "Westlands" of the user's store
    // 32, and the switch takes place all the same.
    pavu_test::await(service.switchStore({32, QStringLiteral("Side")}));
    auto [ui, sync] = requestFromBothContexts();
    EXPECT_EQ(ui.header("store_id"), std::optional<std::string>("32"));
    EXPECT_EQ(sync.header("store_id"), std::optional<std::string>("32"));
    EXPECT_EQ(users.store()->id, std::optional<int64_t>(32));
    EXPECT_EQ(savedStoreId(), std::optional<int64_t>(32));
    // Taken after the two probe requests, which note no step, so any growth would come from the
    // switch below.
    const auto stepsBefore = syncSteps().size();

    pavu_test::await(service.switchStore({99, QStringLiteral("Elsewhere")}));
    EXPECT_EQ(syncSteps().size(), stepsBefore);  // nothing reached the sync worker
    // Assigns to the names bound above, which is possible because they were declared without
    // const, and so repeats the same header checks with fresh requests.
    std::tie(ui, sync) = requestFromBothContexts();
    EXPECT_EQ(ui.header("store_id"), std::optional<std::string>("32"));
    EXPECT_EQ(sync.header("store_id"), std::optional<std::string>("32"));
    EXPECT_EQ(users.store()->id, std::optional<int64_t>(32));
    EXPECT_EQ(savedStoreId(), std::optional<int64_t>(32));

    DI::unregister<UserManager>();
    DI::unregister<zq_storage_kit::KVStorageService>();
}

// The periodic rewrite of the saved sign-in: the chosen company (also in its enterprise's list) and
// application replaced, everything else kept; an entry that is not a JSON object stays, logged once.
TEST_F(UserManagerTest, TheLoginCacheTakesTheChosenCompanyAndApplicationAndAnUnreadableEntryStays) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    auto kv = std::make_shared<zq_storage_kit::KVStorageService>(
        QStringLiteral("dev"), folder.filePath(QStringLiteral("prefs.json")));
    kv->init();
    DI::registerSingleton<zq_storage_kit::KVStorageService>(kv);
    DI::registerSingleton<UserManager>(std::shared_ptr<UserManager>(&users, [](UserManager*) {}));
    pavu_test::await(worker->start());
    ASSERT_TRUE(pavu_test::await(initDio()).isRight());
    pavu_test::await(users.setUser(signedIn("tok-c", 1, 77)));
    EXPECT_EQ(pavu_test::await(users.setCompany(sessionCompany())), std::nullopt);
    users.setApplication(posApplication());
    {
        data_module::LoginCacheEntity record;
        record.user = *users.user();
        data_module::EnterpriseEntity enterprise;
        enterprise.id = 9;
        // Same id as the chosen company but an old name: this entry has to be found by its id and
        // replaced in the list.
        data_module::CompanyEntity earlier = sessionCompany();
        earlier.companyName = "Duka Kuu (old name)";
        data_module::CompanyEntity other = sessionCompany();
        other.id = "1790000000000000002";
        other.companyName = "Other";
        enterprise.companyList = std::vector<data_module::CompanyEntity>{other, earlier};
        record.enterprise = enterprise;
        // The saved company is another one than the session's, so the update has to change it and
        // cannot pass by leaving the entry alone.
        record.company = other;
        record.entryPath = std::string("/erp");
        data_module::LoginCacheStore cache(kv);
        ASSERT_FALSE(pavu_test::await(cache.write(record)).has_value());
    }
    UserOpenServiceImpl service;
    pavu_test::await(service.updateLoginCache());
    data_module::LoginCacheStore cache(kv);
    const auto read = pavu_test::await(cache.read());
    ASSERT_TRUE(read.isRight() && read.right());
    EXPECT_EQ(read.right()->company->id, sessionCompany().id);
    EXPECT_EQ(read.right()->company->companyName, "Duka Kuu");
    ASSERT_TRUE(read.right()->application);
    EXPECT_EQ(read.right()->application->systemType, 40);
    EXPECT_EQ(*read.right()->entryPath, "/erp");
    const auto& listed = *read.right()->enterprise->companyList;
    // The size and both positions are checked: the entry is replaced in its place, not appended,
    // and the company with the other id is untouched.
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].companyName, "Other");
    EXPECT_EQ(listed[1].companyName, "Duka Kuu");

    // Readable JSON but an array, so it is the expected object that is lacking. The update must
    // neither overwrite such an entry nor throw.
    ASSERT_TRUE(pavu_test::await(kv->setValue(QStringLiteral("login_cache"), QStringLiteral("[1,2]"))));
    pavu_test::await(service.updateLoginCache());
    EXPECT_EQ(pavu_test::await(kv->get<QString>(QStringLiteral("login_cache"))), QStringLiteral("[1,2]"));
    // Counts over the whole test, so the result 1 also shows that the first, successful update
    // logged no failure.
    int failures = 0;
    for (const auto& record : recording->records)
        failures += record.level == QStringLiteral("error") && record.message == "update login_cache failed";
    EXPECT_EQ(failures, 1);
    DI::unregister<UserManager>();
    DI::unregister<zq_storage_kit::KVStorageService>();
}

}  // namespace
}  // namespace user_module
