#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace engine {
class EncodableValue;
}

namespace zq_print_kit {

// Where the print kit's calls go. The default sends them on the method channel "zq_print_kit";
// tests put an InMemoryZqPrintKitPlatform in its place.
class ZqPrintKitPlatform {
public:
    static inline const std::string kChannelName = "zq_print_kit";

    virtual ~ZqPrintKitPlatform();

    // "sendData" with the arguments "address" and "data". Throws std::runtime_error when the
    // platform side refuses or does not answer.
    QCoro::Task<void> sendData(QString address, QByteArray data);
    // "stopScan" without arguments.
    QCoro::Task<void> stopScan();

    static std::shared_ptr<ZqPrintKitPlatform> instance();
    static void setInstance(std::shared_ptr<ZqPrintKitPlatform> platform);

protected:
    virtual QCoro::Task<void> invoke(std::string method, engine::EncodableValue arguments) = 0;
};

// The platform of the running application: the engine's messenger.
class MethodChannelZqPrintKitPlatform final : public ZqPrintKitPlatform {
protected:
    QCoro::Task<void> invoke(std::string method, engine::EncodableValue arguments) override;
};

// Keeps every call, as the channel would carry it, and answers at once.
class InMemoryZqPrintKitPlatform final : public ZqPrintKitPlatform {
public:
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

protected:
    QCoro::Task<void> invoke(std::string method, engine::EncodableValue arguments) override;
};

}  // namespace zq_print_kit
