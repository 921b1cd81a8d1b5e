#pragma once

#include "pos_module/src/ui/dialog/temp_common_dialog.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <chrono>
#include <functional>

namespace pos_module {

enum class MobilePrintPlatform { android, iOS, desktop };

// iOS on an Apple phone or tablet, Android on an Android one, else the desktop (a narrow window).
MobilePrintPlatform runningMobilePrintPlatform();

struct PrintReceiptMobileOptions {
    MobilePrintPlatform platform = runningMobilePrintPlatform();
    // The receipt dialog; TempCommonDialog::open when not given.
    std::function<QCoro::Task<void>(TempCommonDialog::Params params)> openReceiptDialog;
    // The clock of the adapter wait; a steady clock when not given.
    std::function<std::chrono::milliseconds()> now;
};

// Prints a receipt on a Bluetooth printer from a phone or tablet: permissions, Bluetooth on, the
// printer used last time or one picked from a scan, connected and remembered, then the receipt
// dialog that sends the bytes. Desktops print through PrintReceiptUtils instead.
class PrintReceiptMobileUtils {
public:
    using Platform = MobilePrintPlatform;
    using Options = PrintReceiptMobileOptions;

    // The printer last connected.
    static inline const QString kLastPrintAddressKey = QStringLiteral("last_print_address");
    static constexpr std::chrono::milliseconds kConnectTimeout{3000};

    // Completes when the flow ends; a failure (a refused permission, "connect time out", a kit
    // error) is passed on after the loading overlay was closed. `onPrint` runs once the receipt
    // dialog closed.
    static QCoro::Task<void> printReceipt(ReceiptOutputParams receipt, std::function<void()> onPrint = {},
                                          Options options = {});
};

}  // namespace pos_module
