#include "zq_print_kit/src/zq_print_kit_platform.h"

#include "engine/app_binding.h"
#include "engine/encodable_value.h"
#include "engine/method_call_task.h"
#include "engine/method_channel.h"

#include <mutex>
#include <stdexcept>

namespace zq_print_kit {

namespace {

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

}  // namespace

ZqPrintKitPlatform::~ZqPrintKitPlatform() = default;

QCoro::Task<void> ZqPrintKitPlatform::sendData(QString address, QByteArray data) {
    const auto* first = reinterpret_cast<const uint8_t*>(data.constData());
    engine::EncodableMap arguments{
        {engine::EncodableValue("address"), engine::EncodableValue(address.toStdString())},
        {engine::EncodableValue("data"),
         engine::EncodableValue(std::vector<uint8_t>(first, first + data.size()))},
    };
    co_await invoke("sendData", engine::EncodableValue(std::move(arguments)));
}

QCoro::Task<void> ZqPrintKitPlatform::stopScan() {
    co_await invoke("stopScan", engine::EncodableValue());
}

std::shared_ptr<ZqPrintKitPlatform> ZqPrintKitPlatform::instance() {
    const std::lock_guard lock(printKitPlatformMutex);
    if (!printKitPlatform) printKitPlatform = std::make_shared<MethodChannelZqPrintKitPlatform>();
    return printKitPlatform;
}

void ZqPrintKitPlatform::setInstance(std::shared_ptr<ZqPrintKitPlatform> platform) {
    const std::lock_guard lock(printKitPlatformMutex);
    printKitPlatform = std::move(platform);
}

QCoro::Task<void> MethodChannelZqPrintKitPlatform::invoke(std::string method,
                                                          engine::EncodableValue arguments) {
    auto* messenger = engine::AppBinding::messenger();
    if (messenger == nullptr) throw std::runtime_error("No print kit on this device");
    const engine::MethodChannel channel(messenger, kChannelName);
    const auto outcome = co_await engine::invokeMethodAsync(channel, method, std::move(arguments));
    if (outcome.isSuccess()) co_return;
    if (outcome.isError())
        throw std::runtime_error(outcome.errorMessage.empty() ? outcome.errorCode : outcome.errorMessage);
    throw std::runtime_error("The print kit did not answer " + method);
}

QCoro::Task<void> InMemoryZqPrintKitPlatform::invoke(std::string method, engine::EncodableValue arguments) {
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
    calls.push_back(std::move(call));
    if (!failure.isEmpty()) throw std::runtime_error(failure.toStdString());
    co_return;
}

}  // namespace zq_print_kit
