#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

namespace zq_print_kit {

// The print kit as the screens use it; every call goes to ZqPrintKitPlatform::instance().
class ZqPrintKit {
public:
    static QCoro::Task<void> sendData(QString address, QByteArray data);
    static QCoro::Task<void> stopScan();
};

}  // namespace zq_print_kit
