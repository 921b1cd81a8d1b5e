/*
 * Exercises the DI registry through its static calls: the kinds of registration, lookup by get and
 * tryGet, resets, readiness of an asynchronous singleton, and separation between threads.
 * Registrations live outside the test bodies, so the fixture empties the registry after each test
 * and the same types can be registered again in another way. Several makers count their own runs
 * in a local variable, which is how the tests tell a new instance from a stored one.
 */
#include "core_base/src/di/di.h"

#include <gtest/gtest.h>
#include <QCoro/QCoroTimer>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <stdexcept>

using core_module::DI;

namespace {

struct Service {
    virtual ~Service() = default;
    virtual int id() const = 0;
};
struct Impl : Service {
    explicit Impl(int i) : i(i) {}
    int id() const override { return i; }
    int i;
};
struct Slow {
    int value = 0;
};

class DITest : public ::testing::Test {
protected:
    // Runs even when a fatal assertion ended the body early. Without it the next test on this
    // thread would find makers that hold references to locals already gone.
    void TearDown() override { DI::reset(); }
};

TEST_F(DITest, FourKindsOfRegistration) {
    DI::registerSingleton<Service>(std::make_shared<Impl>(1));
    EXPECT_EQ(DI::get<Service>()->id(), 1);
    // Compares the pointers, so it shows that the same object comes back, not just an equal id.
    EXPECT_EQ(DI::get<Service>(), DI::get<Service>());

    int made = 0;
    DI::registerLazySingleton<Impl>([&] { return std::make_shared<Impl>(++made); });
    EXPECT_EQ(made, 0);  // not before the first lookup
    EXPECT_EQ(DI::get<Impl>()->id(), 1);
    EXPECT_EQ(DI::get<Impl>()->id(), 1);
    EXPECT_EQ(made, 1);

    int count = 0;
    // A factory runs at every lookup, so count gives 1 and then 2.
    DI::registerFactory<Slow>([&] { return std::make_shared<Slow>(Slow{++count}); });
    EXPECT_EQ(DI::get<Slow>()->value, 1);
    EXPECT_EQ(DI::get<Slow>()->value, 2);
}

TEST_F(DITest, ResettingALazySingletonMakesANewInstanceAtTheNextLookupOnly) {
    int made = 0;
    DI::registerLazySingleton<Impl>([&] { return std::make_shared<Impl>(++made); });
    const auto first = DI::get<Impl>();
    DI::resetLazySingleton<Impl>();
    EXPECT_EQ(made, 1);  // nothing made until asked
    // The local first keeps the old object alive, so a new one cannot take its address. This
    // tryGet runs the maker for the second time, and the get after it finds that instance: id 2,
    // not 3.
    EXPECT_NE(DI::tryGet<Impl>(), first);
    EXPECT_EQ(DI::get<Impl>()->id(), 2);

    const auto kept = std::make_shared<Impl>(7);
    DI::registerSingleton<Service>(kept);
    DI::resetLazySingleton<Service>();  // no lazy singleton: left as it is
    DI::resetLazySingleton<Slow>();     // not registered: nothing happens
    EXPECT_EQ(DI::get<Service>(), kept);
    EXPECT_FALSE(DI::isRegistered<Slow>());
}

QCoro::Task<std::shared_ptr<Slow>> makeSlow() {
    // The pause suspends the task, so the singleton is still pending when the test checks it right
    // after registration.
    co_await QCoro::sleepFor(std::chrono::milliseconds(5));
    co_return std::make_shared<Slow>(Slow{42});
}

TEST_F(DITest, AsyncSingletonIsAProgrammingErrorUntilReady) {
    DI::registerSingletonAsync<Slow>(&makeSlow);
    EXPECT_TRUE(DI::isRegistered<Slow>());
    EXPECT_FALSE(DI::isReady<Slow>());
    EXPECT_THROW(DI::get<Slow>(), std::logic_error);
    EXPECT_EQ(DI::tryGet<Slow>(), nullptr);

    // Runs an event loop until the task is done, which lets the timer in makeSlow fire.
    QCoro::waitFor(DI::allReady());
    EXPECT_TRUE(DI::isReady<Slow>());
    EXPECT_EQ(DI::get<Slow>()->value, 42);
    EXPECT_EQ(QCoro::waitFor(DI::getAsync<Slow>())->value, 42);
}

TEST_F(DITest, UnregisteredLookupNamesTheType) {
    try {
        DI::get<Service>();
        FAIL();
    } catch (const std::logic_error& e) {
        // Looks for a part of the message, so the type name may carry a namespace or mangling
        // around it.
        EXPECT_NE(std::string(e.what()).find("Service"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(DI::isRegistered<Service>());
}

TEST_F(DITest, EachThreadHasItsOwnRegistry) {
    DI::registerSingleton<Service>(std::make_shared<Impl>(7));
    // Starts as true, so the check below fails if the worker never ran.
    bool seenInWorker = true;
    int workerId = 0;
    auto* worker = QThread::create([&] {
        seenInWorker = DI::isRegistered<Service>();
        DI::registerSingleton<Service>(std::make_shared<Impl>(8));
        workerId = DI::get<Service>()->id();
        DI::reset();
    });
    worker->start();
    // Joins the worker before its results are read and before the thread object is deleted; the
    // captured locals need no lock for that reason.
    worker->wait();
    delete worker;
    EXPECT_FALSE(seenInWorker);
    EXPECT_EQ(workerId, 8);
    EXPECT_EQ(DI::get<Service>()->id(), 7);
}

}  // namespace
