#pragma once

#include "core_module/src/base/base_page_state.h"
#include "pos_module/src/ui/dialog/receipt_output_params.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace core_module {
class CustomPopup;
}

class QBoxLayout;

namespace pos_module {

class ReceiptPdfPreview;

// The receipt of an order and the names it is saved under: `fileName` (the order page passes the
// local order's number) and `secondFileName`, preferred for a return.
struct OrderPreviewReceiptParams {
    ReceiptOutputParams receipt;
    std::optional<QString> fileName;
    std::optional<QString> secondFileName;
};

// "Print Details": the receipt on 58 mm paper whatever the template's paper, with Cancel, a Share
// menu (share, download as PDF) and Print. Every action closes the preview before it runs, so a
// share, a download or a print never runs under it.
class OrderPreviewReceiptPage : public core_module::BasePageState {
    Q_OBJECT
public:
    static constexpr int kWidth = 500;
    static constexpr int kHeaderHeight = 58;
    static constexpr int kButtonHeight = 40;  // a finger high
    static constexpr int kShareMenuWidth = 188;

    explicit OrderPreviewReceiptPage(OrderPreviewReceiptParams params, QWidget* parent = nullptr);
    ~OrderPreviewReceiptPage() override;

    // Over the root navigator; completes when the preview has closed.
    static QCoro::Task<void> show(OrderPreviewReceiptParams params);

    ReceiptPdfPreview* preview() const { return preview_; }
    QWidget* cancelButton() const { return cancel_; }
    core_module::CustomPopup* shareMenu() const { return shareMenu_; }
    QWidget* printButton() const { return print_; }

    // The menu's entries and Print; each completes when its work has ended.
    QCoro::Task<void> share();
    QCoro::Task<void> downloadPdf();
    QCoro::Task<void> printReceipt();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildHeader();
    // The box as wide as kWidth or the window, the title beside the buttons where they leave it room,
    // else above them.
    void fitToWidth();
    QWidget* buildShareMenuContent();
    void closePreview();

    OrderPreviewReceiptParams params_;
    QWidget* box_ = nullptr;
    QWidget* title_ = nullptr;
    QBoxLayout* header_ = nullptr;     // the title above the button row
    QBoxLayout* buttonRow_ = nullptr;  // the title first, where it has room
    ReceiptPdfPreview* preview_ = nullptr;
    QWidget* cancel_ = nullptr;
    core_module::CustomPopup* shareMenu_ = nullptr;
    QWidget* print_ = nullptr;
};

}  // namespace pos_module
