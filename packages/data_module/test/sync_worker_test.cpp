/*
 * Tests SyncWorker with a real sync thread and small handlers of its own. A test on the UI thread
 * starts the worker, sends typed requests and awaits each answer as a value or a SyncError, while
 * events from the sync side arrive through EventHub. Both directions depend on the UI event loop,
 * which runs inside await and waitUntil. Each context has its own DI, so SyncIsolate is found on
 * the sync thread and not on the UI thread.
 */
#include "sync_test_support.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "data_module/src/sync_worker/isolate_data.h"
#include "data_module/src/sync_worker/message/sync_message_types.h"
#include "data_module/src/sync_worker/sync_isolate.h"
#include "data_module/src/sync_worker/sync_log.h"
#include "service_module/src/user/user_open_service.h"

#include <QCoro/QCoroTimer>

#include <QRegularExpression>
#include <QThread>

#include <atomic>
#include <chrono>

namespace data_module::testing {
namespace {

using core_module::DI;
using core_module::EventHub;
using namespace std::chrono_literals;

// The class name and the text are both checked by a test: they come back over the thread boundary
// as the error's type, without its namespace, and as its message.
class MemberPhoneExistException : public std::runtime_error {
public:
    MemberPhoneExistException() : std::runtime_error("Member phone already exists.") {}
};

// A request whose handler waits `delayMs` and answers its own tag.
QCoro::Task<std::string> answerAfterDelay(MemberExistByPhoneMessage m) {
    // The phone field carries the delay as decimal text. It must be set, since stoi throws on an
    // empty string. The wait suspends only this handler, so the sync thread can take other
    // requests meanwhile.
    co_await QCoro::sleepFor(std::chrono::milliseconds(std::stoi(m.phone)));
    co_return m.companyId;
}
// Has no result, so its caller receives a success with an empty optional.
QCoro::Task<> answerNothing(SetFlavorMessage) {
    co_return;
}
// The unreachable co_return is what makes this a coroutine; the exception is then kept in the task
// and rethrown where the task is awaited.
QCoro::Task<bool> throwPhoneExists(MemberExistByNumberMessage) {
    throw MemberPhoneExistException();
    co_return false;
}
// Throws something that is not a std::exception, for which the caller sees the error type "String"
// and the text itself as message.
QCoro::Task<bool> throwText(CheckLoggerUploadedMessage m) {
    throw std::string("plain text: " + m.uploadId);
    co_return false;
}
// Order of arrival on the sync thread.
std::atomic<int> gArrivals{0};
// Answers the count before the increase, so the first request gets 0, the second 1 and so on.
QCoro::Task<int64_t> countArrival(UserDeleteMessage) {
    co_return gArrivals++;
}
// The sync side asks the UI side and reports whether the answer was a success without data.
QCoro::Task<bool> askUiAbout403(GetWorkManagerWorking) {
    // Works only on the sync thread, since the UI context has no SyncIsolate registered.
    auto isolate = DI::get<SyncIsolate>();
    auto task = isolate->send(Http403Message{});
    auto answer = co_await std::move(task);
    co_return answer.isRight() && !answer.right().has_value();
}
// Uses the upload id as the text to log, which lets a test choose the line.
QCoro::Task<bool> logFromHandler(LoggerDataMessage m) {
    logInfo(m.uploadId);
    co_return true;
}

// CheckStoreDbConnectedMessage must stay without a handler, because a test expects the failure for
// it. The two echo handlers are needed by the bad envelope test: without them those envelopes
// would fail as unhandled before their fields were read.
MessageHandlerMap testHandlers() {
    MessageHandlerMap map;
    map.add(std::make_shared<FunctionHandler<MemberExistByPhoneMessage, std::string>>(&answerAfterDelay));
    map.add(std::make_shared<FunctionHandler<SetFlavorMessage, void>>(&answerNothing));
    map.add(std::make_shared<FunctionHandler<MemberExistByNumberMessage, bool>>(&throwPhoneExists));
    map.add(std::make_shared<FunctionHandler<CheckLoggerUploadedMessage, bool>>(&throwText));
    map.add(std::make_shared<FunctionHandler<UserDeleteMessage, int64_t>>(&countArrival));
    map.add(std::make_shared<FunctionHandler<GetWorkManagerWorking, bool>>(&askUiAbout403));
    map.add(std::make_shared<FunctionHandler<LoggerDataMessage, bool>>(&logFromHandler));
    map.add<EchoHandler<SetCompanyMessage>>();
    map.add<EchoHandler<UserCompanyMutInsertMessage>>();
    return map;
}

// Stands in for the user service: on403 records its thread and counts the call, and the other
// members return empty values.
class RecordingUserOpenService : public service_module::UserOpenService {
public:
    std::atomic<int> calls403{0};
    Qt::HANDLE thread = nullptr;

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
        thread = QThread::currentThreadId();
        ++calls403;
        co_return;
    }
};

// Exposes the raw posting of an envelope, for input no typed sender can make.
class RawEnvelopeSyncWorker : public SyncWorker {
public:
    using SyncWorker::sendRequest;
    using SyncWorker::SyncWorker;
};

// The function given here runs on the sync thread, after the context has been set up. Whatever it
// captures by reference must outlive the worker.
SyncWorkerOptions testOptions(std::function<void()> afterStart = {}) {
    return {.syncHandlers = &testHandlers, .childHandlers = {}, .afterSyncStart = std::move(afterStart)};
}

// Gathers the events of one type for as long as it lives. The vector has no lock and relies on
// events being delivered on the UI thread, where the tests read it.
template <class E>
struct Collected {
    std::vector<E> events;
    core_module::StreamSubscription subscription;
    Collected() {
        // The listener keeps this object's address, so a Collected must stay where it was made;
        // the destructor cancels the listener before the vector goes.
        subscription = EventHub::on<E>().listen([this](const E& e) { events.push_back(e); });
    }
    ~Collected() { subscription.cancel(); }
};

// Reads the same id twice to show it is kept, and compares two messages to show that ids are not
// shared.
TEST(SyncMessageId, IsMadeOnFirstReadAsCanonicalV4AndKept) {
    SetFlavorMessage a;
    SetFlavorMessage b;
    const std::string first = a.id();
    EXPECT_EQ(a.id(), first);
    EXPECT_NE(b.id(), first);
    // The version digit must be 4 and the variant digit 8, 9, a or b; letters are accepted in
    // lower case only.
    QRegularExpression v4("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    EXPECT_TRUE(v4.match(QString::fromStdString(first)).hasMatch()) << first;
}

// The delays make the answers ready in another order than the requests: fast, fast-too, middle,
// slow. Pairing answers with callers by arrival would hand "fast" to the caller of "slow".
TEST(SyncWorker, ConcurrentCallersWithDifferentDelaysEachGetTheirOwnAnswer) {
    SyncWorker worker(testOptions());
    pavu_test::await(worker.start());
    struct Call {
        const char* tag;
        int delayMs;
    };
    const Call calls[] = {{"slow", 60}, {"fast", 0}, {"middle", 25}, {"fast-too", 5}};
    // The requests are under way as soon as the tasks are made. Awaiting them one by one later
    // only collects the answers, so all four overlap.
    std::vector<QCoro::Task<core_module::Either<SyncError, std::optional<std::string>>>> tasks;
    std::vector<std::string> finished;
    for (const auto& c : calls) {
        MemberExistByPhoneMessage m;
        m.companyId = c.tag;
        m.phone = std::to_string(c.delayMs);
        tasks.push_back(worker.sendMessage<std::string>(std::move(m)));
    }
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        SCOPED_TRACE(calls[i].tag);
        auto answer = pavu_test::await(std::move(tasks[i]));
        ASSERT_TRUE(answer.isRight());
        EXPECT_EQ(answer.right(), std::optional<std::string>(calls[i].tag));
    }
}

TEST(SyncWorker, AnswersNothingFailuresAndMissingHandlersAsValues) {
    SyncWorker worker(testOptions());
    pavu_test::await(worker.start());

    // The caller asks for a bool while the handler returns void; this reads as a success without a
    // value, not as a format error.
    auto nothing = pavu_test::await(worker.sendMessage<bool>(SetFlavorMessage{}));
    ASSERT_TRUE(nothing.isRight());
    EXPECT_FALSE(nothing.right().has_value());

    auto phoneExists = pavu_test::await(worker.sendMessage<bool>(MemberExistByNumberMessage{}));
    ASSERT_TRUE(phoneExists.isLeft());
    EXPECT_TRUE(phoneExists.left().is("MemberPhoneExistException"));
    EXPECT_EQ(phoneExists.left().message, "Member phone already exists.");
    EXPECT_NE(phoneExists.left().stackTrace.find("FunctionHandler"), std::string::npos);

    CheckLoggerUploadedMessage text;
    text.uploadId = "u1";
    auto thrownText = pavu_test::await(worker.sendMessage<bool>(std::move(text)));
    ASSERT_TRUE(thrownText.isLeft());
    EXPECT_TRUE(thrownText.left().is("String"));
    EXPECT_EQ(thrownText.left().message, "plain text: u1");

    // Begins to listen only now, after the two throwing requests, so that the first event
    // collected belongs to the missing handler.
    Collected<LoggerErrorMessage> errors;
    auto noHandler = pavu_test::await(worker.sendMessage<bool>(CheckStoreDbConnectedMessage{}));
    ASSERT_TRUE(noHandler.isLeft());
    EXPECT_TRUE(noHandler.left().is(kNoHandlerError));
    EXPECT_EQ(noHandler.left().message, "no handler message! [CheckStoreDbConnectedMessage]");
    // The log event travels separately from the answer, so having the answer does not prove that
    // the event is here.
    ASSERT_TRUE(waitUntil([&] { return !errors.events.empty(); }));
    EXPECT_EQ(errors.events[0].message, "child isolate error");
    EXPECT_EQ(errors.events[0].error,
              std::optional<std::string>("no handler message! [CheckStoreDbConnectedMessage]"));
    EXPECT_TRUE(errors.events[0].upload);
}

// Each envelope fails at a different step: finding the handler, reading the fields as a map,
// reading one field as a list. All of them must give the caller an error and log one event, and
// leave the context running.
TEST(SyncWorker, BadEnvelopesAreLoggedAndAnsweredWithAFailure) {
    RawEnvelopeSyncWorker worker(testOptions());
    pavu_test::await(worker.start());
    Collected<LoggerErrorMessage> errors;
    struct Case {
        const char* type;
        json::Json fields;
        std::string_view errorType;
    };
    const Case cases[] = {
        {"NoSuchMessage", json::Json::object(), kNoHandlerError},
        {"SetCompanyMessage", json::Json::array({1, 2}), kMessageFormatError},  // not a map at all
        {"UserCompanyMutInsertMessage", json::Json{{"companies", 5}}, kMessageFormatError},  // a list field
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        auto answer = pavu_test::await(worker.sendRequest(c.type, newMessageId(), JsonValue(c.fields)));
        ASSERT_TRUE(answer.error.has_value());
        EXPECT_TRUE(answer.error->is(c.errorType)) << answer.error->type << ": " << answer.error->message;
    }
    // Waits for exactly one event per case. The cases are awaited one after another, so index 1
    // below is the SetCompanyMessage case.
    ASSERT_TRUE(waitUntil([&] { return errors.events.size() == std::size(cases); }));
    // rfind with position 0 tests for a prefix; the rest of the text, which tells the parse
    // failure, is left open.
    EXPECT_EQ(errors.events[1].error->rfind("bad message! [SetCompanyMessage]", 0), 0u)
        << *errors.events[1].error;
    // the context goes on
    auto after = pavu_test::await(worker.sendMessage<bool>(SetFlavorMessage{}));
    EXPECT_TRUE(after.isRight());
}

// Needs no worker: it calls the decoding step directly with answers made by hand.
TEST(SyncWorker, AMapAnswerReadsOnlyFromAnObjectAndAsItWasSent) {
    struct Case {
        const char* name;
        json::Json data;
        bool reads;
    };
    const Case cases[] = {
        {"an object", json::Json{{"zeroPriceAllowed", true}, {"barcodeGoods", json::Json::array({1})}}, true},
        {"an empty object", json::Json::object(), true},
        {"a list", json::Json::array({1, 2}), false},
        {"a text", json::Json("map"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto answer = readSyncAnswer<JsonMap>(SyncAnswer{.error = std::nullopt, .data = JsonValue(c.data)});
        if (!c.reads) {
            ASSERT_TRUE(answer.isLeft());
            EXPECT_TRUE(answer.left().is(kMessageFormatError)) << answer.left().type;
            continue;
        }
        ASSERT_TRUE(answer.isRight());
        // An empty object still counts as data, so the optional holds an empty map and is not
        // itself empty.
        ASSERT_TRUE(answer.right().has_value());
        EXPECT_EQ(answer.right()->json(), c.data);
    }
}

// The start function posts its events from the sync thread while the UI side is still starting.
// The test checks that none is lost and that the two log lines keep their order; the order between
// log lines and progress is not checked.
TEST(SyncWorker, EventsPostedBeforeTheUiListensArriveAfterThePortInOrder) {
    Collected<LoggerMessage> infos;
    Collected<SyncDataProgressMessage> progress;
    SyncWorker worker(testOptions([] {
        logInfo("first");
        SyncDataProgressMessage half;
        half.progress = 0.5;
        DI::get<SyncIsolate>()->send(std::move(half));
        logInfo("second");
    }));
    // requests made before the port is known are queued and posted when it arrives
    gArrivals = 0;
    auto starting = worker.start();
    std::vector<QCoro::Task<core_module::Either<SyncError, std::optional<int64_t>>>> early;
    // start() has not been awaited yet, so these five are made while the port is still unknown.
    for (int i = 0; i < 5; ++i) early.push_back(worker.sendMessage<int64_t>(UserDeleteMessage{}));
    EXPECT_FALSE(worker.isStarted());
    pavu_test::await(std::move(starting));
    for (int i = 0; i < 5; ++i) {
        // The handler's count must equal the sending index: the third request, i = 2, has to get
        // 2. A queue posted in another order would show here.
        auto answer = pavu_test::await(std::move(early[static_cast<std::size_t>(i)]));
        ASSERT_TRUE(answer.isRight());
        EXPECT_EQ(answer.right(), std::optional<int64_t>(i)) << "answered in the order sent";
    }
    ASSERT_TRUE(waitUntil([&] { return infos.events.size() == 2 && progress.events.size() == 1; }));
    EXPECT_EQ(infos.events[0].message, "first");
    EXPECT_EQ(infos.events[1].message, "second");
    EXPECT_EQ(progress.events[0].progress, 0.5);
}

// Two listeners per event type show that delivery goes to all of them and not just to the first.
TEST(SyncWorker, EventsReachEveryListenerOfTheirTypeOnTheUiThread) {
    SyncWorker worker(testOptions([] {
        auto isolate = DI::get<SyncIsolate>();
        logInfo("info line");
        logError("error line", {.error = "boom", .stackTree = "#0 here", .upload = true});
        SyncDataProgressMessage progress;
        progress.progress = 1.0;
        isolate->send(std::move(progress));
        RefreshGoodsEvent refresh;
        refresh.scrollToTop = true;
        isolate->send(std::move(refresh));
    }));
    Collected<LoggerMessage> infoA, infoB;
    Collected<LoggerErrorMessage> errorA, errorB;
    Collected<SyncDataProgressMessage> progressA, progressB;
    Collected<RefreshGoodsEvent> refreshA, refreshB;
    std::vector<Qt::HANDLE> threads;
    // This listener writes to a local vector, so it is cancelled by hand below, before the vector
    // goes.
    auto where = EventHub::on<RefreshGoodsEvent>().listen(
        [&](const RefreshGoodsEvent&) { threads.push_back(QThread::currentThreadId()); });
    pavu_test::await(worker.start());
    // The refresh event is sent last, and events keep their order, so once both listeners have it
    // the earlier ones have arrived too.
    ASSERT_TRUE(waitUntil([&] { return refreshA.events.size() == 1 && refreshB.events.size() == 1; }));
    // The default request does not suit these handlers: it would make the sync side ask for the
    // 403 reaction, and this test registers no user service.
    syncRoundTrip(worker, SetFlavorMessage{});  // a second copy of any of them would be here by now
    where.cancel();
    for (auto* c : {&infoA, &infoB}) {
        ASSERT_EQ(c->events.size(), 1u);
        EXPECT_EQ(c->events[0].message, "info line");
    }
    for (auto* c : {&errorA, &errorB}) {
        ASSERT_EQ(c->events.size(), 1u);
        EXPECT_EQ(c->events[0].message, "error line");
        EXPECT_EQ(c->events[0].error, std::optional<std::string>("boom"));
        EXPECT_EQ(c->events[0].stackTree, std::optional<std::string>("#0 here"));
        EXPECT_TRUE(c->events[0].upload);
    }
    EXPECT_EQ(progressA.events.size(), 1u);
    EXPECT_EQ(progressB.events.size(), 1u);
    EXPECT_TRUE(refreshA.events.at(0).scrollToTop);
    // One listener and one event must give one entry.
    ASSERT_EQ(threads.size(), 1u);
    EXPECT_EQ(threads[0], QThread::currentThreadId());
}

// No worker runs here. The log functions are called from the UI thread, whose context has no
// SyncIsolate to send through.
TEST(SyncWorker, LogOperationsDoNothingInTheUiContext) {
    Collected<LoggerMessage> infos;
    Collected<LoggerErrorMessage> errors;
    logInfo("not sent");
    logError("not sent either", {.upload = true});
    // Gives a wrongly posted event the chance to arrive; without it the empty lists would prove
    // nothing.
    pavu_test::drainPostedEvents();
    EXPECT_TRUE(infos.events.empty());
    EXPECT_TRUE(errors.events.empty());
    EXPECT_EQ(getOrNull<SyncIsolate>(), nullptr);
}

// Each request makes a nested round trip: the UI asks the handler, the handler sends
// Http403Message back, on403 runs, and only then is the first request answered. The UI loop must
// go on running while the test waits, or both sides would wait for each other.
TEST(SyncWorker, Http403FromTheSyncSideRunsTheUserServiceReactionOnTheUiThread) {
    auto users = std::make_shared<RecordingUserOpenService>();
    DI::registerSingleton<service_module::UserOpenService>(users);
    SyncWorker worker(testOptions());
    pavu_test::await(worker.start());
    // The second pass shows that the reaction runs for every 403 and not just for the first; the
    // count must have risen by the time the answer is back.
    for (int i = 1; i <= 2; ++i) {
        SCOPED_TRACE(i);
        auto answered = pavu_test::await(worker.sendMessage<bool>(GetWorkManagerWorking{}));
        ASSERT_TRUE(answered.isRight());
        EXPECT_EQ(answered.right(), std::optional<bool>(true)) << "the 403 answer carries no data";
        EXPECT_EQ(users->calls403.load(), i);
    }
    EXPECT_EQ(users->thread, QThread::currentThreadId());
    // The registration outlives the test body, so it is removed to keep later tests in this
    // process from finding this service.
    DI::unregister<service_module::UserOpenService>();
}

TEST(SyncWorker, LogLinesOfHandlersTravelAsEvents) {
    SyncWorker worker(testOptions());
    pavu_test::await(worker.start());
    Collected<LoggerMessage> infos;
    LoggerDataMessage m;
    // The text goes out as a request field and returns as an event's message, so non-ASCII
    // characters must survive both ways.
    m.uploadId = "创建备份任务记录";
    auto answer = pavu_test::await(worker.sendMessage<bool>(std::move(m)));
    ASSERT_TRUE(answer.isRight());
    ASSERT_TRUE(waitUntil([&] { return infos.events.size() == 1; }));
    EXPECT_EQ(infos.events[0].message, "创建备份任务记录");
}

// Made and dropped on the sync thread: records where it died.
struct ThreadProbe {
    std::function<void(Qt::HANDLE)> onDestroyed;
    ~ThreadProbe() { onDestroyed(QThread::currentThreadId()); }
};

TEST(SyncWorker, ShutdownClosesTheDatabasesThenEndsTheThreadWithEverythingOfTheContext) {
    // Written on the sync thread and polled on the UI thread, hence atomic. They are declared
    // before the worker so that they are destroyed after it.
    std::atomic<Qt::HANDLE> diedOn{nullptr};
    std::atomic<Qt::HANDLE> startedOn{nullptr};
    std::atomic<bool> isolateDataThere{false};
    // the start is answered before this runs: the thread's id goes last, as the sign that all is done
    SyncWorker worker(testOptions([&] {
        // IsolateData is already registered when the start function runs, so that function may use
        // it.
        isolateDataThere = getOrNull<IsolateData>() != nullptr;
        DI::registerSingleton<ThreadProbe>(
            std::make_shared<ThreadProbe>(ThreadProbe{[&](Qt::HANDLE t) { diedOn = t; }}));
        startedOn = QThread::currentThreadId();
    }));
    pavu_test::await(worker.start());
    ASSERT_TRUE(waitUntil([&] { return startedOn.load() != nullptr; }));
    EXPECT_TRUE(isolateDataThere.load());
    EXPECT_EQ(getOrNull<IsolateData>(), nullptr) << "the UI context's DI is its own";
    Collected<LoggerErrorMessage> errors;
    // a request that never ends keeps its caller only until the shutdown
    MemberExistByPhoneMessage slow;
    // A delay of 100 seconds, ten times the guard of waitUntil, so the handler cannot finish in
    // time and the answer has to come from the shutdown.
    slow.phone = "100000";
    auto waiting = worker.sendMessage<std::string>(std::move(slow));
    pavu_test::await(worker.shutdown());
    EXPECT_NE(diedOn.load(), nullptr);
    EXPECT_EQ(diedOn.load(), startedOn.load());
    EXPECT_NE(diedOn.load(), QThread::currentThreadId());
    // The task was left pending across the shutdown; it must end with the closed error instead of
    // hanging its caller.
    auto cut = pavu_test::await(std::move(waiting));
    ASSERT_TRUE(cut.isLeft());
    EXPECT_TRUE(cut.left().is(kSyncWorkerClosedError));
    // After a shutdown a request fails with the closed error, unlike one made during a start,
    // which is queued.
    auto after = pavu_test::await(worker.sendMessage<bool>(SetFlavorMessage{}));
    ASSERT_TRUE(after.isLeft());
    EXPECT_TRUE(after.left().is(kSyncWorkerClosedError));
    EXPECT_FALSE(worker.isStarted());
}

// The same worker object goes through start and shutdown twice, so nothing left from the first run
// may block the second.
TEST(SyncWorker, StartsANewContextAfterTheExitSequence) {
    SyncWorker worker(testOptions());
    for (int run = 0; run < 2; ++run) {
        pavu_test::await(worker.start());
        EXPECT_TRUE(worker.isStarted()) << "run " << run;
        MemberExistByPhoneMessage ask;
        // Zero delay, but the field must still hold a number for the handler to parse.
        ask.phone = "0";
        // Tags the request with its run, "0" and then "1", so an answer left over from the first
        // run could not pass in the second.
        ask.companyId = std::to_string(run);
        auto answer = pavu_test::await(worker.sendMessage<std::string>(std::move(ask)));
        // The streamed text is evaluated only if the assertion fails, so left() is not read on a
        // successful answer.
        ASSERT_TRUE(answer.isRight()) << "run " << run << ": " << answer.left().message;
        EXPECT_EQ(answer.right(), std::to_string(run));
        pavu_test::await(worker.shutdown());
        EXPECT_FALSE(worker.isStarted());
    }
}

}  // namespace
}  // namespace data_module::testing
