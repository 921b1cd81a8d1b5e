/*
 * Delivers one receipt behind an invisible dialog, either to a Bluetooth printer or to the share
 * service. open shows the dialog, its constructor queues handleReceiptOutput, and isPrint picks
 * the branch. Exceptions from either branch end in handleReceiptOutput as a log line and a toast,
 * so they do not reach the caller of open. The dialog is closed last, which lets that caller go
 * on.
 */
#include "pos_module/src/ui/dialog/temp_common_dialog.h"

#include "core_base/src/di/di.h"
#include "core_module/src/helper/share/receipt_share_files.h"
#include "core_module/src/helper/share/share_service.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/helper/utils/exception_text.h"
#include "pos_module/src/receipt/pdf/pos_receipt_pdf_helper.h"
#include "pos_module/src/receipt/printing/print_receipt_utils.h"
#include "pos_module/src/receipt/printing/printing_feedback.h"
#include "pos_module/src/ui/dialog/receipt_job_steps.h"
#include "zq_print_kit/src/zq_print_kit.h"

#include <QFileInfo>
#include <QTimer>

#include <cstddef>
#include <exception>
#include <stdexcept>

namespace pos_module {

namespace {

QString mobileJobNumber(const data_module::OrdersVo& order) {
    if (!order.form || !order.form->number) return QString();
    return QString::fromStdString(*order.form->number);
}

QCoro::Task<void> printOverBluetooth(TempCommonDialog::Params params) {
    // A missing address is reported by a toast alone and not thrown, so it leaves no error line in
    // the log.
    if (!params.printerAddress) {
        core_module::ToastUtils::showMsg(QStringLiteral("Printer not found"));
        co_return;
    }
    const QByteArray data = co_await receipt_job::printerData(params.receipt);
    co_await zq_print_kit::ZqPrintKit::sendData(*params.printerAddress, data);
}

// The share folder is emptied before the new files are written, since emptying it afterwards would
// take them away too; when that fails, nothing is built or shared.
QCoro::Task<void> shareReceiptOutput(TempCommonDialog::Params params) {
    // the receiving application of the last share has had its time with those files
    if (!core_module::clearReceiptShareFolder())
        throw std::runtime_error("The receipt share folder cannot be emptied");
    const auto& r = params.receipt;
    const auto lines = r.order.posInfoList ? r.order.posInfoList->size() : 0;
    // An order without a number gives an empty string, so this optional holds a value even then
    // and does not turn into nullopt.
    const std::optional<QString> number = mobileJobNumber(r.order);
    QStringList files;
    QString mimeType;
    // Below the limit the receipt goes out as PNG pictures; with exactly kShareAsPdfFromLines
    // lines it is already a PDF. A missing line list counts as 0 and so gives pictures. The cast
    // keeps the comparison between unsigned numbers.
    if (lines < std::size_t(TempCommonDialog::kShareAsPdfFromLines)) {
        const QByteArray pdf = receipt_job::bytesOf(co_await PosReceiptPdfHelper::buildPdfOf(
            ReceiptPdfKind::share, r.order, r.etimsInfo, r.receiptTemplate));
        files = co_await PosReceiptPdfHelper::rasterizeToPngFiles(pdf, number);
        mimeType = QStringLiteral("image/png");
    } else {
        const QByteArray pdf = receipt_job::bytesOf(co_await PosReceiptPdfHelper::buildPdfOf(
            ReceiptPdfKind::download, r.order, r.etimsInfo, r.receiptTemplate));
        files = QStringList{core_module::writeSharePdf(pdf, number)};
        mimeType = QStringLiteral("application/pdf");
    }
    QStringList names;
    // Filled in the order of files, so that each name stands at the same position as its file.
    for (const auto& file : files) names << QFileInfo(file).fileName();
    const auto sheet = core_module::ShareService::instance();
    core_module::ShareRequest request{
        .files = files, .mimeType = mimeType, .text = QStringLiteral("Retail Receipt"), .fileNames = names};
    const auto status = co_await sheet->share(std::move(request));
    // Other statuses end without a message of their own; an exception takes the failure path in
    // handleReceiptOutput.
    if (status == core_module::ShareResultStatus::dismissed)
        core_module::ToastUtils::showMsg(pos_module::PosTexts::current().cancel_t());
}

}  // namespace

TempCommonDialog::TempCommonDialog(Params params, QWidget* parent)
    : BasePageState(parent), params_(std::move(params)) {
    setObjectName(QStringLiteral("TempCommonDialog"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    initState();
    // after the dialog layer has taken the dialog in: a job that ends at once must find it there
    QTimer::singleShot(0, this, [this] { (void)handleReceiptOutput(params_, QPointer<QWidget>(this)); });
}

QCoro::Task<void> TempCommonDialog::open(Params params) {
    auto navigator = core_module::DI::get<core_module::AppNavigator>();
    auto shown = navigator->showDialog([params] { return new TempCommonDialog(params); },
                                       QColor(Qt::transparent), false);
    co_await std::move(shown);
}

QCoro::Task<void> handleReceiptOutput(TempCommonDialog::Params params, QPointer<QWidget> dialog) {
    core_module::ToastUtils::showLoading(true);
    std::exception_ptr failure;
    try {
        // isPrint is read before params is moved into the branch; after that params must not be
        // used here.
        if (params.isPrint)
            co_await printOverBluetooth(std::move(params));
        else
            co_await shareReceiptOutput(std::move(params));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        const QString text = exceptionText(failure);
        // no stack trace in this build: the line keeps its shape with an empty one
        detail::printingLogError(QStringLiteral("POS mobile receipt output failed: ") + text +
                                 QLatin1Char('\n'));
        core_module::ToastUtils::showMsg(text);
    }
    core_module::ToastUtils::dismissLoading();
    // Comes last because closing completes what open waits for, and in the print flow the caller
    // then goes on to onPrint.
    receipt_job::closeDialog(dialog);
}

}  // namespace pos_module
