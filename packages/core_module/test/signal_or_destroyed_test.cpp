#include "core_module/src/base/signal_or_destroyed.h"
#include "tests/support/await_task.h"
#include "tests/support/event_wait.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QPointer>

#include <functional>

using namespace core_module;

namespace {

// Ends with a value, as a route ends with its result.
class SignalOrDestroyedSender : public QObject {
    Q_OBJECT
public:
    void end(const QString& text, int code) { Q_EMIT ended(text, code); }
Q_SIGNALS:
    void ended(const QString& text, int code);
};

using SenderOutcome = std::optional<std::tuple<QString, int>>;

// The waiter hears the signal even when its sender is gone before the event loop turns again (the
// fault of QCoro's own wait), and hears the sender's end when it goes without the signal.
TEST(SignalOrDestroyed, TheWaitEndsWhetherTheSenderStaysOrGoes) {
    struct Case {
        const char* name;
        std::function<void(SignalOrDestroyedSender*)> act;
        SenderOutcome expected;
    };
    const Case cases[] = {
        {"signal, the sender stays", [](auto* s) { s->end("kept", 1); }, SenderOutcome({"kept", 1})},
        {"signal, the sender deleted at once",
         [](auto* s) {
             s->end("gone", 2);
             delete s;
         },
         SenderOutcome({"gone", 2})},
        {"signal, the sender's deleteLater flushed at once",
         [](auto* s) {
             s->end("later", 3);
             s->deleteLater();
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
         },
         SenderOutcome({"later", 3})},
        {"the sender deleted without the signal", [](auto* s) { delete s; }, std::nullopt},
        {"only the first signal counts",
         [](auto* s) {
             s->end("first", 4);
             s->end("second", 5);
         },
         SenderOutcome({"first", 4})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<SignalOrDestroyedSender> sender = new SignalOrDestroyedSender;
        auto wait = signalOrDestroyed(sender.data(), &SignalOrDestroyedSender::ended);
        c.act(sender.data());
        EXPECT_FALSE(wait.isReady()) << "resumed inside the emit, not from the event loop";
        ASSERT_TRUE(pavu_test::spinUntil([&] { return wait.isReady(); }));
        EXPECT_EQ(pavu_test::await(std::move(wait)), c.expected);
        delete sender.data();  // null when the case deleted it
    }
}

TEST(SignalOrDestroyed, ANullSenderEndsAtOnceWithoutValue) {
    auto wait =
        signalOrDestroyed(static_cast<SignalOrDestroyedSender*>(nullptr), &SignalOrDestroyedSender::ended);
    ASSERT_TRUE(wait.isReady());
    EXPECT_EQ(pavu_test::await(std::move(wait)), std::nullopt);
}

}  // namespace

#include "signal_or_destroyed_test.moc"
