#include "engine/event_channel.h"

#include <gtest/gtest.h>

#include "engine/app_binding.h"
#include "engine/engine.h"
#include "engine/method_channel.h"
#include "engine/test/test_helpers.h"

namespace engine {
namespace {

using engine_test::waitUntil;

QWidget* startEmptyEventApp(const AppEntryContext*) {
    return new QWidget;
}

// A plug-in's stream on the platform side, a listener on the app side, over one engine.
struct EventChannelTest : ::testing::Test {
    Engine engine{EngineProject{"/nonexistent", {}}, &startEmptyEventApp};
    std::unique_ptr<EventSink> sink;
    std::vector<std::string> served;   // what the plug-in saw
    std::vector<std::string> heard;    // what the listener got
    std::optional<StreamHandlerError> refuseListen;

    void SetUp() override {
        ASSERT_TRUE(engine.Run());
        EventChannel(engine.messenger(), "com.example.events")
            .SetStreamHandler(StreamHandler{
                .onListen =
                    [this](const EncodableValue& arguments, std::unique_ptr<EventSink> events) {
                        const auto* text = std::get_if<std::string>(&arguments);
                        served.push_back("listen " + (text ? *text : std::string("-")));
                        sink = std::move(events);
                        return refuseListen;
                    },
                .onCancel =
                    [this](const EncodableValue&) {
                        served.push_back("cancel");
                        return std::optional<StreamHandlerError>();
                    },
            });
    }

    EventSubscription listen(const char* channel = "com.example.events") {
        return EventChannel(engine.app_messenger(), channel)
            .Listen(EncodableValue("args"),
                    EventCallbacks{
                        .onEvent =
                            [this](const EncodableValue& event) {
                                const auto* text = std::get_if<std::string>(&event);
                                heard.push_back("event " + (text ? *text : std::string("?")));
                            },
                        .onError = [this](const std::string& code, const std::string& message,
                                          const EncodableValue&) { heard.push_back("error " + code + "|" + message); },
                        .onDone = [this] { heard.push_back("done"); },
                    });
    }
};

TEST_F(EventChannelTest, EventsErrorsAndTheEndArriveInOrderAndNothingAfterTheEnd) {
    auto subscription = listen();
    ASSERT_TRUE(waitUntil([&] { return sink != nullptr; }));
    EXPECT_EQ(served, (std::vector<std::string>{"listen args"}));
    sink->Success(EncodableValue("a"));
    sink->Error("E", "malformed");
    sink->Success(EncodableValue("b"));
    sink->EndOfStream();
    sink->Success(EncodableValue("late"));
    ASSERT_TRUE(waitUntil([&] { return heard.size() == 4; }));
    EXPECT_EQ(heard, (std::vector<std::string>{"event a", "error E|malformed", "event b", "done"}));
    EXPECT_FALSE(subscription.active());

    // a later message proves the late event was never delivered
    auto again = listen();
    ASSERT_TRUE(waitUntil([&] { return served.size() == 2; }));
    sink->Success(EncodableValue("c"));
    ASSERT_TRUE(waitUntil([&] { return heard.size() == 5; }));
    EXPECT_EQ(heard.back(), "event c");
}

TEST_F(EventChannelTest, CancelReachesThePluginAndStopsDelivery) {
    auto subscription = listen();
    ASSERT_TRUE(waitUntil([&] { return sink != nullptr; }));
    sink->Success(EncodableValue("a"));
    ASSERT_TRUE(waitUntil([&] { return heard.size() == 1; }));
    subscription.Cancel();
    subscription.Cancel();  // once only
    ASSERT_TRUE(waitUntil([&] { return served.size() == 2; }));
    EXPECT_EQ(served, (std::vector<std::string>{"listen args", "cancel"}));
    sink->Success(EncodableValue("after cancel"));  // the sink of a cancelled listen drops it

    // a cancel with no listen open is refused; its answer comes after anything sent before it
    bool answered = false;
    std::string code;
    MethodChannel(engine.app_messenger(), "com.example.events")
        .InvokeMethod("cancel", nullptr,
                      std::make_unique<MethodResultFunctions>(
                          nullptr,
                          [&](const std::string& c, const std::string&, const EncodableValue&) {
                              answered = true;
                              code = c;
                          },
                          nullptr));
    ASSERT_TRUE(waitUntil([&] { return answered; }));
    EXPECT_EQ(code, "error");
    EXPECT_EQ(heard, (std::vector<std::string>{"event a"}));
}

TEST_F(EventChannelTest, ARefusedOrUnservedListenIsAnError) {
    refuseListen = StreamHandlerError{"busy", "scanning already", EncodableValue()};
    auto refused = listen();
    ASSERT_TRUE(waitUntil([&] { return heard.size() == 1; }));
    EXPECT_EQ(heard[0], "error busy|scanning already");

    auto nobody = listen("com.example.nobody");
    ASSERT_TRUE(waitUntil([&] { return heard.size() == 2; }));
    EXPECT_EQ(heard[1], "error not_implemented|Nothing serves the stream com.example.nobody");
}

TEST_F(EventChannelTest, ASecondListenClosesTheFirstSink) {
    auto first = listen();
    ASSERT_TRUE(waitUntil([&] { return sink != nullptr; }));
    auto* firstSink = sink.release();
    auto second = listen();
    ASSERT_TRUE(waitUntil([&] { return served.size() == 3; }));
    EXPECT_EQ(served, (std::vector<std::string>{"listen args", "cancel", "listen args"}));
    firstSink->Success(EncodableValue("old"));
    sink->Success(EncodableValue("new"));
    delete firstSink;
    ASSERT_TRUE(waitUntil([&] { return !heard.empty(); }));
    EXPECT_EQ(heard, (std::vector<std::string>{"event new"}));
}

}  // namespace
}  // namespace engine
