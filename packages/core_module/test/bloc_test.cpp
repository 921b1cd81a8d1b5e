/*
 * Checks streams, the dispose bag, behavior subjects, blocs and cubits, and pages. Stream events
 * are queued, so tests run the event loop with pump() or spinUntil() before they compare what a
 * listener saw. WithLogger registers a recording logger in DI for the tests that count warnings or
 * read life-cycle lines, and resets DI after each of them.
 */
#include "core_base/src/base/behavior_subject.h"
#include "core_base/src/base/dispose_bag.h"
#include "core_base/src/bloc/base_bloc.h"
#include "core_base/src/di/di.h"
#include "core_module/src/base/base_page_state.h"
#include "tests/support/event_wait.h"
#include "zq_logger_kit/src/app_logger.h"
#include "zq_logger_kit/src/recording_logger.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QCoro/QCoroTimer>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <string>
#include <variant>
#include <vector>

using namespace core_module;
using zq_logger_kit::AppLogger;
using zq_logger_kit::RecordingLogger;

namespace {

// Delivers what the streams queued so far.
void pump() {
    pavu_test::drainPostedEvents();
}

// A logger in DI whose records the test reads.
class WithLogger : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink is both handed to the logger and kept by the fixture, so a test can read what
        // the code under test logged. Each test has a new fixture and thus an empty sink.
        DI::registerSingleton<AppLogger>(
            std::make_shared<AppLogger>(std::vector<std::shared_ptr<zq_logger_kit::AbsLogger>>{sink}));
    }
    void TearDown() override { DI::reset(); }
    std::vector<RecordingLogger::Record> warnings() const {
        std::vector<RecordingLogger::Record> out;
        for (const auto& r : sink->records)
            if (r.level == "warn") out.push_back(r);
        return out;
    }
    std::shared_ptr<RecordingLogger> sink = std::make_shared<RecordingLogger>();
};

// ---- streams ----

TEST(StreamTest, BroadcastDeliversLaterInOrderAndStopsOnCancel) {
    auto controller = StreamController<int>::broadcast();
    std::vector<int> a, b;
    bool done = false;
    // The empty braces stand in the place of the error handler; the last callback runs when the
    // stream ends.
    auto subA = controller.stream().listen([&](int v) { a.push_back(v); }, {}, [&] { done = true; });
    auto subB = controller.stream().listen([&](int v) { b.push_back(v); });
    controller.add(1);
    controller.add(2);
    EXPECT_TRUE(a.empty());  // delivery is asynchronous
    pump();
    subB.cancel();
    controller.add(3);  // queued for A only; B was cancelled before
    // Closing does not discard the queued 3: the first listener still gets it, and then the end of
    // the stream.
    controller.close();
    controller.add(4);  // after close: dropped
    pump();
    EXPECT_EQ(a, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(b, (std::vector<int>{1, 2}));
    EXPECT_TRUE(done);
    // The end of the stream made the subscription inactive, without a call to cancel().
    EXPECT_FALSE(subA.isActive());
}

TEST(StreamTest, SingleSubscriptionKeepsEventsUntilListenedAndAllowsOneListener) {
    // Not a broadcast controller, so the value, the error and the close wait here, in order, for
    // the first listener.
    StreamController<std::string> controller;
    controller.add("a");
    controller.addError(std::make_exception_ptr(std::runtime_error("e")));
    controller.close();
    std::vector<std::string> seen;
    auto sub = controller.stream().listen([&](const std::string& v) { seen.push_back(v); },
                                          [&](std::exception_ptr) { seen.push_back("error"); },
                                          [&] { seen.push_back("done"); });
    pump();
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "error", "done"}));
    // The one listener is used up for good: a second listen throws even though the stream has
    // already ended.
    EXPECT_THROW(controller.stream().listen([](const std::string&) {}), std::logic_error);
}

TEST(StreamTest, CancelDropsEventsAlreadyQueued) {
    auto controller = StreamController<int>::broadcast();
    int count = 0;
    auto sub = controller.stream().listen([&](int) { ++count; });
    controller.add(1);
    sub.cancel();
    pump();
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(controller.hasListener());
}

// ---- dispose bag ----

TEST(DisposeBagTest, ReleasesInInsertionOrderOnceAndEmpties) {
    DisposeBag bag;
    bag.dispose();  // empty: nothing happens
    std::vector<std::string> order;
    // The second callback runs when the listener is cancelled, so it shows that the bag releases a
    // subscription by cancelling it.
    auto controller = StreamController<int>::broadcast(nullptr, [&] { order.push_back("subscription"); });
    bag.add(controller.stream().listen([](int) {}));
    bag.add([&] { order.push_back("callback"); });
    auto* notifier = new QObject;
    // The object has no parent and is not deleted by the test, so this signal shows that the bag
    // deletes it.
    QObject::connect(notifier, &QObject::destroyed, [&] { order.push_back("notifier"); });
    bag.add(notifier);
    auto* timer = new QTimer;
    // The interval of 100 seconds keeps the timer from firing during the test; only the bag is
    // expected to stop it.
    timer->start(100000);
    bag.add(timer);
    auto closed = StreamController<int>::broadcast();
    bag.add(closed);

    bag.dispose();
    EXPECT_EQ(order, (std::vector<std::string>{"subscription", "callback", "notifier"}));
    EXPECT_FALSE(timer->isActive());
    EXPECT_TRUE(closed.isClosed());
    EXPECT_TRUE(bag.isEmpty());
    bag.dispose();  // twice: each object released once
    EXPECT_EQ(order.size(), 3u);
    // The bag stops a timer but does not delete it, unlike the plain QObject above, so the test
    // has to.
    delete timer;
}

TEST(DisposeBagTest, ObjectsGoneBeforeReleaseAndAddsDuringReleaseAreSafe) {
    DisposeBag bag;
    auto* gone = new QObject;
    bag.add(gone);
    delete gone;  // the bag must not delete it again
    int later = 0;
    // The inner callback is added while the bag is being released. It must not run in that pass:
    // later is 0 after the first dispose and 1 after the second.
    bag.add([&] { bag.add([&] { ++later; }); });
    bag.dispose();
    EXPECT_EQ(later, 0);
    EXPECT_EQ(bag.size(), 1u);  // kept for the next release
    bag.dispose();
    EXPECT_EQ(later, 1);
}

// ---- behavior subject ----

TEST(BehaviorSubjectTest, FirstListenerGetsCurrentValueAndEqualValuesAreNotSent) {
    BehaviorSubject<int> subject;
    EXPECT_FALSE(subject.value().has_value());
    // Added before anyone listens, yet the listener below gets it first, as the current value. The
    // 1 set later is equal and is skipped, so the listener sees 1 and 2.
    subject.add(1);
    std::vector<int> seen;
    auto sub = subject.stream()->listen([&](int v) { seen.push_back(v); });
    pump();
    subject.setValue(1);  // equal: nothing
    subject.setValue(2);
    pump();
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));

    sub.cancel();  // last listener gone: the stream is dropped for good
    EXPECT_FALSE(subject.stream().has_value());
    // The value goes on changing without a stream: 3 is stored, but the cancelled listener is not
    // told.
    subject.setValue(3);
    pump();
    EXPECT_EQ(*subject.value(), 3);
    EXPECT_EQ(seen.size(), 2u);
}

// ---- blocs and cubits ----

struct Increment {
    int by = 1;
    QString toString() const { return QStringLiteral("CounterEvent.increment(by: %1)").arg(by); }
};
struct Reset {};
struct SlowAdd {
    int by = 1;
};
using CounterEvent = std::variant<Increment, Reset, SlowAdd>;

struct CounterState {
    int count = 0;
    // Decides what counts as a repeated state, which the bloc does not emit again. A field left
    // out of the comparison would let real changes get lost.
    bool operator==(const CounterState&) const = default;
    QString toString() const { return QStringLiteral("CounterState(count: %1)").arg(count); }
};

// Binds one handler to each event type, in three forms: a plain method, a lambda and a coroutine
// method.
class CounterBloc : public BaseBloc<CounterEvent, CounterState> {
public:
    CounterBloc() : BaseBloc(CounterState{}) {
        on<Increment>(&CounterBloc::onIncrement);
        on<Reset>([this](const Reset&) { emit(CounterState{}); });
        on<SlowAdd>(&CounterBloc::onSlowAdd);
    }
    int handled = 0;

private:
    void onIncrement(const Increment& e) {
        ++handled;
        emit(CounterState{state().count + e.by});
    }
    QCoro::Task<> onSlowAdd(const SlowAdd& e) {
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        // The state is read after the sleep, so the sum starts from the count at that time and not
        // from the one when the event was added.
        emit(CounterState{state().count + e.by});  // after close this is dropped with a warning
    }
};

using BlocTest = WithLogger;

TEST_F(BlocTest, OneHandlerPerEventTypeStatesInOrder) {
    CounterBloc bloc;
    std::vector<int> states;
    auto sub = bloc.stream().listen([&](const CounterState& s) { states.push_back(s.count); });
    bloc.add(Increment{2});
    bloc.add(Increment{3});
    bloc.add(Reset{});
    bloc.add(Reset{});  // equal state: not emitted again
    EXPECT_EQ(bloc.state().count, 0);
    pump();
    // From 0, adding 2 gives 2, adding 3 gives 5 and the first Reset gives 0; the second Reset
    // changes nothing and is left out.
    EXPECT_EQ(states, (std::vector<int>{2, 5, 0}));
    EXPECT_EQ(bloc.handled, 2);
    bloc.close();
}

TEST_F(BlocTest, EventAfterCloseIsDroppedWithExactlyOneWarning) {
    CounterBloc bloc;
    int released = 0;
    bloc.disposeBag().add([&] { ++released; });
    bloc.close();
    // close() itself releases the bag, before the bloc is destroyed.
    EXPECT_EQ(released, 1);
    EXPECT_TRUE(bloc.isClosed());

    bloc.add(Increment{4});
    EXPECT_EQ(bloc.handled, 0);
    EXPECT_EQ(bloc.state().count, 0);
    const auto w = warnings();
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(w[0].message.toStdString(),
              "CounterBloc add(CounterEvent.increment(by: 4)) 被忽略 → bloc 已关闭");
}

TEST_F(BlocTest, AwaitingHandlerThatEmitsAfterCloseWarns) {
    CounterBloc bloc;
    bloc.add(SlowAdd{7});
    // The handler is still in its sleep of one millisecond, so its emit comes after the close.
    bloc.close();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return !warnings().empty(); }));  // the handler went on
    // Gives a second warning the chance to appear before the count is checked.
    pump();
    const auto w = warnings();
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(w[0].message.toStdString(), "CounterBloc emit(CounterState(count: 7)) 被忽略 → bloc 已关闭");
}

class ToggleCubit : public BaseCubit<bool> {
public:
    ToggleCubit() : BaseCubit(false) {}
    void toggle() { emit(!state()); }
};

TEST_F(BlocTest, CubitEmitAfterCloseWarns) {
    ToggleCubit cubit;
    cubit.toggle();
    EXPECT_TRUE(cubit.state());
    cubit.close();
    // The state is true, so this tries to emit false: the warning names the refused value while
    // the state stays as it was.
    cubit.toggle();
    EXPECT_TRUE(cubit.state());
    const auto w = warnings();
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(w[0].message.toStdString(), "ToggleCubit emit(false) 被忽略 → cubit 已关闭");
}

struct NoteState {
    QString note;
    int edits = 0;
    bool operator==(const NoteState&) const = default;
    QString toString() const { return note; }
};

class NoteCubit : public BaseCubit<NoteState> {
public:
    // edits starts at 3 and not at its default 0, so a change of note that rebuilt the state from
    // defaults would be noticed.
    NoteCubit() : BaseCubit(NoteState{.note = QStringLiteral("first"), .edits = 3}) {}
    // The member pointer picks the one field to change; the rest comes from the current state.
    void type(QString text) { emitWith(&NoteState::note, std::move(text)); }
};

TEST_F(BlocTest, EmitWithChangesOneFieldAndKeepsTheRest) {
    NoteCubit cubit;
    std::vector<NoteState> seen;
    auto listening = cubit.stream().listen([&](const NoteState& state) { seen.push_back(state); });
    cubit.type(QStringLiteral("second"));
    EXPECT_EQ(cubit.state(), (NoteState{.note = QStringLiteral("second"), .edits = 3}));
    cubit.type(QStringLiteral("second"));  // the same state is not emitted again
    cubit.type(QStringLiteral("third"));
    // Waits for two states although type() was called three times, since the repeated text was not
    // emitted.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return seen.size() >= 2; }));
    EXPECT_EQ(seen[0].note, QStringLiteral("second"));
    EXPECT_EQ(seen[1].note, QStringLiteral("third"));
    cubit.close();
    cubit.type(QStringLiteral("fourth"));  // after close: dropped with the closed-cubit warning
    EXPECT_EQ(cubit.state().note, QStringLiteral("third"));
    EXPECT_EQ(warnings().size(), 1u);
    listening.cancel();
}

// ---- pages ----

class GoodsPage : public BasePageState {
public:
    // Called from the page's own constructor, where the object's dynamic type is already
    // GoodsPage; in a base constructor it would still be the base.
    GoodsPage() { initState(); }
};

using PageTest = WithLogger;

TEST_F(PageTest, PageWritesLifeCycleLinesAndReleasesItsBag) {
    bool released = false;
    {
        // The inner block ends the page's life, so its last line is written and its bag released
        // before the checks.
        GoodsPage page;
        page.disposeBag().add([&] { released = true; });
    }
    EXPECT_TRUE(released);
    std::vector<std::string> lines;
    for (const auto& r : sink->records)
        if (r.level == "debug") lines.push_back(r.message.toStdString());
    EXPECT_EQ(lines, (std::vector<std::string>{"------------ GoodsPage Page initState",
                                               "------------ GoodsPage Page dispose"}));
}

// The order of the bases matters. They are destroyed in reverse, so the mixin goes before ~QWidget
// deletes the children, and callbacks in its bag can still use them.
class Section : public QWidget, public AutoDisposeMixin {};

TEST(AutoDisposeTest, BagReleasedBeforeChildrenGo) {
    bool childAliveAtRelease = false;
    auto* section = new Section;
    // The section owns the child, and the QPointer turns null once it is deleted, which lets the
    // test tell both moments apart.
    QPointer<QWidget> child = new QWidget(section);
    section->disposeBag().add([&] { childAliveAtRelease = !child.isNull(); });
    delete section;
    EXPECT_TRUE(childAliveAtRelease);
    EXPECT_TRUE(child.isNull());
}

}  // namespace
