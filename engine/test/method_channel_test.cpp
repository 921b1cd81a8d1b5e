#include "engine/method_channel.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QWidget>

#include "engine/app_binding.h"
#include "engine/engine.h"
#include "engine/method_call_task.h"
#include "engine/plugin_registrar.h"
#include "engine/test/test_helpers.h"
#include "engine/view_controller.h"

namespace engine {
namespace {

using engine_test::waitUntil;

QWidget* startEmptyApp(const AppEntryContext*) {
    return new QWidget;
}

// An engine hosting an in-process app, with both sides' messengers.
struct EngineFixture : ::testing::Test {
    Engine engine{EngineProject{"/nonexistent", {}}, &startEmptyApp};
    void SetUp() override { ASSERT_TRUE(engine.Run()); }
    BinaryMessenger* platform() { return engine.messenger(); }
    BinaryMessenger* app() { return engine.app_messenger(); }
};

struct Answer {
    std::string text;  // "success <value>", "error <code>|<message>", "not implemented"
    bool done = false;
};

std::unique_ptr<MethodResult> recordInto(Answer& answer) {
    return std::make_unique<MethodResultFunctions>(
        [&answer](const EncodableValue& v) {
            answer.done = true;
            answer.text = "success";
            if (auto* s = std::get_if<std::string>(&v)) answer.text += " " + *s;
            if (auto* n = std::get_if<int32_t>(&v)) answer.text += " " + std::to_string(*n);
        },
        [&answer](const std::string& code, const std::string& message, const EncodableValue&) {
            answer.done = true;
            answer.text = "error " + code + "|" + message;
        },
        [&answer] {
            answer.done = true;
            answer.text = "not implemented";
        });
}

TEST_F(EngineFixture, MessagesCrossSidesAsynchronouslyAndNeverReenter) {
    std::vector<std::string> log;
    platform()->SetMessageHandler("echo", [&](const uint8_t* m, size_t n, BinaryReply reply) {
        log.push_back("handled " + std::string(m, m + n));
        reply(m, n);
        log.push_back("replied");
    });
    const std::string text = "hi";
    app()->Send("echo", reinterpret_cast<const uint8_t*>(text.data()), text.size(),
                [&](const uint8_t* r, size_t n) { log.push_back("reply " + std::string(r, r + n)); });
    log.push_back("sent");
    ASSERT_TRUE(waitUntil([&] { return log.size() == 4; }));
    EXPECT_EQ(log, (std::vector<std::string>{"sent", "handled hi", "replied", "reply hi"}));

    // Handlers are per side: the app side has none for "echo", so a platform send gets an empty reply.
    bool emptyReply = false;
    platform()->Send("echo", nullptr, 0, [&](const uint8_t*, size_t n) { emptyReply = n == 0; });
    ASSERT_TRUE(waitUntil([&] { return emptyReply; }));
}

TEST_F(EngineFixture, HandlerOutlivesItsChannelAndAnswersEveryKind) {
    {
        MethodChannel channel(platform(), "com.example.test");
        channel.SetMethodCallHandler([](const MethodCall& call, std::unique_ptr<MethodResult> result) {
            const auto& name = call.method_name();
            if (name == "echo")
                result->Success(*call.arguments());
            else if (name == "fail")
                result->Error("bad", "it failed");
            else if (name == "twice") {
                result->Success(EncodableValue(1));
                result->Success(EncodableValue(2));  // ignored: one answer per call
            } else
                result->NotImplemented();
        });
    }
    MethodChannel caller(app(), "com.example.test");
    struct Case {
        const char* method;
        EncodableValue args;
        const char* expected;
    };
    const Case cases[] = {
        {"echo", "text", "success text"},
        {"fail", EncodableValue(), "error bad|it failed"},
        {"twice", EncodableValue(), "success 1"},
        {"unknown", EncodableValue(), "not implemented"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        Answer answer;
        caller.InvokeMethod(c.method, std::make_unique<EncodableValue>(c.args), recordInto(answer));
        ASSERT_TRUE(waitUntil([&] { return answer.done; }));
        EXPECT_EQ(answer.text, c.expected);
    }

    // A channel nobody listens on answers "not implemented"; a removed handler too.
    Answer nobody;
    MethodChannel(app(), "com.example.none").InvokeMethod("x", nullptr, recordInto(nobody));
    ASSERT_TRUE(waitUntil([&] { return nobody.done; }));
    EXPECT_EQ(nobody.text, "not implemented");

    MethodChannel(platform(), "com.example.test").SetMethodCallHandler(nullptr);
    Answer removed;
    caller.InvokeMethod("echo", nullptr, recordInto(removed));
    ASSERT_TRUE(waitUntil([&] { return removed.done; }));
    EXPECT_EQ(removed.text, "not implemented");
}

TEST_F(EngineFixture, DroppedResultSendsNoReplyAndMalformedCallIsAnError) {
    MethodChannel(platform(), "drop")
        .SetMethodCallHandler([](const MethodCall&, std::unique_ptr<MethodResult>) {});
    Answer answer;
    MethodChannel(app(), "drop").InvokeMethod("anything", nullptr, recordInto(answer));

    // a later message on the channel is answered: the dropped call has been handled by then
    bool replied = false;
    std::vector<uint8_t> reply;
    const uint8_t garbage[] = {0xff};
    app()->Send("drop", garbage, sizeof garbage, [&](const uint8_t* r, size_t n) {
        replied = true;
        reply.assign(r, r + n);
    });
    ASSERT_TRUE(waitUntil([&] { return replied; }));
    EXPECT_FALSE(answer.done);
    Answer decoded;
    auto result = recordInto(decoded);
    StandardMethodCodec::GetInstance().DecodeAndProcessResponseEnvelope(reply.data(), reply.size(),
                                                                        result.get());
    EXPECT_EQ(decoded.text, "error invalid_call|The method call could not be decoded.");
}

QCoro::Task<void> callAll(MethodChannel channel, std::vector<MethodCallOutcome>* outcomes) {
    for (const char* method : {"value", "error", "unknown", "drop"})
        outcomes->push_back(co_await invokeMethodAsync(channel, method, EncodableValue(5)));
}

TEST_F(EngineFixture, AwaitedCallsReportEveryOutcome) {
    MethodChannel(platform(), "async")
        .SetMethodCallHandler([](const MethodCall& call, std::unique_ptr<MethodResult> result) {
            if (call.method_name() == "value")
                result->Success(EncodableValue(std::get<int32_t>(*call.arguments()) * 2));
            else if (call.method_name() == "error")
                result->Error("E1", "bad", EncodableValue("why"));
            else if (call.method_name() == "unknown")
                result->NotImplemented();
            // "drop": the result dies unanswered
        });
    std::vector<MethodCallOutcome> outcomes;
    auto task = callAll(MethodChannel(app(), "async"), &outcomes);
    ASSERT_TRUE(waitUntil([&] { return outcomes.size() == 4; }));
    using Kind = MethodCallOutcome::Kind;
    EXPECT_EQ(outcomes[0].kind, Kind::Success);
    EXPECT_EQ(outcomes[0].value, EncodableValue(10));
    EXPECT_EQ(outcomes[1].kind, Kind::Error);
    EXPECT_EQ(outcomes[1].errorCode, "E1");
    EXPECT_EQ(outcomes[1].errorMessage, "bad");
    EXPECT_EQ(outcomes[1].errorDetails, EncodableValue("why"));
    EXPECT_EQ(outcomes[2].kind, Kind::NotImplemented);
    EXPECT_EQ(outcomes[3].kind, Kind::NoReply);
}

QCoro::Task<void> callOnce(MethodChannel channel, std::vector<MethodCallOutcome>* outcomes) {
    outcomes->push_back(co_await invokeMethodAsync(channel, "value"));
}

TEST(Engine, PendingCallEndsWithoutReplyWhenTheEngineGoes) {
    std::vector<MethodCallOutcome> outcomes;
    auto engine2 = std::make_unique<Engine>(EngineProject{"/nonexistent", {}}, &startEmptyApp);
    ASSERT_TRUE(engine2->Run());
    MethodChannel(engine2->messenger(), "async")
        .SetMethodCallHandler(
            [](const MethodCall&, std::unique_ptr<MethodResult> result) { result->Success(); });
    auto task = callOnce(MethodChannel(engine2->app_messenger(), "async"), &outcomes);
    engine2.reset();  // the queued call dies with the engine
    ASSERT_TRUE(waitUntil([&] { return outcomes.size() == 1; }));
    EXPECT_EQ(outcomes[0].kind, MethodCallOutcome::Kind::NoReply);
}

struct CountingPlugin : Plugin {
    explicit CountingPlugin(int* alive) : alive_(alive) { ++*alive_; }
    ~CountingPlugin() override { --*alive_; }
    int* alive_;
};

TEST(Engine, RegistrarsPerNameKeepPluginsAliveWithTheEngine) {
    int alive = 0;
    {
        Engine engine(EngineProject{"/nonexistent", {}}, &startEmptyApp);
        auto first = engine.GetRegistrarForPlugin("SysmeterPluginCApi");
        EXPECT_EQ(first, engine.GetRegistrarForPlugin("SysmeterPluginCApi"));
        EXPECT_NE(first, engine.GetRegistrarForPlugin("Other"));
        PluginRegistrar* registrar = PluginRegistrarFromRef(first);
        ASSERT_NE(registrar, nullptr);
        EXPECT_EQ(registrar->messenger(), engine.messenger());
        registrar->AddPlugin(std::make_unique<CountingPlugin>(&alive));
        EXPECT_EQ(alive, 1);
    }
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(PluginRegistrarFromRef(nullptr), nullptr);
}

std::vector<std::string> g_seenArguments;
QWidget* recordArguments(const AppEntryContext* context) {
    g_seenArguments = context->arguments;
    EXPECT_EQ(AppBinding::messenger(), context->messenger);
    return new QWidget;
}

TEST(Engine, EntryGetsArgumentsAndFramesCallBackOnce) {
    EngineViewController controller(640, 480, EngineProject{"/nonexistent", {"--flag", "a b", ""}},
                                    &recordArguments);
    ASSERT_NE(controller.engine(), nullptr);
    ASSERT_NE(controller.view(), nullptr);
    EXPECT_EQ(g_seenArguments, (std::vector<std::string>{"--flag", "a b", ""}));
    EXPECT_EQ(AppBinding::messenger(), controller.engine()->app_messenger());
    EXPECT_EQ(controller.view()->size(), QSize(640, 480));

    int calls = 0;
    controller.engine()->SetNextFrameCallback([&] { ++calls; });
    ASSERT_TRUE(waitUntil([&] { return calls == 1; }));  // the first frame, although nothing is shown
    const int frames = controller.engine()->frame_count();
    controller.ForceRedraw();
    ASSERT_TRUE(waitUntil([&] { return controller.engine()->frame_count() > frames; }));
    EXPECT_EQ(calls, 1);  // one-shot

    controller.engine()->SetNextFrameCallback([&] { ++calls; });
    controller.ForceRedraw();
    ASSERT_TRUE(waitUntil([&] { return calls == 2; }));
}

TEST(Engine, MissingOrBrokenAppLibraryLeavesNoEngine) {
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    EngineViewController missing(100, 100, EngineProject{folder, {}});
    EXPECT_EQ(missing.engine(), nullptr);
    EXPECT_EQ(missing.view(), nullptr);
    EXPECT_NE(missing.error().find("cannot load the app library"), std::string::npos);

    QFile junk(dir.filePath(kAppLibraryName));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a library");
    junk.close();
    EngineViewController broken(100, 100, EngineProject{folder, {}});
    EXPECT_EQ(broken.engine(), nullptr);

    EngineViewController noView(100, 100, EngineProject{folder, {}},
                                [](const AppEntryContext*) -> QWidget* { return nullptr; });
    EXPECT_EQ(noView.engine(), nullptr);
    EXPECT_EQ(noView.error(), "the app returned no root view");
}

}  // namespace
}  // namespace engine
