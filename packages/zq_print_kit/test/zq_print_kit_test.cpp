#include "zq_print_kit/src/zq_print_kit.h"
#include "zq_print_kit/src/zq_print_kit_platform.h"

#include "engine/app_binding.h"
#include "engine/app_entry.h"
#include "engine/engine.h"
#include "engine/method_channel.h"
#include "tests/support/await_task.h"

#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>

namespace zq_print_kit {
namespace {

using engine::EncodableMap;
using engine::EncodableValue;

QWidget* printKitBindingApp(const engine::AppEntryContext* context) {
    engine::AppBinding::Install(*context);
    return new QWidget;
}

// An engine whose app side is bound: the print kit reaches the platform side as in the application.
class ZqPrintKitChannelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZqPrintKitPlatform::setInstance(nullptr);
        engine_ = std::make_unique<engine::Engine>(engine::EngineProject{dataDir_.path().toStdString(), {}},
                                                   &printKitBindingApp);
        ASSERT_TRUE(engine_->Run()) << engine_->error();
    }
    void TearDown() override {
        engine_.reset();
        engine::AppBinding::Reset();
        ZqPrintKitPlatform::setInstance(nullptr);
    }

    // Stands in for the native kit: records each call and answers it.
    void serve(std::function<void(engine::MethodResult&)> answer) {
        const engine::MethodChannel channel(engine_->messenger(), "zq_print_kit");
        channel.SetMethodCallHandler([this, answer](const engine::MethodCall& call,
                                                    std::unique_ptr<engine::MethodResult> result) {
            calls_.push_back({call.method_name(), call.arguments() ? *call.arguments() : EncodableValue()});
            answer(*result);
        });
    }

    QTemporaryDir dataDir_;
    std::unique_ptr<engine::Engine> engine_;
    std::vector<std::pair<std::string, EncodableValue>> calls_;
};

TEST_F(ZqPrintKitChannelTest, SendDataCarriesTheAddressAndTheBytesOnTheChannel) {
    serve([](engine::MethodResult& r) { r.Success(EncodableValue()); });
    const QByteArray bytes("\x1B\x40receipt\x00\xFF", 11);
    pavu_test::await(ZqPrintKit::sendData(QStringLiteral("66:22:7C:01:AA:10"), bytes));
    pavu_test::await(ZqPrintKit::stopScan());
    ASSERT_EQ(calls_.size(), 2u);
    EXPECT_EQ(calls_[0].first, "sendData");
    const EncodableMap expected{
        {EncodableValue("address"), EncodableValue("66:22:7C:01:AA:10")},
        {EncodableValue("data"), EncodableValue(std::vector<uint8_t>(bytes.begin(), bytes.end()))},
    };
    EXPECT_EQ(calls_[0].second, EncodableValue(expected));
    EXPECT_EQ(calls_[1].first, "stopScan");
    EXPECT_TRUE(calls_[1].second.IsNull());
}

TEST_F(ZqPrintKitChannelTest, ARefusedOrUnansweredCallFails) {
    struct Case {
        const char* name;
        std::function<void(engine::MethodResult&)> answer;
        const char* error;
    };
    const Case cases[] = {
        {"refused", [](engine::MethodResult& r) { r.Error("ERROR", "Printer disconnected"); },
         "Printer disconnected"},
        {"not implemented", [](engine::MethodResult& r) { r.NotImplemented(); },
         "The print kit did not answer sendData"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        serve(c.answer);
        try {
            pavu_test::await(ZqPrintKit::sendData(QStringLiteral("66:22"), QByteArray("x")));
            ADD_FAILURE() << "no failure";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
    }
}

TEST(ZqPrintKitInMemoryTest, KeepsEachCallAndFailsWhenTold) {
    auto platform = std::make_shared<InMemoryZqPrintKitPlatform>();
    ZqPrintKitPlatform::setInstance(platform);
    pavu_test::await(ZqPrintKit::sendData(QStringLiteral("AA:BB"), QByteArray("\x01\x02", 2)));
    ASSERT_EQ(platform->calls.size(), 1u);
    EXPECT_EQ(platform->calls[0].argumentNames, (std::vector<std::string>{"address", "data"}));
    EXPECT_EQ(platform->calls[0].sent.address, "AA:BB");
    EXPECT_EQ(platform->calls[0].sent.data, QByteArray("\x01\x02", 2));
    platform->failure = QStringLiteral("offline");
    EXPECT_THROW(pavu_test::await(ZqPrintKit::stopScan()), std::runtime_error);
    EXPECT_EQ(platform->calls.size(), 2u);
    ZqPrintKitPlatform::setInstance(nullptr);
}

}  // namespace
}  // namespace zq_print_kit
