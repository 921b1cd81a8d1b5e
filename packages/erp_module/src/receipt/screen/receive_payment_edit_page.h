#pragma once

#include "core_base/src/base/stream.h"
#include "erp_module/src/receipt/receive_payment_edit_route.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace erp_module {

class ReceiveEditNotesFilesView;
class ReceivePaymentEditBloc;
struct ReceivePaymentEditState;

// Asked for the user's rights by code; unset: the signed-in user's.
using ReceivePaymentEditPermission = std::function<bool(const QString& code)>;

// The payment receipt editor: payee and head, the payment lines with their total, notes, and Save
// (and Submit where allowed). It only shows its bloc's state and turns taps into events.
class ReceivePaymentEditPage : public QWidget {
    Q_OBJECT
public:
    explicit ReceivePaymentEditPage(std::optional<ReceivePaymentEditParams> params,
                                    ReceivePaymentEditPermission permission = {}, QWidget* parent = nullptr);
    ~ReceivePaymentEditPage() override;

    ReceivePaymentEditBloc& bloc() const { return *bloc_; }
    // The line sheet, empty (no index) or with the line at index.
    void openPaymentSheet(std::optional<std::size_t> index);
    ReceiveEditNotesFilesView* notesFiles() const { return notesFiles_; }

private:
    void render(const ReceivePaymentEditState& state);
    void renderHeader(const ReceivePaymentEditState& state);
    void renderLines(const ReceivePaymentEditState& state);
    void renderTotals(const ReceivePaymentEditState& state);
    QCoro::Task<> selectDate();
    QCoro::Task<> changeRate();
    void selectCustomer();
    void selectCurrency();
    void selectStore();
    void selectPerson();

    ReceivePaymentEditPermission permission_;
    std::unique_ptr<ReceivePaymentEditBloc> bloc_;
    core_module::StreamSubscription states_;
    QWidget* loading_ = nullptr;
    QWidget* form_ = nullptr;
    QPushButton* customerPayee_ = nullptr;
    QPushButton* storePayee_ = nullptr;
    QPushButton* customer_ = nullptr;
    QPushButton* currency_ = nullptr;
    QPushButton* store_ = nullptr;
    QPushButton* storeCurrency_ = nullptr;
    QPushButton* date_ = nullptr;
    QLineEdit* number_ = nullptr;
    QPushButton* person_ = nullptr;
    QWidget* lines_ = nullptr;
    QVBoxLayout* linesColumn_ = nullptr;
    QLabel* noLines_ = nullptr;
    QWidget* totalRow_ = nullptr;
    QLabel* totalLabel_ = nullptr;
    QLabel* total_ = nullptr;
    QLabel* local_ = nullptr;
    QWidget* rateDivider_ = nullptr;
    QPushButton* rate_ = nullptr;
    ReceiveEditNotesFilesView* notesFiles_ = nullptr;
    QWidget* bar_ = nullptr;
    QPushButton* submit_ = nullptr;
};

}  // namespace erp_module
