/*
 * Answers the print kit's calls with the machine's own Bluetooth through Qt. A call arrives in
 * invoke by name and goes to the radio, to the list of printers seen so far, or to the link kept
 * for its address. A scan feeds two places: the list behind getBluetoothDevices and the receiver
 * of the current listen. sendData needs an earlier connect to the same address, since links are
 * made only there, and answers false otherwise.
 */
#include "zq_print_kit/src/qt_bluetooth_platform.h"

#include <QBluetoothAddress>
#include <QBluetoothDeviceDiscoveryAgent>
#include <QBluetoothDeviceInfo>
#include <QBluetoothLocalDevice>
#include <QBluetoothSocket>
#include <QBluetoothUuid>
#include <QCoro/QCoroIODevice>
#include <QCoro/QCoroSignal>

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace zq_print_kit {

namespace {

// Limits each wait for a state change, not the whole connect: a service lookup followed by
// connecting may take up to 15 seconds for each step.
constexpr auto kLinkStepTimeout = std::chrono::seconds(15);
constexpr int kWriteTimeoutMs = 10000;

// A value that is no map, a missing key and a value that is no text give the same empty string,
// which connectTo then refuses as an address.
QString argumentText(const engine::EncodableValue& arguments, const char* key) {
    const auto* map = std::get_if<engine::EncodableMap>(&arguments);
    if (!map) return {};
    const auto it = map->find(engine::EncodableValue(key));
    if (it == map->end()) return {};
    const auto* text = std::get_if<std::string>(&it->second);
    return text ? QString::fromStdString(*text) : QString();
}

QByteArray argumentBytes(const engine::EncodableValue& arguments, const char* key) {
    const auto* map = std::get_if<engine::EncodableMap>(&arguments);
    if (!map) return {};
    const auto it = map->find(engine::EncodableValue(key));
    if (it == map->end()) return {};
    const auto* bytes = std::get_if<std::vector<uint8_t>>(&it->second);
    if (!bytes) return {};
    return QByteArray(reinterpret_cast<const char*>(bytes->data()), qsizetype(bytes->size()));
}

// An RFCOMM socket to the printer's serial port service.
class RfcommLink final : public PrinterLink {
public:
    RfcommLink() : socket_(std::make_unique<QBluetoothSocket>(QBluetoothServiceInfo::RfcommProtocol)) {}

    QCoro::Task<bool> open(QString address) override {
        socket_->connectToService(QBluetoothAddress(address),
                                  QBluetoothUuid(QBluetoothUuid::ServiceClassUuid::SerialPort));
        // Lookup and connecting are passing states, so one change is not yet an answer; the loop
        // ends at connected, or at unconnected when the attempt has failed.
        while (socket_->state() != QBluetoothSocket::SocketState::ConnectedState &&
               socket_->state() != QBluetoothSocket::SocketState::UnconnectedState) {
            const auto changed =
                co_await qCoro(socket_.get(), &QBluetoothSocket::stateChanged, kLinkStepTimeout);
            // An empty result is a timeout. The abort drops the pending attempt, so isOpen then
            // answers false.
            if (!changed) {
                socket_->abort();
                break;
            }
        }
        co_return isOpen();
    }

    bool isOpen() const override { return socket_->state() == QBluetoothSocket::SocketState::ConnectedState; }

    QCoro::Task<bool> write(QByteArray bytes) override {
        if (!isOpen() || socket_->write(bytes) != bytes.size()) co_return false;
        // The socket's write only fills its buffer, so success waits until that is empty. The
        // limit of 10 seconds holds for each wait: a job that leaves in three portions may take up
        // to 30.
        while (socket_->bytesToWrite() > 0)
            if (!co_await qCoro(socket_.get()).waitForBytesWritten(kWriteTimeoutMs)) co_return false;
        co_return true;
    }

private:
    std::unique_ptr<QBluetoothSocket> socket_;
};

class QtBluetoothRadio final : public BluetoothRadio {
public:
    bool present() const override { return local().isValid(); }
    bool poweredOn() const override {
        return present() && local().hostMode() != QBluetoothLocalDevice::HostPoweredOff;
    }
    void powerOn() override {
        if (present()) local().powerOn();
    }
    // Qt tells paired from authorized and paired; the kit does not, so both give 12. Without an
    // adapter the answer is 10.
    int pairingState(const QString& address) const override {
        if (!present()) return kUnpaired;
        return local().pairingStatus(QBluetoothAddress(address)) == QBluetoothLocalDevice::Unpaired
                   ? kUnpaired
                   : kPaired;
    }

    // Ends a running search first, so at most one agent reports. The agent is also the context of
    // its connections, so they end with it.
    void startDiscovery(Discovery discovery) override {
        stopDiscovery();
        agent_ = std::make_unique<QBluetoothDeviceDiscoveryAgent>();
        auto* agent = agent_.get();
        QObject::connect(agent, &QBluetoothDeviceDiscoveryAgent::deviceDiscovered, agent,
                         [this, onFound = discovery.onFound](const QBluetoothDeviceInfo& info) {
                             if (!onFound) return;
                             const QString address = info.address().toString();
                             onFound({info.name(), address, pairingState(address)});
                         });
        QObject::connect(agent, &QBluetoothDeviceDiscoveryAgent::errorOccurred, agent,
                         [agent, onError = discovery.onError](QBluetoothDeviceDiscoveryAgent::Error) {
                             if (onError) onError(agent->errorString());
                         });
        QObject::connect(agent, &QBluetoothDeviceDiscoveryAgent::finished, agent,
                         [onFinished = discovery.onFinished] {
                             if (onFinished) onFinished();
                         });
        // Searches classic Bluetooth only, the kind that carries RFCOMM; devices that offer just
        // Low Energy are not reported.
        agent->start(QBluetoothDeviceDiscoveryAgent::ClassicMethod);
    }

    void stopDiscovery() override {
        if (!agent_) return;
        // Disconnected before the stop, so that ending a search calls none of the handlers.
        agent_->disconnect();
        agent_->stop();
        agent_.release()->deleteLater();  // its signal may be the caller
    }

    std::unique_ptr<PrinterLink> newLink() override { return std::make_unique<RfcommLink>(); }

private:
    // asked of the system's Bluetooth service at the first print, not at the program's start
    QBluetoothLocalDevice& local() const {
        if (!local_) local_ = std::make_unique<QBluetoothLocalDevice>();
        return *local_;
    }

    mutable std::unique_ptr<QBluetoothLocalDevice> local_;
    std::unique_ptr<QBluetoothDeviceDiscoveryAgent> agent_;
};

}  // namespace

PrinterLink::~PrinterLink() = default;
BluetoothRadio::~BluetoothRadio() = default;

std::unique_ptr<BluetoothRadio> makeQtBluetoothRadio() {
    return std::make_unique<QtBluetoothRadio>();
}

QtBluetoothZqPrintKitPlatform::QtBluetoothZqPrintKitPlatform(std::unique_ptr<BluetoothRadio> radio)
    : radio_(radio ? std::move(radio) : makeQtBluetoothRadio()) {}

QtBluetoothZqPrintKitPlatform::~QtBluetoothZqPrintKitPlatform() {
    // The discovery handlers hold a bare pointer to this object, so the search ends before the
    // members they use are destroyed.
    radio_->stopDiscovery();
}

bool QtBluetoothZqPrintKitPlatform::on() const {
    return radio_->present() && radio_->poweredOn();
}

QCoro::Task<int> QtBluetoothZqPrintKitPlatform::bluetoothState() {
    co_return on() ? kBluetoothOn : kBluetoothOff;
}

QCoro::Task<bool> QtBluetoothZqPrintKitPlatform::enableBluetooth() {
    if (!radio_->present()) co_return false;
    radio_->powerOn();
    co_return true;
}

// A repeated address replaces its entry in place: finds A, B, A leave A, B, with A's latest name.
void QtBluetoothZqPrintKitPlatform::remember(const BluetoothDevice& device) {
    const auto known = std::find_if(seen_.begin(), seen_.end(),
                                    [&](const BluetoothDevice& d) { return d.address == device.address; });
    if (known == seen_.end())
        seen_.push_back(device);
    else
        *known = device;
}

engine::EncodableValue QtBluetoothZqPrintKitPlatform::knownDevices() const {
    engine::EncodableList list;
    // Works on a copy and asks the pairing anew, so a printer found unpaired (10) and paired since
    // is listed with 12.
    for (BluetoothDevice device : seen_) {
        device.state = radio_->pairingState(device.address);
        list.push_back(device.toJson());
    }
    return engine::EncodableValue(std::move(list));
}

QCoro::Task<engine::EncodableValue> QtBluetoothZqPrintKitPlatform::connectTo(QString address) {
    if (!on() || address.isEmpty()) co_return engine::EncodableValue(false);
    std::shared_ptr<PrinterLink> link = radio_->newLink();
    const bool opened = co_await link->open(address);
    // The link enters the map only once open, so a failed attempt leaves an earlier link for the
    // address in place, and a successful one replaces it.
    if (opened) links_[address] = link;
    co_return engine::EncodableValue(opened);
}

QCoro::Task<engine::EncodableValue> QtBluetoothZqPrintKitPlatform::send(QString address, QByteArray data) {
    const auto it = links_.find(address);
    if (it == links_.end() || !it->second->isOpen()) co_return engine::EncodableValue(false);
    // Held through the wait: a connect to the same address may replace the map's entry meanwhile,
    // which would otherwise destroy the link during its write.
    const std::shared_ptr<PrinterLink> link = it->second;
    co_return engine::EncodableValue(co_await link->write(std::move(data)));
}

QCoro::Task<engine::EncodableValue> QtBluetoothZqPrintKitPlatform::invoke(std::string method,
                                                                          engine::EncodableValue arguments) {
    const QString address = argumentText(arguments, "address");
    if (method == "getBluetoothDevices") co_return knownDevices();
    if (method == "turnOn") {
        radio_->powerOn();
        co_return engine::EncodableValue();
    }
    if (method == "bluetoothEnable") co_return engine::EncodableValue(on());
    if (method == "connect") co_return co_await connectTo(address);
    if (method == "deviceState") {
        const auto it = links_.find(address);
        co_return engine::EncodableValue(it != links_.end() && it->second->isOpen());
    }
    if (method == "sendData") co_return co_await send(address, argumentBytes(arguments, "data"));
    if (method == "stopScan") {
        // The listen stays registered, so its stream remains open but gets no further finds.
        radio_->stopDiscovery();
        co_return engine::EncodableValue();
    }
    throw std::runtime_error("The print kit does not know " + method);
}

// scan_ holds the only lasting reference to the receiver; the handlers and the cancel function
// hold weak ones. A new listen therefore drops the earlier receiver, and its search replaces the
// earlier search.
std::function<void()> QtBluetoothZqPrintKitPlatform::listenScan(ScanReceiver receiver) {
    auto open = std::make_shared<ScanReceiver>(std::move(receiver));
    scan_ = open;
    std::weak_ptr<ScanReceiver> weak = open;
    radio_->startDiscovery({
        .onFound =
            [this, weak](const BluetoothDevice& device) {
                // Remembered before it is delivered, so a receiver that asks for the known devices
                // at once finds this one.
                remember(device);
                if (auto receiver = weak.lock(); receiver && receiver->onEvent)
                    receiver->onEvent(engine::EncodableValue(engine::EncodableMap{
                        {engine::EncodableValue("name"), engine::EncodableValue(device.name.toStdString())},
                        {engine::EncodableValue("address"),
                         engine::EncodableValue(device.address.toStdString())},
                    }));
            },
        .onError =
            [weak](const QString& error) {
                if (auto receiver = weak.lock(); receiver && receiver->onError)
                    receiver->onError(std::make_exception_ptr(std::runtime_error(error.toStdString())));
            },
        // discovery ends; the listen stays open until it is cancelled, as on the channel
        .onFinished = [] {},
    });
    return [this, weak] {
        // Acts only for its own listen: once a second listen has taken over, the first one's
        // pointer no longer matches scan_, and the newer search runs on.
        if (scan_ == weak.lock()) {
            scan_.reset();
            radio_->stopDiscovery();
        }
    };
}

}  // namespace zq_print_kit
