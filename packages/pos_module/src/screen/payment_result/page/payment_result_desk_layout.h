#pragma once

#include "core_module/src/base/base_page_state.h"
#include "pos_module/src/screen/payment_result/page/payment_result_actions.h"
#include "pos_module/src/screen/payment_result/page/payment_result_rows.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <memory>
#include <optional>
#include <string>

class QPushButton;
class QVBoxLayout;

namespace core_module {
struct AppTabDidChangedEvent;
}

namespace pos_module {

class EtimsStatusBox;
class PaymentPointsCard;
class ReceiptPdfPreview;
struct PrintReceiptEvent;

// The desktop result page: the left panel (success box, points, eTIMS, print, back, the note
// banner of a sale) and the receipt preview with its download and share actions. Made from a
// source, it makes its one cubit and on dispose cancels the cubit's timer; made over a page's
// cubit, the page does that. It follows the dashboard's tab changes and the print shortcut, and on
// dispose cancels both subscriptions.
class PaymentResultDeskLayout : public core_module::BasePageState {
    Q_OBJECT
public:
    static constexpr int kPanelWidth = 436;
    static constexpr const char* kCashierTab = "CashierTab";

    explicit PaymentResultDeskLayout(std::shared_ptr<PaymentDataSource> source,
                                     PaymentResultLayoutOptions options = {}, QWidget* parent = nullptr);
    PaymentResultDeskLayout(std::shared_ptr<PaymentResultCubit> cubit, PaymentResultLayoutOptions options,
                            QWidget* parent = nullptr);
    ~PaymentResultDeskLayout() override;

    const std::shared_ptr<PaymentResultCubit>& cubit() const { return cubit_; }
    // The dashboard tab the page opened on; none without a tab router.
    std::optional<int> keptTabIndex() const { return keptTabIndex_; }

    // The print of the button and the shortcut: the onboarding step, then (once the template is
    // there) the receipt through the desktop print dialog.
    QCoro::Task<void> printReceipt();

    PaymentPointsCard* pointsCard() const { return rows_->pointsCard(); }
    EtimsStatusBox* etimsBox() const { return rows_->etimsBox(); }
    QWidget* banner() const { return rows_->banner(); }
    QPushButton* printButton() const { return print_; }
    QPushButton* backButton() const { return back_; }
    // Null until the template is loaded.
    ReceiptPdfPreview* preview() const { return preview_; }
    QPushButton* downloadButton() const { return download_; }
    QPushButton* shareButton() const { return share_; }

protected:
    // Ctrl+P from anywhere in the page prints, before the window's shortcut (which a page over the
    // dashboard hides with it)
    bool event(QEvent* event) override;

private:
    void start(std::shared_ptr<PaymentResultCubit> cubit, bool ownsCubit);
    void buildPanel();
    void render(const PaymentResultState& state);
    void renderReceiptArea(const PaymentResultState& state);
    void back();
    void onTabChanged(const core_module::AppTabDidChangedEvent& event);
    void onPrintEvent(const PrintReceiptEvent& event);
    ReceiptOutputParams receipt() const;
    static QCoro::Task<void> download(std::shared_ptr<PaymentResultCubit> cubit);
    static QCoro::Task<void> share(std::shared_ptr<PaymentResultCubit> cubit);

    PaymentResultLayoutOptions options_;
    std::shared_ptr<PaymentResultCubit> cubit_;
    std::optional<int> keptTabIndex_;
    bool tabChangeHandled_ = false;

    QVBoxLayout* panel_ = nullptr;
    QVBoxLayout* receiptArea_ = nullptr;
    std::optional<PaymentResultRows> rows_;
    QPushButton* print_ = nullptr;
    QPushButton* back_ = nullptr;
    ReceiptPdfPreview* preview_ = nullptr;
    QPushButton* download_ = nullptr;
    QPushButton* share_ = nullptr;
};

}  // namespace pos_module
