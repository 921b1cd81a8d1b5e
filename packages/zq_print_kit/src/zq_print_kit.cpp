#include "zq_print_kit/src/zq_print_kit.h"

#include "zq_print_kit/src/zq_print_kit_platform.h"

namespace zq_print_kit {

QCoro::Task<void> ZqPrintKit::sendData(QString address, QByteArray data) {
    // held for the whole call: the platform may be replaced meanwhile
    const auto platform = ZqPrintKitPlatform::instance();
    co_await platform->sendData(std::move(address), std::move(data));
}

QCoro::Task<void> ZqPrintKit::stopScan() {
    const auto platform = ZqPrintKitPlatform::instance();
    co_await platform->stopScan();
}

}  // namespace zq_print_kit
