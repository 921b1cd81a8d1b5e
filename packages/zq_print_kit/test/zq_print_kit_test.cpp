#include "zq_print_kit/src/zq_print_kit.h"
#include "zq_print_kit/src/zq_print_kit_platform.h"

#include "engine/app_binding.h"
#include "engine/app_entry.h"
#include "engine/engine.h"
#include "engine/event_channel.h"
#include "engine/method_channel.h"
#include "tests/support/await_task.h"
#include "tests/support/event_wait.h"

#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>
#include <variant>

namespace zq_print_kit {
namespace {

using engine::EncodableList;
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

EncodableValue deviceMap(std::vector<std::pair<const char*, EncodableValue>> fields) {
    EncodableMap map;
    for (auto& [key, value] : fields) map[EncodableValue(key)] = std::move(value);
    return EncodableValue(std::move(map));
}

// What a call answered, as text: the result or "fails".
template <class T>
std::string outcomeOf(QCoro::Task<T> task, std::function<std::string(const T&)> text) {
    try {
        return text(pavu_test::await(std::move(task)));
    } catch (const std::runtime_error&) {
        return "fails";
    }
}

std::string devicesText(const std::optional<std::vector<BluetoothDevice>>& devices) {
    if (!devices) return "none";
    std::string out = "[";
    for (const auto& d : *devices)
        out += (d.name + "@" + d.address + "#" + QString::number(d.state)).toStdString() + ";";
    return out + "]";
}

std::string optionalBoolText(const std::optional<bool>& value) {
    return value ? (*value ? "true" : "false") : "none";
}

TEST_F(ZqPrintKitChannelTest, EachMethodTravelsWithItsNameAndArguments) {
    serve([](engine::MethodResult& r) { r.Success(EncodableValue()); });
    const EncodableValue address(EncodableMap{{EncodableValue("address"), EncodableValue("AA:01")}});
    pavu_test::await(ZqPrintKit::getBluetoothDevices());
    pavu_test::await(ZqPrintKit::turnOn());
    pavu_test::await(ZqPrintKit::bluetoothEnable());
    pavu_test::await(ZqPrintKit::connect(QStringLiteral("AA:01")));
    serve([](engine::MethodResult& r) { r.Success(EncodableValue(true)); });
    pavu_test::await(ZqPrintKit::deviceState(QStringLiteral("AA:01")));
    const std::vector<std::pair<std::string, EncodableValue>> expected{
        {"getBluetoothDevices", EncodableValue()},
        {"turnOn", EncodableValue()},
        {"bluetoothEnable", EncodableValue()},
        {"connect", address},
        {"deviceState", address},
    };
    EXPECT_EQ(calls_, expected);
    // answered here, never asked of the kit
    EXPECT_EQ(pavu_test::await(ZqPrintKit::bluetoothState()), ZqPrintKitPlatform::kBluetoothOn);
    EXPECT_TRUE(pavu_test::await(ZqPrintKit::enableBluetooth()));
    EXPECT_EQ(calls_.size(), expected.size());
}

TEST_F(ZqPrintKitChannelTest, AnswersAreConvertedAndMalformedOnesFailTheCall) {
    const auto good = deviceMap({{"name", EncodableValue("Till")}, {"address", EncodableValue("AA:01")}});
    const auto full = deviceMap({{"name", EncodableValue("Back")},
                                 {"address", EncodableValue("AA:02")},
                                 {"state", EncodableValue(2)}});
    struct Case {
        const char* name;
        EncodableValue answer;
        std::string devices, enabled, connected, state, sent;
    };
    const Case cases[] = {
        {"a list of devices", EncodableValue(EncodableList{good, full}), "[Till@AA:01#0;Back@AA:02#2;]",
         "false", "none", "fails", "sent"},
        {"an empty list", EncodableValue(EncodableList{}), "[]", "false", "none", "fails", "sent"},
        {"nothing", EncodableValue(), "none", "false", "none", "fails", "sent"},
        {"an element that is no map", EncodableValue(EncodableList{good, EncodableValue("AA:03")}), "fails",
         "false", "none", "fails", "sent"},
        {"a device whose name is no text",
         EncodableValue(EncodableList{deviceMap({{"name", EncodableValue(7)}})}), "fails", "false", "none",
         "fails", "sent"},
        {"true", EncodableValue(true), "fails", "true", "true", "true", "sent"},
        {"false", EncodableValue(false), "fails", "false", "false", "false", "fails"},
        {"a text", EncodableValue("true"), "fails", "false", "none", "fails", "sent"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        serve([answer = c.answer](engine::MethodResult& r) { r.Success(answer); });
        EXPECT_EQ(outcomeOf<std::optional<std::vector<BluetoothDevice>>>(ZqPrintKit::getBluetoothDevices(),
                                                                         devicesText),
                  c.devices);
        EXPECT_EQ(outcomeOf<bool>(ZqPrintKit::bluetoothEnable(), [](bool v) { return v ? "true" : "false"; }),
                  c.enabled);
        EXPECT_EQ(
            outcomeOf<std::optional<bool>>(ZqPrintKit::connect(QStringLiteral("AA:01")), optionalBoolText),
            c.connected);
        EXPECT_EQ(outcomeOf<bool>(ZqPrintKit::deviceState(QStringLiteral("AA:01")),
                                  [](bool v) { return v ? "true" : "false"; }),
                  c.state);
        std::string sent = "sent";
        try {
            pavu_test::await(ZqPrintKit::sendData(QStringLiteral("AA:01"), QByteArray("x")));
        } catch (const std::runtime_error&) {
            sent = "fails";
        }
        EXPECT_EQ(sent, c.sent);
    }
}

TEST_F(ZqPrintKitChannelTest, ScanEventsArriveAsDevicesAndMalformedOnesAsErrorsUntilCancelled) {
    std::unique_ptr<engine::EventSink> sink;
    std::vector<std::string> plugin;
    engine::EventChannel(engine_->messenger(), "zq_print_kit/scan")
        .SetStreamHandler(engine::StreamHandler{
            .onListen =
                [&](const EncodableValue&, std::unique_ptr<engine::EventSink> events) {
                    plugin.push_back("listen");
                    sink = std::move(events);
                    return std::optional<engine::StreamHandlerError>();
                },
            .onCancel =
                [&](const EncodableValue&) {
                    plugin.push_back("cancel");
                    return std::optional<engine::StreamHandlerError>();
                },
        });
    std::vector<std::string> heard;
    auto subscription = ZqPrintKit::scanResults().listen(
        [&](const BluetoothDevice& d) { heard.push_back((d.name + "@" + d.address).toStdString()); },
        [&](std::exception_ptr) { heard.push_back("error"); });
    ASSERT_TRUE(pavu_test::spinUntil([&] { return sink != nullptr; }));
    sink->Success(deviceMap({{"name", EncodableValue("Till")}, {"address", EncodableValue("AA:01")}}));
    sink->Success(deviceMap({{"address", EncodableValue("AA:02")}}));  // unnamed
    sink->Success(deviceMap({{"name", EncodableValue(3)}, {"address", EncodableValue("AA:03")}}));
    sink->Error("SCAN", "adapter busy");
    sink->Success(deviceMap({{"name", EncodableValue("Back")},
                             {"address", EncodableValue("AA:04")},
                             {"state", EncodableValue(9)}}));
    ASSERT_TRUE(pavu_test::spinUntil([&] { return heard.size() == 5; }));
    EXPECT_EQ(heard, (std::vector<std::string>{"Till@AA:01", "error", "error", "error", "Back@AA:04"}));

    subscription.cancel();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return plugin.size() == 2; }));
    EXPECT_EQ(plugin, (std::vector<std::string>{"listen", "cancel"}));
}

TEST(BluetoothDeviceTest, FromJsonDefaultsAbsentFieldsAndRefusesOtherTypes) {
    struct Case {
        const char* name;
        EncodableValue value;
        std::optional<BluetoothDevice> device;
    };
    const Case cases[] = {
        {"every field",
         deviceMap({{"name", EncodableValue("Till")},
                    {"address", EncodableValue("AA")},
                    {"state", EncodableValue(3)}}),
         BluetoothDevice{"Till", "AA", 3}},
        {"a 64-bit state", deviceMap({{"state", EncodableValue(int64_t(12))}}), BluetoothDevice{"", "", 12}},
        {"nothing given", deviceMap({}), BluetoothDevice{"", "", 0}},
        {"a name that is no text", deviceMap({{"name", EncodableValue(1)}}), std::nullopt},
        {"an address that is no text", deviceMap({{"address", EncodableValue(true)}}), std::nullopt},
        {"a state that is no integer", deviceMap({{"state", EncodableValue("3")}}), std::nullopt},
        {"no map", EncodableValue(EncodableList{}), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto device = BluetoothDevice::fromJson(c.value);
        ASSERT_EQ(device.has_value(), c.device.has_value());
        if (!device) continue;
        EXPECT_EQ(device->name, c.device->name);
        EXPECT_EQ(device->address, c.device->address);
        EXPECT_EQ(device->state, c.device->state);
        EXPECT_EQ(BluetoothDevice::fromJson(device->toJson())->state, device->state);
    }
    EXPECT_EQ((BluetoothDevice{"Till", "AA", 1}), (BluetoothDevice{"Till", "AA", 5}));
    EXPECT_FALSE((BluetoothDevice{"Till", "AA", 1}) == (BluetoothDevice{"Till", "AB", 1}));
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

TEST(ZqPrintKitInMemoryTest, AnswersFromItsDevicesAndScansUntilCancelled) {
    auto platform = std::make_shared<InMemoryZqPrintKitPlatform>();
    ZqPrintKitPlatform::setInstance(platform);
    platform->knownDevices = std::vector<BluetoothDevice>{{"Till", "AA:01", 0}};
    platform->connectAnswers[QStringLiteral("AA:02")] = EncodableValue(false);
    platform->scanEvents = {
        deviceMap({{"name", EncodableValue("Till")}, {"address", EncodableValue("AA:01")}}),
        deviceMap({{"address", EncodableValue("AA:09")}})};
    EXPECT_EQ(devicesText(pavu_test::await(ZqPrintKit::getBluetoothDevices())), "[Till@AA:01#0;]");
    EXPECT_FALSE(pavu_test::await(ZqPrintKit::deviceState(QStringLiteral("AA:01"))));
    EXPECT_EQ(pavu_test::await(ZqPrintKit::connect(QStringLiteral("AA:01"))), true);
    EXPECT_EQ(pavu_test::await(ZqPrintKit::connect(QStringLiteral("AA:02"))), false);
    EXPECT_TRUE(pavu_test::await(ZqPrintKit::deviceState(QStringLiteral("AA:01"))));
    EXPECT_FALSE(pavu_test::await(ZqPrintKit::deviceState(QStringLiteral("AA:02"))));

    std::vector<std::string> heard;
    auto subscription = ZqPrintKit::scanResults().listen(
        [&](const BluetoothDevice& d) { heard.push_back(d.address.toStdString()); },
        [&](std::exception_ptr) { heard.push_back("error"); });
    EXPECT_TRUE(platform->scanning());
    platform->emitScan(deviceMap({{"name", EncodableValue("Back")}, {"address", EncodableValue("AA:03")}}));
    ASSERT_TRUE(pavu_test::spinUntil([&] { return heard.size() == 3; }));
    EXPECT_EQ(heard, (std::vector<std::string>{"AA:01", "error", "AA:03"}));
    subscription.cancel();
    EXPECT_FALSE(platform->scanning());
    EXPECT_EQ(platform->methods(),
              (std::vector<std::string>{"getBluetoothDevices", "deviceState", "connect", "connect",
                                        "deviceState", "deviceState", "listen", "cancel"}));
    ZqPrintKitPlatform::setInstance(nullptr);
}

}  // namespace
}  // namespace zq_print_kit
