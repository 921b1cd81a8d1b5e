/*
 * Prints a receipt while an invisible dialog is open. open() shows the dialog and waits; the
 * dialog's constructor queues printReceiptOnDesk, which runs the job and then pops the dialog, and
 * that lets open() finish. Failures inside the job travel as exceptions up to printReceiptOnDesk,
 * the one place that reports them.
 */
#include "pos_module/src/screen/dialog/temp_common_desk_dialog.h"

#include "core_module/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "pos_module/src/helper/utils/printing/print_receipt_utils.h"
#include "pos_module/src/helper/utils/printing/printing_feedback.h"
#include "pos_module/src/helper/utils/printing/thermal_printer.h"
#include "pos_module/src/helper/utils/receipt_escpos/pos_receipt_esc_pos_document_renderer.h"
#include "pos_module/src/helper/utils/receipt_pdf/pos_receipt_pdf_helper.h"

#include <QPointer>
#include <QTimer>

#include <exception>

namespace pos_module {

namespace {

// Rethrowing is the way to get at the exception behind the pointer. Anything not derived from
// std::exception has no message to read and gets the fixed text.
QString deskJobErrorText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

// Turns a failed result into an exception, so each build step in runDeskJob can be written as if
// it succeeded.
QByteArray deskJobBytes(data_module::PricingResult<QByteArray> result) {
    if (result.isLeft()) throw result.left();
    return result.right();
}

// Only this dialog: once it is gone (closed some other way) a pop would close another route.
void closeDeskJobDialog(const QPointer<QWidget>& dialog) {
    if (!dialog) return;
    if (auto navigator = core_module::DI::tryGet<core_module::AppNavigator>())
        navigator->pop(std::nullopt, true);
}

// Both documents are built before a printer is looked for, so a failed build ends the job without
// asking the user to choose one. The parameters are held by value because p refers to them across
// every wait.
QCoro::Task<void> runDeskJob(ReceiptOutputParams params) {
    const auto& p = params;
    const QByteArray pdf =
        deskJobBytes(co_await PosReceiptPdfHelper::buildA4Pdf(p.order, p.etimsInfo, p.receiptTemplate));
    const int method = co_await receiptPrintingMethod();
    QByteArray data;
    // Any method other than this one prints the raster form.
    if (method == kReceiptPrintingEscPos)
        data = deskJobBytes(co_await buildReceiptEscPos(p.order, p.etimsInfo, p.receiptTemplate));
    else
        data = deskJobBytes(co_await buildReceiptRaster(p.order, p.etimsInfo, p.receiptTemplate));
    auto printer = co_await loadSavedDesktopPrinter();
    // The user is asked only when no saved printer was found. Declining ends the job quietly, with
    // no error message.
    if (!printer) printer = co_await PrintReceiptUtils::selectPrinter();
    if (!printer) co_return;
    const ThermalPrinter thermal(printer->name, printer->url);
    co_await thermal.print(pdf, *printer, data);
}

}  // namespace

// Shows nothing and lets mouse events through; it only keeps a route open for the length of the
// job.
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

// The loading indicator and the dialog are closed on all three ways out: printed, no printer
// chosen, or failed. The QPointer turns null if the dialog is destroyed during the job, and then
// nothing is popped.
QCoro::Task<void> printReceiptOnDesk(ReceiptOutputParams params, QPointer<QWidget> dialog) {
    core_module::ToastUtils::showLoading(true);
    std::exception_ptr failure;
    try {
        co_await runDeskJob(std::move(params));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        const QString text = deskJobErrorText(failure);
        detail::printingLogInfo(QStringLiteral("当前打印机报错：") + text);
        core_module::ToastUtils::showMsg(text);
    }
    core_module::ToastUtils::dismissLoading();
    closeDeskJobDialog(dialog);
}

}  // namespace pos_module
