#pragma once

#include "core_base/src/base/stream.h"
#include "engine/encodable_value.h"
#include "zq_print_kit/src/bluetooth_device.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace zq_print_kit {

// Where the print kit's calls go. The default sends them on the method channel "zq_print_kit" and
// listens for scans on the event channel "zq_print_kit/scan"; tests put an InMemoryZqPrintKitPlatform
// in its place. Every call throws std::runtime_error when the platform side refuses it or does not
// answer. Platforms are held by shared_ptr: a scan holds its platform while it runs.
class ZqPrintKitPlatform : public std::enable_shared_from_this<ZqPrintKitPlatform> {
public:
    static inline const std::string kChannelName = "zq_print_kit";
    static inline const std::string kScanChannelName = "zq_print_kit/scan";
    // bluetoothState's answers
    static constexpr int kBluetoothOff = 10;
    static constexpr int kBluetoothOn = 12;

    virtual ~ZqPrintKitPlatform();

    // The known printers in the kit's order; none when it answers nothing. Throws when an element
    // is not a device map.
    QCoro::Task<std::optional<std::vector<BluetoothDevice>>> getBluetoothDevices();
    // Asks the system to switch Bluetooth on; the answer means nothing.
    QCoro::Task<void> turnOn();
    // Only the answer true counts as on.
    QCoro::Task<bool> bluetoothEnable();
    // The kit's answer; callers take only true as connected.
    QCoro::Task<std::optional<bool>> connect(QString address);
    // Whether that printer is connected; throws on an answer that is not a Boolean.
    QCoro::Task<bool> deviceState(QString address);
    // The whole print job as one byte array. An answer of exactly false is a failed transfer and
    // throws; none and true are done.
    QCoro::Task<void> sendData(QString address, QByteArray data);
    QCoro::Task<void> stopScan();
    // Listening starts the scan, cancelling ends it. A malformed event arrives as an error and the
    // scan goes on.
    core_module::Stream<BluetoothDevice> scanResults();
    // Answered here without the kit.
    virtual QCoro::Task<int> bluetoothState();
    virtual QCoro::Task<bool> enableBluetooth();

    static std::shared_ptr<ZqPrintKitPlatform> instance();
    static void setInstance(std::shared_ptr<ZqPrintKitPlatform> platform);

protected:
    // One scan listen's receivers; the returned function cancels it.
    struct ScanReceiver {
        std::function<void(const engine::EncodableValue& event)> onEvent;
        std::function<void(std::exception_ptr error)> onError;
        std::function<void()> onDone;
    };

    // The call's answer (null for none).
    virtual QCoro::Task<engine::EncodableValue> invoke(std::string method,
                                                       engine::EncodableValue arguments) = 0;
    virtual std::function<void()> listenScan(ScanReceiver receiver) = 0;
};

// The platform of the running application: the engine's messenger.
class MethodChannelZqPrintKitPlatform final : public ZqPrintKitPlatform {
protected:
    QCoro::Task<engine::EncodableValue> invoke(std::string method, engine::EncodableValue arguments) override;
    std::function<void()> listenScan(ScanReceiver receiver) override;
};

// A kit in memory for tests and development: keeps every call as the channel would carry it and
// answers at once from what it was given.
class InMemoryZqPrintKitPlatform final : public ZqPrintKitPlatform {
public:
    InMemoryZqPrintKitPlatform();
    ~InMemoryZqPrintKitPlatform() override;

    struct SentData {
        QString address;
        QByteArray data;
    };
    struct Call {
        std::string method;
        // the argument map's keys in their order
        std::vector<std::string> argumentNames;
        SentData sent;
    };

    std::vector<Call> calls;
    // set: every call fails with this text
    QString failure;

    // What "getBluetoothDevices" answers (each device as its map); none answers nothing.
    std::optional<std::vector<BluetoothDevice>> knownDevices = std::vector<BluetoothDevice>{};
    // Raw elements answered after the known devices (a malformed answer).
    std::vector<engine::EncodableValue> extraDeviceElements;
    bool enabled = true;
    // The connected printers: "deviceState" answers membership; a connect answered true adds one.
    std::set<QString> connected;
    // "connect" answers by address; an address not listed answers true. Null: no answer.
    std::map<QString, engine::EncodableValue> connectAnswers;
    // What "deviceState" answers instead of the membership (a malformed answer).
    std::optional<engine::EncodableValue> deviceStateAnswer;
    // What "sendData" answers.
    engine::EncodableValue sendDataAnswer;
    // bluetoothState's answers in turn; kBluetoothOn once used up.
    std::deque<int> adapterStates;
    int enableBluetoothCalls = 0;

    // Scan events delivered to each new listen, in order; then emitScan adds more to the open one.
    std::vector<engine::EncodableValue> scanEvents;
    void emitScan(const engine::EncodableValue& event);
    bool scanning() const { return scanReceiver_ != nullptr; }

    QCoro::Task<int> bluetoothState() override;
    QCoro::Task<bool> enableBluetooth() override;

    std::vector<std::string> methods() const;

protected:
    QCoro::Task<engine::EncodableValue> invoke(std::string method, engine::EncodableValue arguments) override;
    std::function<void()> listenScan(ScanReceiver receiver) override;

private:
    engine::EncodableValue answerFor(const std::string& method, const SentData& sent);

    std::shared_ptr<ScanReceiver> scanReceiver_;
};

}  // namespace zq_print_kit
