// The print kit answered by this machine's Bluetooth: the real radio (no adapter on a build
// machine: off, and every connect refused), and a radio of the test's own behind which the serial
// link keeps the bytes a job hands it.
#include "zq_print_kit/src/qt_bluetooth_platform.h"
#include "zq_print_kit/src/zq_print_kit.h"

#include "tests/support/await_task.h"
#include "tests/support/event_wait.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace zq_print_kit {
namespace {

struct LinkLog {
    std::vector<QString> opened;
    QByteArray written;
    bool refuseOpen = false;
    bool refuseWrite = false;
};

class RecordingLink final : public PrinterLink {
public:
    explicit RecordingLink(LinkLog* log) : log_(log) {}
    QCoro::Task<bool> open(QString address) override {
        log_->opened.push_back(address);
        open_ = !log_->refuseOpen;
        co_return open_;
    }
    bool isOpen() const override { return open_; }
    QCoro::Task<bool> write(QByteArray bytes) override {
        if (log_->refuseWrite) co_return false;
        log_->written += bytes;
        co_return true;
    }

private:
    LinkLog* log_;
    bool open_ = false;
};

class ScriptedRadio final : public BluetoothRadio {
public:
    ScriptedRadio(LinkLog* log, bool* powered) : log_(log), powered_(powered) {}
    bool present() const override { return true; }
    bool poweredOn() const override { return *powered_; }
    void powerOn() override { *powered_ = true; }
    int pairingState(const QString& address) const override {
        return address == QStringLiteral("66:22:7C:01:AA:10") ? kPaired : kUnpaired;
    }
    void startDiscovery(Discovery d) override {
        d.onFound({QStringLiteral("Till printer"), QStringLiteral("66:22:7C:01:AA:10"), 0});
        d.onFound({QStringLiteral("Back office"), QStringLiteral("66:22:7C:01:AA:11"), 0});
        d.onFound({QStringLiteral("Till printer"), QStringLiteral("66:22:7C:01:AA:10"), 0});
        d.onError(QStringLiteral("adapter busy"));
    }
    void stopDiscovery() override { ++stops; }
    std::unique_ptr<PrinterLink> newLink() override { return std::make_unique<RecordingLink>(log_); }
    int stops = 0;

private:
    LinkLog* log_;
    bool* powered_;
};

class QtBluetoothPlatformTest : public ::testing::Test {
protected:
    void TearDown() override { ZqPrintKitPlatform::setInstance(nullptr); }
};

TEST_F(QtBluetoothPlatformTest, WithoutAnAdapterTheStateIsOffAndEveryConnectIsRefused) {
    auto radio = makeQtBluetoothRadio();
    if (radio->present()) GTEST_SKIP() << "this machine has a Bluetooth adapter";
    ZqPrintKitPlatform::setInstance(std::make_shared<QtBluetoothZqPrintKitPlatform>(std::move(radio)));
    EXPECT_EQ(pavu_test::await(ZqPrintKit::bluetoothState()), ZqPrintKitPlatform::kBluetoothOff);
    EXPECT_FALSE(pavu_test::await(ZqPrintKit::bluetoothEnable()));
    EXPECT_FALSE(pavu_test::await(ZqPrintKit::enableBluetooth()));
    pavu_test::await(ZqPrintKit::turnOn());
    EXPECT_EQ(pavu_test::await(ZqPrintKit::bluetoothState()), ZqPrintKitPlatform::kBluetoothOff);
    EXPECT_EQ(pavu_test::await(ZqPrintKit::connect(QStringLiteral("66:22:7C:01:AA:10"))), false);
    EXPECT_FALSE(pavu_test::await(ZqPrintKit::deviceState(QStringLiteral("66:22:7C:01:AA:10"))));
    EXPECT_THROW(
        pavu_test::await(ZqPrintKit::sendData(QStringLiteral("66:22:7C:01:AA:10"), QByteArray("\x1b@"))),
        std::runtime_error);
    const auto devices = pavu_test::await(ZqPrintKit::getBluetoothDevices());
    ASSERT_TRUE(devices);
    EXPECT_TRUE(devices->empty());
}

TEST_F(QtBluetoothPlatformTest, AConnectedPrinterGetsTheJobsBytesUnchangedOnItsLink) {
    LinkLog log;
    bool powered = false;
    auto platform =
        std::make_shared<QtBluetoothZqPrintKitPlatform>(std::make_unique<ScriptedRadio>(&log, &powered));
    ZqPrintKitPlatform::setInstance(platform);
    const QString till = QStringLiteral("66:22:7C:01:AA:10");

    // off: refused without a link; switched on, it connects
    EXPECT_EQ(pavu_test::await(ZqPrintKit::bluetoothState()), ZqPrintKitPlatform::kBluetoothOff);
    EXPECT_EQ(pavu_test::await(ZqPrintKit::connect(till)), false);
    EXPECT_TRUE(log.opened.empty());
    EXPECT_TRUE(pavu_test::await(ZqPrintKit::enableBluetooth()));
    EXPECT_TRUE(pavu_test::await(ZqPrintKit::bluetoothEnable()));
    EXPECT_FALSE(pavu_test::await(ZqPrintKit::deviceState(till)));
    EXPECT_EQ(pavu_test::await(ZqPrintKit::connect(till)), true);
    EXPECT_EQ(log.opened, std::vector<QString>{till});
    EXPECT_TRUE(pavu_test::await(ZqPrintKit::deviceState(till)));

    const QByteArray receipt(
        "\x1b@\x1b"
        "a\x01Westlands Main\n\x1d"
        "V\x00",
        22);
    pavu_test::await(ZqPrintKit::sendData(till, receipt));
    EXPECT_EQ(log.written, receipt);

    // a printer never connected, or a link that takes nothing: the job fails
    EXPECT_THROW(pavu_test::await(ZqPrintKit::sendData(QStringLiteral("66:22:7C:01:AA:11"), receipt)),
                 std::runtime_error);
    log.refuseWrite = true;
    EXPECT_THROW(pavu_test::await(ZqPrintKit::sendData(till, receipt)), std::runtime_error);
    log.refuseOpen = true;
    EXPECT_EQ(pavu_test::await(ZqPrintKit::connect(QStringLiteral("66:22:7C:01:AA:11"))), false);
    EXPECT_FALSE(pavu_test::await(ZqPrintKit::deviceState(QStringLiteral("66:22:7C:01:AA:11"))));
}

TEST_F(QtBluetoothPlatformTest, DiscoveryDeliversPrintersAndTheKnownListCarriesTheirPairing) {
    LinkLog log;
    bool powered = true;
    auto radio = std::make_unique<ScriptedRadio>(&log, &powered);
    auto* scripted = radio.get();
    ZqPrintKitPlatform::setInstance(std::make_shared<QtBluetoothZqPrintKitPlatform>(std::move(radio)));
    std::vector<std::string> heard;
    auto subscription = ZqPrintKit::scanResults().listen(
        [&](const BluetoothDevice& d) { heard.push_back((d.name + "@" + d.address).toStdString()); },
        [&](std::exception_ptr) { heard.push_back("error"); });
    ASSERT_TRUE(pavu_test::spinUntil([&] { return heard.size() == 4; }));
    EXPECT_EQ(heard,
              (std::vector<std::string>{"Till printer@66:22:7C:01:AA:10", "Back office@66:22:7C:01:AA:11",
                                        "Till printer@66:22:7C:01:AA:10", "error"}));
    const auto devices = pavu_test::await(ZqPrintKit::getBluetoothDevices());
    ASSERT_TRUE(devices);
    ASSERT_EQ(devices->size(), 2u);
    EXPECT_EQ((*devices)[0].address, "66:22:7C:01:AA:10");
    EXPECT_EQ((*devices)[0].state, BluetoothRadio::kPaired);
    EXPECT_EQ((*devices)[1].state, BluetoothRadio::kUnpaired);
    const int stopsBefore = scripted->stops;
    pavu_test::await(ZqPrintKit::stopScan());
    EXPECT_EQ(scripted->stops, stopsBefore + 1);
    subscription.cancel();
}

}  // namespace
}  // namespace zq_print_kit
