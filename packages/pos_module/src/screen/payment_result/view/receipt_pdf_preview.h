#pragma once

#include "pos_module/src/ui/dialog/receipt_output_params.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace pos_module {

// The receipt of an order as preview pages: the preview PDF rendered off the UI thread at 288 dpi,
// pages at most 420 wide, each on white. Empty until the pages are there.
class ReceiptPdfPreview : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxPageWidth = 420;
    static constexpr double kDpi = 288;

    explicit ReceiptPdfPreview(ReceiptOutputParams receipt, QWidget* parent = nullptr);
    // Completes when the pages are shown, the render failed or the preview is deleted.
    QCoro::Task<void> rendered();
    int pageCount() const { return pageCount_; }
    bool isDone() const { return done_; }

Q_SIGNALS:
    void renderFinished();

private:
    static QCoro::Task<void> render(QPointer<ReceiptPdfPreview> self, ReceiptOutputParams receipt);

    QVBoxLayout* layout_;
    int pageCount_ = 0;
    bool done_ = false;
};

}  // namespace pos_module
