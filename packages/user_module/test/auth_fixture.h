/*
 * Starts a complete sign-in environment before a test and takes it apart afterwards, so tests run
 * against a local server, real stores and a live sync worker. SetUp starts the server first,
 * registers the services with DI one after another, then starts the worker and opens its database;
 * TearDown undoes this in an order that matters. Requests are counted on both ways out, by the
 * HTTP tally and by the worker subclass, and waitForRest compares those counts to tell when a
 * sign-in has settled. Log lines and local writes gather in shared lists, two of them global and
 * guarded by mutexes because they are filled from plain functions without a fixture pointer.
 */
#pragma once

// The sign-in's real surroundings: tools/devserver, the sync thread with a real user database in
// a temporary folder, the encrypted file store and the key-value store there too, and every log
// line of both contexts collected.

#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/db/app_database.h"
#include "data_module/src/sync_worker/account_table_handlers.h"
#include "data_module/src/sync_worker/message/sync_message_types.h"
#include "data_module/src/sync_worker/sync_handler_maps.h"
#include "data_module/src/sync_worker/sync_log.h"
#include "data_module/test/sync_test_support.h"
#include "tests/support/event_wait.h"
#include "tools/devserver/dev_server.h"
#include "user_module/src/manager/user_manager.h"
#include "zq_database_kit/src/database/fx_db.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/dio_log_interceptor.h"
#include "zq_http_kit/test/request_tally.h"
#include "zq_logger_kit/src/app_logger.h"
#include "zq_logger_kit/src/recording_logger.h"
#include "zq_storage_kit/src/file_storage_service.h"
#include "zq_storage_kit/src/kv_storage_service.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>

namespace user_module::testing {

// Qt calls the message handler on whichever thread logs, so the list below is touched only while
// this lock is held.
inline std::mutex gAuthQtLinesMutex;
inline std::vector<std::string> gAuthQtLines;
// It has to be a plain function because qInstallMessageHandler takes a bare function pointer,
// which is why the lines go to a global. Severity and source position are dropped, and nothing is
// printed while it is installed.
inline void collectAuthQtLine(QtMsgType, const QMessageLogContext&, const QString& line) {
    std::lock_guard lock(gAuthQtLinesMutex);
    gAuthQtLines.push_back(line.toStdString());
}

// The local writes of the sign-in in the order the sync context ran them.
inline std::mutex gAuthWritesMutex;
inline std::vector<std::string> gAuthWrites;
// Returns a copy made under the lock, so a test can compare it while the sync context may still be
// appending.
inline std::vector<std::string> authWrites() {
    std::lock_guard lock(gAuthWritesMutex);
    return gAuthWrites;
}

// The label a write gets in gAuthWrites. A store insert also carries its company, so a companyId
// of 12 adds " 12" to the name and inserts for different companies can be told apart.
template <class M>
std::string authWriteName(const M& message) {
    // The test has to be constexpr: the branch is discarded for the other message types, which
    // therefore need no companyId member.
    if constexpr (std::is_same_v<M, data_module::StoreMutInsertMessage>)
        return std::string(M::kName) + " " + std::to_string(message.companyId);
    return std::string(M::kName);
}

// The real handler, noting the write first.
template <class M, class H>
QCoro::Task<data_module::JsonValue> recordedAuthWrite(M message) {
    {
        // The inner block releases the lock before the co_await below; a mutex held across a
        // suspension could block authWrites() or be unlocked on another thread. As the note comes
        // before the handler runs, a write that then fails is listed too.
        std::lock_guard lock(gAuthWritesMutex);
        gAuthWrites.push_back(authWriteName(message));
    }
    auto task = H().handle(std::move(message));
    co_await std::move(task);
    // The handler's own result is dropped and the sender gets a default JsonValue. An exception
    // from the handler leaves through the co_await above, so failures are not hidden.
    co_return data_module::JsonValue();
}

// Passed by address in SyncWorkerOptions, so it can capture nothing and the recording wrappers
// must write to the global list.
inline data_module::MessageHandlerMap authFixtureHandlers() {
    using namespace data_module;
    using data_module::testing::FunctionHandler;
    // Starting from the regular map keeps the other messages on their usual handlers; just the six
    // writes below are wrapped.
    MessageHandlerMap map = syncMessageHandlers();
    MessageHandlerMap recorded;
    // The message type appears both in FunctionHandler and as the first argument of
    // recordedAuthWrite, followed by the handler it forwards to. These have to agree when a
    // further write is added.
    recorded.add(std::make_shared<FunctionHandler<EnterpriseMutInsertMessage, JsonValue>>(
        &recordedAuthWrite<EnterpriseMutInsertMessage, EnterpriseMutInsertHandler>));
    recorded.add(std::make_shared<FunctionHandler<CompanyMutInsertMessage, JsonValue>>(
        &recordedAuthWrite<CompanyMutInsertMessage, CompanyMutInsertHandler>));
    recorded.add(std::make_shared<FunctionHandler<UserCompanyMutInsertMessage, JsonValue>>(
        &recordedAuthWrite<UserCompanyMutInsertMessage, UserCompanyMutInsertHandler>));
    recorded.add(std::make_shared<FunctionHandler<StoreMutInsertMessage, JsonValue>>(
        &recordedAuthWrite<StoreMutInsertMessage, StoreMutInsertHandler>));
    recorded.add(std::make_shared<FunctionHandler<UserStoreMutInsertMessage, JsonValue>>(
        &recordedAuthWrite<UserStoreMutInsertMessage, UserStoreMutInsertHandler>));
    recorded.add(std::make_shared<FunctionHandler<UserUpdateMessage, JsonValue>>(
        &recordedAuthWrite<UserUpdateMessage, UserUpdateHandler>));
    // The wrapped entries must win over those already in the map, otherwise the writes would run
    // without being recorded.
    map.merge(recorded);
    return map;
}

// The real sync worker, counting the requests on their way to the sync thread.
class TalliedSyncWorker : public data_module::SyncWorker {
public:
    using SyncWorker::SyncWorker;

    bool idle() const { return answered == sent; }
    // How many messages of the type were sent.
    int sentOf(const std::string& type) const {
        return static_cast<int>(std::count(sentTypes.begin(), sentTypes.end(), type));
    }
    // These are plain counters without a lock, so sendRequest, idle and waitForRest have to run on
    // the same thread.
    int sent = 0;
    int answered = 0;
    std::vector<std::string> sentTypes;

protected:
    QCoro::Task<data_module::SyncAnswer> sendRequest(std::string type, std::string id,
                                                     data_module::JsonValue fields) override {
        // Counted before the base class is called, so idle() is already false when the message
        // leaves. The type is copied into sentTypes here because the next statement moves it away.
        ++sent;
        sentTypes.push_back(type);
        auto task = SyncWorker::sendRequest(std::move(type), std::move(id), std::move(fields));
        data_module::SyncAnswer answer = co_await std::move(task);
        // Moves up only after the base coroutine has returned an answer; an answer that carries a
        // failure counts as well.
        ++answered;
        co_return answer;
    }
};

class AuthFixture : public ::testing::Test {
public:
    void SetUp() override {
        {
            // The two global lists outlive a fixture object, so they are emptied here; otherwise a
            // test would see the lines and writes of the one before it.
            std::lock_guard lock(gAuthQtLinesMutex);
            gAuthQtLines.clear();
        }
        {
            std::lock_guard lock(gAuthWritesMutex);
            gAuthWrites.clear();
        }
        // Installed ahead of the services so that what Qt logs while they start is collected too.
        previousHandler = qInstallMessageHandler(&collectAuthQtLine);
        ASSERT_TRUE(dir.isValid());
        // Redirects the user data folder to the temporary directory. This must precede the opening
        // of the database below, so that its file lands there and a test starts without rows from
        // an earlier one.
        savedDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", dir.path().toUtf8());
        pavu_test::await(core_module::S::load(core_module::intl::Locale("en")));
        data_module::initDataJsonConvert();
        // The server has to be up before baseUrl() is read for the client. A failed ASSERT here
        // ends SetUp, and gtest then skips the test body but still runs TearDown.
        ASSERT_GT(server.start(), 0);

        recording = std::make_shared<zq_logger_kit::RecordingLogger>();
        logger = std::make_shared<zq_logger_kit::AppLogger>(
            std::vector<std::shared_ptr<zq_logger_kit::AbsLogger>>{recording});
        core_module::DI::registerSingleton<zq_logger_kit::AppLogger>(logger);
        // The authorization header given here is the session default; a test checks that a token
        // sign-in replaces it for a single request.
        api = std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(),
            std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{
                tally, std::make_shared<zq_http_kit::DioLogInterceptor>(logger)},
            zq_http_kit::HeaderMap{{"lang", "en"}, {"authorization", "Bearer session-token"}});
        core_module::DI::registerSingleton<zq_http_kit::ApiService>(api);

        files = std::make_shared<zq_storage_kit::FileStorageService>(dir.path());
        ASSERT_TRUE(files->init(zq_storage_kit::FileStorageService::storeNameFor(QStringLiteral("dev")),
                                zq_storage_kit::CipherSettings::defaults()));
        core_module::DI::registerSingleton<zq_storage_kit::FileStorageService>(files);
        kv = std::make_shared<zq_storage_kit::KVStorageService>(QStringLiteral("dev"),
                                                                dir.filePath(QStringLiteral("prefs.json")));
        kv->init();
        core_module::DI::registerSingleton<zq_storage_kit::KVStorageService>(kv);
        users = std::make_shared<UserManager>();
        core_module::DI::registerSingleton<UserManager>(users);

        // Registered under the abstract type, so code that asks DI for a sync worker gets the
        // counting subclass.
        core_module::DI::registerSingleton<data_module::AbsSyncWorker>(worker);
        // Both subscriptions are made before the worker starts, so lines from its start-up are not
        // missed. The callbacks capture this and therefore have to be cancelled before the fixture
        // goes away.
        syncLines = core_module::EventHub::on<data_module::LoggerMessage>().listen(
            [this](const data_module::LoggerMessage& e) { logLines.push_back(e.message); });
        syncErrors = core_module::EventHub::on<data_module::LoggerErrorMessage>().listen(
            [this](const data_module::LoggerErrorMessage& e) {
                // Error and stack text are joined to the message so that a search through the log
                // lines covers them as well; absent parts become empty strings.
                logLines.push_back(e.message + " " + e.error.value_or("") + " " + e.stackTree.value_or(""));
            });
        pavu_test::await(worker->start());
        auto opened = pavu_test::await(worker->sendMessage(data_module::InitDbMessage{}));
        ASSERT_TRUE(opened.isRight()) << opened.left().message;
    }

    void TearDown() override {
        // The worker stops while its log listeners are still subscribed and its services still
        // registered; only then are those removed.
        worker->stop();
        syncLines.cancel();
        syncErrors.cancel();
        // Unregisters in the exact reverse of the registration order in SetUp, from the worker
        // back to the logger.
        for (auto unregister : {&core_module::DI::unregister<data_module::AbsSyncWorker>,
                                &core_module::DI::unregister<UserManager>,
                                &core_module::DI::unregister<zq_storage_kit::KVStorageService>,
                                &core_module::DI::unregister<zq_storage_kit::FileStorageService>,
                                &core_module::DI::unregister<zq_http_kit::ApiService>,
                                &core_module::DI::unregister<zq_logger_kit::AppLogger>})
            unregister();
        // Has to follow the loop, since the reference held by DI would otherwise keep the client
        // alive past this reset.
        api.reset();  // its idle connection would hold the server's stop
        server.stop();
        // qgetenv returns an empty array for an unset variable, so an empty value is restored by
        // unsetting it.
        if (savedDataHome.isEmpty()) {
            qunsetenv("XDG_DATA_HOME");
        } else {
            qputenv("XDG_DATA_HOME", savedDataHome);
        }
        qInstallMessageHandler(previousHandler);
    }

    // The user database file of the dev flavor.
    std::filesystem::path userDbFile() const {
        // The folder is looked up on each call and follows XDG_DATA_HOME, so the path is
        // meaningful only between SetUp and TearDown.
        return zq_database_kit::FxDb::databasesFolder() /
               data_module::AppDatabase::fileNameFor(config_module::Flavor::dev);
    }
    // What the sqlite3 shell reads from the file: every row of the table as text.
    std::string sqliteDump(const char* table) const {
        // Runs the command-line tool as a separate process, which must be on the PATH. Going
        // around the application's own database code shows what is really in the file. If the tool
        // cannot start or takes over ten seconds, the expectation fails and the text may be empty.
        QProcess shell;
        shell.start(QStringLiteral("sqlite3"),
                    {QString::fromStdString(userDbFile().string()), QStringLiteral(".dump ") + table});
        EXPECT_TRUE(shell.waitForFinished(10000));
        return shell.readAllStandardOutput().toStdString();
    }

    // The chain of steps rests: what was queued has run and nothing is on its way to the server or
    // to the sync thread, twice in a row (an answer may start the next step).
    bool waitForRest() {
        // No sum of counters equals -1, so at least two passes are made. If the first pass ends
        // with 3 requests and the second with 4, because an answer started another step, a third
        // pass must also see 4 before the chain counts as resting.
        int seen = -1;
        for (int pass = 0; pass < 100; ++pass) {
            pavu_test::drainPostedEvents();
            if (!pavu_test::spinUntil([&] { return tally->idle() && worker->idle(); })) return false;
            // Idle counters do not mean the continuations have run. Draining once more lets the
            // last answer's follow-up send its request in time to show in the sum below.
            pavu_test::drainPostedEvents();
            const int sent = tally->sent + worker->sent;
            if (sent == seen) return true;
            seen = sent;
        }
        return false;  // something keeps sending
    }

    // A chain that does not come to rest marks the test as failed, yet the lines gathered so far
    // are still returned.
    std::vector<std::string> everyLogLine() {
        EXPECT_TRUE(waitForRest());
        return logLinesSoFar();
    }
    // The lines of both contexts that have arrived, without waiting for more.
    std::vector<std::string> logLinesSoFar() {
        // The three sources are appended one after another: sync context, application logger, Qt.
        // The result is therefore not in time order across them.
        std::vector<std::string> lines = logLines;
        for (const auto& record : recording->records) lines.push_back(record.message.toStdString());
        std::lock_guard lock(gAuthQtLinesMutex);
        lines.insert(lines.end(), gAuthQtLines.begin(), gAuthQtLines.end());
        return lines;
    }

    // The server refuses the next matching requests with its own code and text.
    void refuse(const std::string& path, const std::string& code, const std::string& message) {
        // Callers pass the path as the API code writes it, so "/user/login/tokenLogin" becomes
        // "/api/user/login/tokenLogin". The HTTP status is left at its default, which puts the
        // refusal in the body alone. The fault stays in place until clearFaults().
        devserver::Fault fault;
        fault.path = "/api" + path;
        fault.body = nlohmann::ordered_json{{"code", code}, {"message", message}, {"info", nullptr}}.dump();
        server.addFault(fault);
    }
    // The server answers the path with this "info".
    void answer(const std::string& path, const nlohmann::ordered_json& info) {
        devserver::Fault fault;
        fault.path = "/api" + path;
        // Code "1" marks success in the response envelope, so the client reads info as the
        // payload.
        fault.body = nlohmann::ordered_json{{"code", "1"}, {"message", "ok"}, {"info", info}}.dump();
        server.addFault(fault);
    }

    // Declared first and so destroyed last: the folder is deleted after the stores, worker and
    // server members are gone.
    QTemporaryDir dir;
    QByteArray savedDataHome;
    QtMessageHandler previousHandler = nullptr;
    devserver::DevServer server;
    // Shared with the client as an interceptor, while waitForRest reads its counters here.
    std::shared_ptr<zq_http_kit::testing::RequestTally> tally =
        std::make_shared<zq_http_kit::testing::RequestTally>();
    std::shared_ptr<zq_logger_kit::RecordingLogger> recording;
    std::shared_ptr<zq_logger_kit::AppLogger> logger;
    std::shared_ptr<zq_http_kit::ApiService> api;
    std::shared_ptr<zq_storage_kit::FileStorageService> files;
    std::shared_ptr<zq_storage_kit::KVStorageService> kv;
    std::shared_ptr<UserManager> users;
    // Created with the fixture object but not started until SetUp, once the services are
    // registered.
    std::shared_ptr<TalliedSyncWorker> worker = std::make_shared<TalliedSyncWorker>(
        data_module::SyncWorkerOptions{.syncHandlers = &authFixtureHandlers});
    // Holds only what the sync context reported through the event hub; logLinesSoFar() adds the
    // other two sources.
    std::vector<std::string> logLines;
    core_module::StreamSubscription syncLines;
    core_module::StreamSubscription syncErrors;
};

}  // namespace user_module::testing
