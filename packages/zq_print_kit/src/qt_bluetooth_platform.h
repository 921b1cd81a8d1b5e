#pragma once

#include "zq_print_kit/src/zq_print_kit_platform.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace zq_print_kit {

// The serial link (RFCOMM) to one printer.
class PrinterLink {
public:
    virtual ~PrinterLink();
    // True once connected.
    virtual QCoro::Task<bool> open(QString address) = 0;
    virtual bool isOpen() const = 0;
    // True when every byte has left for the printer.
    virtual QCoro::Task<bool> write(QByteArray bytes) = 0;
};

// The machine's Bluetooth as the print kit needs it: the adapter, discovery, pairing and links.
class BluetoothRadio {
public:
    // Pairing as the kit reports it in a device's state.
    static constexpr int kUnpaired = 10;
    static constexpr int kPaired = 12;

    struct Discovery {
        std::function<void(const BluetoothDevice& device)> onFound;
        std::function<void(const QString& error)> onError;
        std::function<void()> onFinished;
    };

    virtual ~BluetoothRadio();
    virtual bool present() const = 0;
    virtual bool poweredOn() const = 0;
    virtual void powerOn() = 0;
    virtual int pairingState(const QString& address) const = 0;
    virtual void startDiscovery(Discovery discovery) = 0;
    virtual void stopDiscovery() = 0;
    virtual std::unique_ptr<PrinterLink> newLink() = 0;
};

// The radio of this machine through Qt Bluetooth; without an adapter it is absent and off.
std::unique_ptr<BluetoothRadio> makeQtBluetoothRadio();

// The print kit answered on this machine: the adapter's real state, discovery of printers with
// their pairing state, one serial link per connected printer, and each job's bytes written to
// its link unchanged. With no adapter, or with it off, every connect is refused.
class QtBluetoothZqPrintKitPlatform final : public ZqPrintKitPlatform {
public:
    // The machine's own radio when none is given.
    explicit QtBluetoothZqPrintKitPlatform(std::unique_ptr<BluetoothRadio> radio = nullptr);
    ~QtBluetoothZqPrintKitPlatform() override;

    QCoro::Task<int> bluetoothState() override;
    // Powers the adapter on; false without one.
    QCoro::Task<bool> enableBluetooth() override;

protected:
    QCoro::Task<engine::EncodableValue> invoke(std::string method, engine::EncodableValue arguments) override;
    std::function<void()> listenScan(ScanReceiver receiver) override;

private:
    bool on() const;
    QCoro::Task<engine::EncodableValue> connectTo(QString address);
    QCoro::Task<engine::EncodableValue> send(QString address, QByteArray data);
    engine::EncodableValue knownDevices() const;
    void remember(const BluetoothDevice& device);

    std::unique_ptr<BluetoothRadio> radio_;
    std::vector<BluetoothDevice> seen_;  // in discovery order, each address once
    std::map<QString, std::shared_ptr<PrinterLink>> links_;
    std::shared_ptr<ScanReceiver> scan_;
};

}  // namespace zq_print_kit
