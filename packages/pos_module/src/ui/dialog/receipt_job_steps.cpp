/*
 * Holds what the desk and mobile receipt jobs have in common: unwrapping a built document,
 * building the printer bytes and closing the job's dialog.
 */
#include "pos_module/src/ui/dialog/receipt_job_steps.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "pos_module/src/receipt/escpos/pos_receipt_esc_pos_document_renderer.h"
#include "pos_module/src/receipt/printing/print_receipt_utils.h"

#include <QWidget>

namespace pos_module::receipt_job {

QByteArray bytesOf(data_module::PricingResult<QByteArray> result) {
    if (result.isLeft()) throw result.left();
    return result.right();
}

QCoro::Task<QByteArray> printerData(ReceiptOutputParams params) {
    const int method = co_await receiptPrintingMethod();
    // The method is read anew for each receipt; a value other than kReceiptPrintingEscPos, even an
    // unknown one, builds the raster form.
    if (method == kReceiptPrintingEscPos)
        co_return bytesOf(
            co_await buildReceiptEscPos(params.order, params.etimsInfo, params.receiptTemplate));
    co_return bytesOf(co_await buildReceiptRaster(params.order, params.etimsInfo, params.receiptTemplate));
}

void closeDialog(const QPointer<QWidget>& dialog) {
    if (!dialog) return;
    // Without a navigator the dialog is left as it is.
    if (auto navigator = core_module::DI::tryGet<core_module::AppNavigator>())
        navigator->pop(std::nullopt, true);
}

}  // namespace pos_module::receipt_job
