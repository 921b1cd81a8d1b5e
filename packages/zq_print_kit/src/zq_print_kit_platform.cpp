/*
 * Turns typed print kit calls into named calls with encoded arguments, and encoded answers back
 * into typed ones or exceptions. The base class does this conversion once; a platform must supply
 * only invoke and listenScan, over the engine's channels or from memory. scanResults joins
 * listenScan to a stream, whose listen starts the scan and whose cancel runs the function
 * listenScan returned. One shared platform, created on first use unless another was set, serves
 * the callers.
 */
#include "zq_print_kit/src/zq_print_kit_platform.h"

#include "engine/app_binding.h"
#include "engine/event_channel.h"
#include "engine/method_call_task.h"
#include "engine/method_channel.h"

#include <mutex>
#include <stdexcept>

namespace zq_print_kit {

namespace {

// Guards only the pointer below, not the calls made on the platform it names.
std::mutex printKitPlatformMutex;
std::shared_ptr<ZqPrintKitPlatform> printKitPlatform;

QString printKitText(const engine::EncodableValue& value) {
    const auto* text = std::get_if<std::string>(&value);
    return text ? QString::fromStdString(*text) : QString();
}

QByteArray printKitBytes(const engine::EncodableValue& value) {
    const auto* bytes = std::get_if<std::vector<uint8_t>>(&value);
    if (!bytes) return {};
    return QByteArray(reinterpret_cast<const char*>(bytes->data()), qsizetype(bytes->size()));
}

engine::EncodableValue printKitAddressArguments(const QString& address) {
    return engine::EncodableValue(engine::EncodableMap{
        {engine::EncodableValue("address"), engine::EncodableValue(address.toStdString())},
    });
}

std::exception_ptr printKitFailure(const std::string& text) {
    return std::make_exception_ptr(std::runtime_error(text));
}

}  // namespace

ZqPrintKitPlatform::~ZqPrintKitPlatform() = default;

QCoro::Task<std::optional<std::vector<BluetoothDevice>>> ZqPrintKitPlatform::getBluetoothDevices() {
    const engine::EncodableValue answer = co_await invoke("getBluetoothDevices", engine::EncodableValue());
    // Null stays distinct from an empty list, which gives an empty vector.
    if (answer.IsNull()) co_return std::nullopt;
    const auto* list = std::get_if<engine::EncodableList>(&answer);
    if (!list) throw std::runtime_error("getBluetoothDevices answered no list");
    std::vector<BluetoothDevice> devices;
    for (const auto& element : *list) {
        auto device = BluetoothDevice::fromJson(element);
        // One bad element rejects the whole answer: with two good devices and one malformed, the
        // caller gets the exception and no devices.
        if (!device) throw std::runtime_error("getBluetoothDevices answered an element that is no device");
        devices.push_back(std::move(*device));
    }
    co_return devices;
}

QCoro::Task<void> ZqPrintKitPlatform::turnOn() {
    co_await invoke("turnOn", engine::EncodableValue());
}

QCoro::Task<bool> ZqPrintKitPlatform::bluetoothEnable() {
    const engine::EncodableValue answer = co_await invoke("bluetoothEnable", engine::EncodableValue());
    // Compared as a value, so null or an answer of another type counts as off instead of throwing.
    co_return answer == engine::EncodableValue(true);
}

QCoro::Task<std::optional<bool>> ZqPrintKitPlatform::connect(QString address) {
    const engine::EncodableValue answer = co_await invoke("connect", printKitAddressArguments(address));
    const auto* connected = std::get_if<bool>(&answer);
    // Unlike in deviceState, an answer that is no Boolean is not an error here but gives an empty
    // result.
    if (!connected) co_return std::nullopt;
    co_return *connected;
}

QCoro::Task<bool> ZqPrintKitPlatform::deviceState(QString address) {
    const engine::EncodableValue answer = co_await invoke("deviceState", printKitAddressArguments(address));
    const auto* connected = std::get_if<bool>(&answer);
    if (!connected) throw std::runtime_error("deviceState answered no Boolean");
    co_return *connected;
}

QCoro::Task<void> ZqPrintKitPlatform::sendData(QString address, QByteArray data) {
    // The bytes are copied as they are, zero bytes included, because the range is given by the
    // size and not by a terminator.
    const auto* first = reinterpret_cast<const uint8_t*>(data.constData());
    engine::EncodableMap arguments{
        {engine::EncodableValue("address"), engine::EncodableValue(address.toStdString())},
        {engine::EncodableValue("data"),
         engine::EncodableValue(std::vector<uint8_t>(first, first + data.size()))},
    };
    const engine::EncodableValue answer =
        co_await invoke("sendData", engine::EncodableValue(std::move(arguments)));
    // a kit that says false did not get the job to the printer: the receipt must not pass as printed
    if (answer == engine::EncodableValue(false))
        throw std::runtime_error("The printer did not take the receipt");
}

QCoro::Task<void> ZqPrintKitPlatform::stopScan() {
    co_await invoke("stopScan", engine::EncodableValue());
}

QCoro::Task<int> ZqPrintKitPlatform::bluetoothState() {
    co_return kBluetoothOn;
}

QCoro::Task<bool> ZqPrintKitPlatform::enableBluetooth() {
    co_return true;
}

core_module::Stream<BluetoothDevice> ZqPrintKitPlatform::scanResults() {
    using Core = core_module::detail::StreamCore<BluetoothDevice>;
    // Built on the stream's core rather than a controller: the core holds its listen hooks, and
    // the hooks reach the core only weakly, so no cycle keeps a scan alive. While a listen runs,
    // the kit's receivers hold the core.
    auto core = std::make_shared<Core>(true);
    // Shared by both hooks: listening puts the scan's stop function here and cancelling takes it
    // out.
    auto cancel = std::make_shared<std::function<void()>>();
    std::weak_ptr<Core> weak = core;
    // Holding the platform here keeps it alive for as long as the core keeps this hook, even after
    // setInstance has replaced it.
    core->onListen_ = [self = shared_from_this(), weak, cancel] {
        auto open = weak.lock();
        if (!open) return;
        ScanReceiver receiver{
            .onEvent =
                [open](const engine::EncodableValue& event) {
                    if (auto device = BluetoothDevice::fromScanEvent(event))
                        open->push(std::move(*device));
                    else
                        open->push(printKitFailure("A scan event without a device name and address"));
                },
            .onError = [open](std::exception_ptr error) { open->push(std::move(error)); },
            .onDone = [open] { open->push(core_module::detail::Done{}); },
        };
        *cancel = self->listenScan(std::move(receiver));
    };
    core->onCancel_ = [cancel] {
        // Emptied before it runs, so a second cancel does nothing. The function may also be empty
        // from the start, as when there was no messenger to listen on.
        if (auto stop = std::exchange(*cancel, nullptr)) stop();
    };
    return core_module::Stream<BluetoothDevice>(core);
}

// Checks and creates under one lock, so that two first callers on different threads get the same
// platform. The caller gets its own reference and uses it after the lock is released.
std::shared_ptr<ZqPrintKitPlatform> ZqPrintKitPlatform::instance() {
    const std::lock_guard lock(printKitPlatformMutex);
    if (!printKitPlatform) printKitPlatform = std::make_shared<MethodChannelZqPrintKitPlatform>();
    return printKitPlatform;
}

// A replaced platform lives on while running calls or scans hold it. Null makes the next
// instance() create the channel platform anew.
void ZqPrintKitPlatform::setInstance(std::shared_ptr<ZqPrintKitPlatform> platform) {
    const std::lock_guard lock(printKitPlatformMutex);
    printKitPlatform = std::move(platform);
}

QCoro::Task<engine::EncodableValue> MethodChannelZqPrintKitPlatform::invoke(
    std::string method, engine::EncodableValue arguments) {
    auto* messenger = engine::AppBinding::messenger();
    if (messenger == nullptr) throw std::runtime_error("No print kit on this device");
    const engine::MethodChannel channel(messenger, kChannelName);
    auto outcome = co_await engine::invokeMethodAsync(channel, method, std::move(arguments));
    if (outcome.isSuccess()) co_return std::move(outcome.value);
    // An error without a message is thrown with its code, so the exception has a text as long as
    // either was given.
    if (outcome.isError())
        throw std::runtime_error(outcome.errorMessage.empty() ? outcome.errorCode : outcome.errorMessage);
    // Reached when the outcome is neither a success nor an error, so the await ends in an
    // exception and not in a null answer.
    throw std::runtime_error("The print kit did not answer " + method);
}

std::function<void()> MethodChannelZqPrintKitPlatform::listenScan(ScanReceiver receiver) {
    auto* messenger = engine::AppBinding::messenger();
    if (messenger == nullptr) {
        // The failure goes to the receiver, because a listen has no task to throw through. The
        // empty function returned leaves nothing to cancel.
        if (receiver.onError) receiver.onError(printKitFailure("No print kit on this device"));
        return {};
    }
    auto onError = receiver.onError;
    engine::EventCallbacks callbacks{
        .onEvent = std::move(receiver.onEvent),
        .onError =
            [onError](const std::string& code, const std::string& message, const engine::EncodableValue&) {
                if (onError) onError(printKitFailure(message.empty() ? code : message));
            },
        .onDone = std::move(receiver.onDone),
    };
    auto subscription =
        engine::EventChannel(messenger, kScanChannelName).Listen(engine::EncodableValue(), callbacks);
    return [subscription]() mutable { subscription.Cancel(); };
}

InMemoryZqPrintKitPlatform::InMemoryZqPrintKitPlatform() = default;
InMemoryZqPrintKitPlatform::~InMemoryZqPrintKitPlatform() = default;

void InMemoryZqPrintKitPlatform::emitScan(const engine::EncodableValue& event) {
    // Without an open listen the event is dropped, not kept for a later one.
    if (scanReceiver_ && scanReceiver_->onEvent) scanReceiver_->onEvent(event);
}

QCoro::Task<int> InMemoryZqPrintKitPlatform::bluetoothState() {
    // With 10 and 12 queued, the first two calls answer 10 and 12 and later ones 12, the value for
    // on.
    if (adapterStates.empty()) co_return kBluetoothOn;
    const int state = adapterStates.front();
    adapterStates.pop_front();
    co_return state;
}

QCoro::Task<bool> InMemoryZqPrintKitPlatform::enableBluetooth() {
    ++enableBluetoothCalls;
    co_return true;
}

std::vector<std::string> InMemoryZqPrintKitPlatform::methods() const {
    std::vector<std::string> names;
    for (const auto& call : calls) names.push_back(call.method);
    return names;
}

QCoro::Task<engine::EncodableValue> InMemoryZqPrintKitPlatform::invoke(std::string method,
                                                                       engine::EncodableValue arguments) {
    Call call{.method = method, .argumentNames = {}, .sent = {}};
    if (const auto* map = std::get_if<engine::EncodableMap>(&arguments)) {
        for (const auto& [key, value] : *map) {
            if (const auto* name = std::get_if<std::string>(&key)) call.argumentNames.push_back(*name);
        }
        if (auto it = map->find(engine::EncodableValue("address")); it != map->end())
            call.sent.address = printKitText(it->second);
        if (auto it = map->find(engine::EncodableValue("data")); it != map->end())
            call.sent.data = printKitBytes(it->second);
    }
    // Recorded before the failure is thrown, so a call that fails still appears in calls.
    calls.push_back(call);
    if (!failure.isEmpty()) throw std::runtime_error(failure.toStdString());
    co_return answerFor(method, call.sent);
}

// Names without an answer of their own, such as turnOn, and unknown ones give null; the kit in
// memory does not reject an unknown method.
engine::EncodableValue InMemoryZqPrintKitPlatform::answerFor(const std::string& method,
                                                             const SentData& sent) {
    if (method == "getBluetoothDevices") {
        if (!knownDevices) return {};
        engine::EncodableList list;
        for (const auto& device : *knownDevices) list.push_back(device.toJson());
        list.insert(list.end(), extraDeviceElements.begin(), extraDeviceElements.end());
        return engine::EncodableValue(std::move(list));
    }
    if (method == "bluetoothEnable") return engine::EncodableValue(enabled);
    if (method == "deviceState") {
        if (deviceStateAnswer) return *deviceStateAnswer;
        return engine::EncodableValue(connected.contains(sent.address));
    }
    if (method == "connect") {
        const auto it = connectAnswers.find(sent.address);
        engine::EncodableValue answer =
            it == connectAnswers.end() ? engine::EncodableValue(true) : it->second;
        // Only exactly true connects. Another answer leaves the set as it is, so a printer
        // connected earlier stays connected after a refused attempt.
        if (answer == engine::EncodableValue(true)) connected.insert(sent.address);
        return answer;
    }
    if (method == "sendData") return sendDataAnswer;
    // Ends the listen itself: scanning() becomes false and emitScan has no receiver until the next
    // listen.
    if (method == "stopScan") scanReceiver_.reset();
    return {};
}

std::function<void()> InMemoryZqPrintKitPlatform::listenScan(ScanReceiver receiver) {
    calls.push_back({.method = "listen", .argumentNames = {}, .sent = {}});
    auto open = std::make_shared<ScanReceiver>(std::move(receiver));
    scanReceiver_ = open;
    // Delivered inside the listen call, before the cancel function is returned. The local pointer
    // keeps the receiver alive should one of these events lead to stopScan.
    for (const auto& event : scanEvents) open->onEvent(event);
    std::weak_ptr<ScanReceiver> weak = open;
    return [this, weak] {
        calls.push_back({.method = "cancel", .argumentNames = {}, .sent = {}});
        // The cancel of an older listen is still recorded but leaves a newer receiver open,
        // because the pointers differ.
        if (scanReceiver_ == weak.lock()) scanReceiver_.reset();
    };
}

}  // namespace zq_print_kit
