#pragma once

#include "data_module/src/domain/exception/pricing_failure.h"
#include "pos_module/src/ui/dialog/receipt_output_params.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>

#include <exception>

class QWidget;

// The steps the invisible receipt output dialogs (desk and mobile) share.
namespace pos_module::receipt_job {

// The bytes of a built document; a failed build is thrown, for the job's one error path.
QByteArray bytesOf(data_module::PricingResult<QByteArray> result);

// The receipt's bytes for a receipt printer in the stored printing method (ESC/POS text or raster).
QCoro::Task<QByteArray> printerData(ReceiptOutputParams params);

// Pops the top route only while this dialog is still there: once it is gone (closed some other
// way) a pop would close another route.
void closeDialog(const QPointer<QWidget>& dialog);

}  // namespace pos_module::receipt_job
