#pragma once

#include "core_module/src/base/base_page_state.h"
#include "pos_module/src/ui/dialog/receipt_output_params.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>

#include <optional>

namespace pos_module {

// An invisible dialog that prints one sale's receipt on a Bluetooth printer (isPrint) or shares it
// as pictures or a PDF, under the loading overlay, and closes itself when the job ends.
class TempCommonDialog : public core_module::BasePageState {
    Q_OBJECT
public:
    struct Params {
        ReceiptOutputParams receipt;
        bool isPrint = false;
        std::optional<QString> printerAddress;  // the Bluetooth printer; none when sharing
    };
    // Orders with more lines than this are shared as one PDF instead of pictures.
    static constexpr int kShareAsPdfFromLines = 26;

    explicit TempCommonDialog(Params params, QWidget* parent = nullptr);

    // Over the root navigator with a transparent barrier; completes when the dialog has closed.
    static QCoro::Task<void> open(Params params);

    QSize sizeHint() const override { return {0, 0}; }

private:
    Params params_;
};

// The mobile job: print through the print kit or share through the share service. A failure is
// logged as an error and shown as a toast; the overlay is closed and then `dialog` (when it still
// exists).
QCoro::Task<void> handleReceiptOutput(TempCommonDialog::Params params, QPointer<QWidget> dialog);

}  // namespace pos_module
