#pragma once

#include "core_module/src/base/base_page_state.h"
#include "pos_module/src/ui/dialog/receipt_output_params.h"

#include <QCoro/QCoroTask>
#include <QPointer>

namespace pos_module {

// An invisible dialog that prints one sale's receipt on the desktop printer under the loading
// overlay and closes itself when the job ends, whatever happened. The job starts once the dialog
// is shown; it keeps its own copy of the receipt and closes the dialog only while it is still up.
class TempCommonDeskDialog : public core_module::BasePageState {
    Q_OBJECT
public:
    explicit TempCommonDeskDialog(ReceiptOutputParams params, QWidget* parent = nullptr);

    // Over the root navigator with a transparent barrier; completes when the dialog has closed.
    static QCoro::Task<void> open(ReceiptOutputParams params);

    QSize sizeHint() const override { return {0, 0}; }

private:
    ReceiptOutputParams params_;
};

// The desktop job: the A4 PDF, the receipt bytes by the stored printing method, the stored printer
// (or the one picked), the print. A failure is logged at info level and shown as a toast. The
// overlay is closed at the end and then `dialog` (when it still exists) is closed.
QCoro::Task<void> printReceiptOnDesk(ReceiptOutputParams params, QPointer<QWidget> dialog);

}  // namespace pos_module
