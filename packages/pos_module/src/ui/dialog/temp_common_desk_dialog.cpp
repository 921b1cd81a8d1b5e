/*
 * Runs the desktop receipt job behind an invisible dialog. open shows the dialog, whose
 * constructor queues printReceiptOnDesk on the event loop; that function wraps runDeskJob in the
 * loading overlay, turns a failure into a log line and a toast, and closes the dialog. open
 * completes with that closing, so its caller waits for the job but is not told whether it printed.
 */
#include "pos_module/src/ui/dialog/temp_common_desk_dialog.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "pos_module/src/helper/utils/exception_text.h"
#include "pos_module/src/receipt/pdf/pos_receipt_pdf_helper.h"
#include "pos_module/src/receipt/printing/print_receipt_utils.h"
#include "pos_module/src/receipt/printing/printing_feedback.h"
#include "pos_module/src/receipt/printing/thermal_printer.h"
#include "pos_module/src/ui/dialog/printer_list_dialog.h"
#include "pos_module/src/ui/dialog/receipt_job_steps.h"

#include <QPointer>
#include <QTimer>

#include <exception>

namespace pos_module {

namespace {

QCoro::Task<void> runDeskJob(ReceiptOutputParams params) {
    const auto& p = params;
    // Both documents are built before a printer is looked for, so a receipt that cannot be built
    // fails without asking the cashier to pick one.
    const QByteArray pdf = receipt_job::bytesOf(
        co_await PosReceiptPdfHelper::buildA4Pdf(p.order, p.etimsInfo, p.receiptTemplate));
    const QByteArray data = co_await receipt_job::printerData(p);
    auto printer = co_await loadSavedDesktopPrinter();
    if (!printer) printer = co_await PrinterListDialog::selectPrinter();
    // Leaving the picker without a choice is no failure: the job ends without a message and the
    // dialog closes as usual.
    if (!printer) co_return;
    const ThermalPrinter thermal(printer->name, printer->url);
    co_await thermal.print(pdf, *printer, data);
}

}  // namespace

TempCommonDeskDialog::TempCommonDeskDialog(ReceiptOutputParams params, QWidget* parent)
    : BasePageState(parent), params_(std::move(params)) {
    setObjectName(QStringLiteral("TempCommonDeskDialog"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    initState();
    // after the dialog layer has taken the dialog in: a job that ends at once must find it there
    QTimer::singleShot(0, this, [this] { (void)printReceiptOnDesk(params_, QPointer<QWidget>(this)); });
}

QCoro::Task<void> TempCommonDeskDialog::open(ReceiptOutputParams params) {
    auto navigator = core_module::DI::get<core_module::AppNavigator>();
    auto shown = navigator->showDialog([params] { return new TempCommonDeskDialog(params); },
                                       QColor(Qt::transparent), false);
    co_await std::move(shown);
}

// Takes its arguments by value: the job can go on when the dialog, which owns params_, is
// destroyed meanwhile.
QCoro::Task<void> printReceiptOnDesk(ReceiptOutputParams params, QPointer<QWidget> dialog) {
    core_module::ToastUtils::showLoading(true);
    std::exception_ptr failure;
    try {
        co_await runDeskJob(std::move(params));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        const QString text = exceptionText(failure);
        detail::printingLogInfo(QStringLiteral("当前打印机报错：") + text);
        core_module::ToastUtils::showMsg(text);
    }
    core_module::ToastUtils::dismissLoading();
    receipt_job::closeDialog(dialog);
}

}  // namespace pos_module
