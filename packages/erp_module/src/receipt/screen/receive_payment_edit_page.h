#pragma once

#include "core_base/src/base/stream.h"
#include "erp_module/src/receipt/receive_payment_edit_route.h"

#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace erp_module {

class ReceivePaymentEditBloc;
struct ReceivePaymentEditState;

// The payment receipt editor: payee and head, the payment lines with their total, notes, and Save
// (and Submit where allowed). It only shows its bloc's state and turns taps into events.
class ReceivePaymentEditPage : public QWidget {
    Q_OBJECT
public:
    explicit ReceivePaymentEditPage(std::optional<ReceivePaymentEditParams> params,
                                    QWidget* parent = nullptr);
    ~ReceivePaymentEditPage() override;

    ReceivePaymentEditBloc& bloc() const { return *bloc_; }
    // The line sheet, empty (no index) or with the line at index.
    void openPaymentSheet(std::optional<std::size_t> index);

private:
    void render(const ReceivePaymentEditState& state);
    void renderLines(const ReceivePaymentEditState& state);
    void selectCustomer();
    void selectCurrency();
    void selectStore();
    void selectPerson();

    std::unique_ptr<ReceivePaymentEditBloc> bloc_;
    core_module::StreamSubscription states_;
    QWidget* loading_ = nullptr;
    QWidget* form_ = nullptr;
    QPushButton* customerPayee_ = nullptr;
    QPushButton* storePayee_ = nullptr;
    QPushButton* customer_ = nullptr;
    QPushButton* currency_ = nullptr;
    QPushButton* store_ = nullptr;
    QLabel* date_ = nullptr;
    QLineEdit* number_ = nullptr;
    QPushButton* person_ = nullptr;
    QWidget* lines_ = nullptr;
    QVBoxLayout* linesColumn_ = nullptr;
    QLabel* total_ = nullptr;
    QLabel* rate_ = nullptr;
    QLineEdit* notes_ = nullptr;
    QPushButton* submit_ = nullptr;
};

}  // namespace erp_module
