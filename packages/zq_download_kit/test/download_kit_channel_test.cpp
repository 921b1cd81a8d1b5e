/*
 * Checks the channel conversation of MethodChannelZqDownloadKit against a fake native side living
 * on the same engine. The fixture logs every call from the kit as one text line in calls, and
 * every progress event as one line in events. The tests send encoded events through the engine's
 * messenger and compare the two logs. Messages travel asynchronously, so a test waits for the log
 * to grow before it reads an entry.
 */
#include "zq_download_kit/src/zq_download_kit_platform.h"

#include "engine/binary_messenger.h"
#include "engine/engine.h"
#include "engine/method_channel.h"
#include "engine/standard_method_codec.h"
#include "zq_download_kit/test/support/wait.h"

#include <gtest/gtest.h>
#include <QWidget>

namespace zq_download_kit {
namespace {

using testing::waitUntil;

QWidget* startEmptyApp(const engine::AppEntryContext*) {
    return new QWidget;
}

// An absent value prints as "-", which keeps it apart from a zero offset or an empty text in the
// expected lines.
std::string show(const std::optional<QString>& s) {
    return s ? s->toStdString() : "-";
}
std::string show(const std::optional<int64_t>& n) {
    return n ? std::to_string(*n) : "-";
}

// The native side of the download kit: answers listen and cancel, and sends events on demand.
class DownloadKitChannelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine.Run());
        engine::MethodChannel(engine.messenger(), MethodChannelZqDownloadKit::kProgressChannel)
            .SetMethodCallHandler(
                [this](const engine::MethodCall& call, std::unique_ptr<engine::MethodResult> result) {
                    std::string line = call.method_name();
                    // A call without an argument map, such as "cancel", is logged as its bare
                    // name. Arguments must be texts, as std::get throws for any other type.
                    if (const auto* args = std::get_if<engine::EncodableMap>(call.arguments())) {
                        for (const auto& [k, v] : *args)
                            line += " " + std::get<std::string>(k) + "=" + std::get<std::string>(v);
                    }
                    calls.push_back(line);
                    // The reply matters to the kit: a new download over a running one stays
                    // suspended until its "cancel" is answered.
                    result->Success();
                });
    }

    // `reply` runs once the app side has taken the event (or found nobody listening).
    void send(const engine::EncodableMap& event, engine::BinaryReply reply = nullptr) {
        const auto bytes = engine::StandardMethodCodec::GetInstance().EncodeSuccessEnvelope(event);
        engine.messenger()->Send(MethodChannelZqDownloadKit::kProgressChannel, bytes.data(), bytes.size(),
                                 std::move(reply));
    }

    DownloadKitProgress record() {
        return [this](std::optional<QString> error, std::optional<int64_t> offset,
                      std::optional<int64_t> total, std::optional<QString> speed) {
            events.push_back(show(error) + " " + show(offset) + "/" + show(total) + " " + show(speed));
        };
    }

    engine::Engine engine{engine::EngineProject{"/nonexistent", {}}, &startEmptyApp};
    std::vector<std::string> calls;
    std::vector<std::string> events;
};

engine::EncodableValue key(const char* k) {
    return engine::EncodableValue(k);
}

TEST_F(DownloadKitChannelTest, EventsReachTheProgressUntilTheDownloadEnds) {
    MethodChannelZqDownloadKit kit(engine.app_messenger());
    QCoro::waitFor(kit.download("https://host/app.apk", "app.apk", record()));
    ASSERT_TRUE(waitUntil([&] { return calls.size() == 1; }));
    // The arguments appear in key order, so the file name stands before the URL although
    // listenCall() lists the URL first.
    EXPECT_EQ(calls[0], "listen downloadFileName=app.apk downloadUrl=https://host/app.apk");

    send({{key("currentOffset"), 512}, {key("totalLength"), 2048}, {key("speed"), "1.2MB/s"}});
    send({{key("currentOffset"), int64_t(2048)}, {key("totalLength"), int64_t(2048)}});
    // The second call is the "cancel" sent after the progress function has run for the last event,
    // so both events are recorded by now.
    ASSERT_TRUE(waitUntil([&] { return calls.size() == 2; }));
    EXPECT_EQ(events, (std::vector<std::string>{"- 512/2048 1.2MB/s", "- 2048/2048 -"}));
    EXPECT_EQ(calls[1], "cancel");
    EXPECT_FALSE(kit.isListening());

    bool taken = false;
    send({{key("currentOffset"), 1}, {key("totalLength"), 2}},  // after the end: nobody listens
         [&](const uint8_t*, size_t) { taken = true; });
    // Waiting for the reply proves the late event was dealt with; without it the unchanged count
    // below could just mean the event had not arrived yet.
    ASSERT_TRUE(waitUntil([&] { return taken; }));
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(DownloadKitChannelTest, ErrorEndsAndANewDownloadReplacesTheOld) {
    MethodChannelZqDownloadKit kit(engine.app_messenger());
    QCoro::waitFor(kit.download("https://host/a.apk", "a.apk", record()));
    QCoro::waitFor(kit.download("https://host/b.apk", "b.apk", record()));
    ASSERT_TRUE(waitUntil([&] { return calls.size() == 3; }));
    EXPECT_EQ(calls[1], "cancel");  // the first listening ended before the second began
    EXPECT_EQ(calls[2], "listen downloadFileName=b.apk downloadUrl=https://host/b.apk");

    // 10 of 20 is not the end of the file, so it is the error alone that makes this event the
    // last.
    send({{key("error"), "disk full"}, {key("currentOffset"), 10}, {key("totalLength"), 20}});
    ASSERT_TRUE(waitUntil([&] { return calls.size() == 4; }));
    // A single entry also shows that replacing the first download reported nothing to its progress
    // function.
    EXPECT_EQ(events, std::vector<std::string>{"disk full 10/20 -"});
    EXPECT_EQ(calls[3], "cancel");
}

}  // namespace
}  // namespace zq_download_kit
