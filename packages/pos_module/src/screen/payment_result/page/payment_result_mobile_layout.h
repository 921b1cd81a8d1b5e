#pragma once

#include "core_module/src/base/base_page_state.h"
#include "pos_module/src/screen/payment_result/page/payment_result_actions.h"
#include "pos_module/src/screen/payment_result/page/payment_result_rows.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>
#include <string>

class QVBoxLayout;

namespace pos_module {

class EtimsStatusBox;
class PaymentPointsCard;
class PaymentResultButton;

// The mobile result page: "Check Out", the success header, points, eTIMS, "Print Receipt",
// "Share Receipt" and the note banner (for a refund too). Made from a source, it makes its one
// cubit and cancels the cubit's timer on dispose; made over a page's cubit, the page does that.
class PaymentResultMobileLayout : public core_module::BasePageState {
    Q_OBJECT
public:
    explicit PaymentResultMobileLayout(std::shared_ptr<PaymentDataSource> source,
                                       PaymentResultLayoutOptions options = {}, QWidget* parent = nullptr);
    PaymentResultMobileLayout(std::shared_ptr<PaymentResultCubit> cubit, PaymentResultLayoutOptions options,
                              QWidget* parent = nullptr);
    ~PaymentResultMobileLayout() override;

    const std::shared_ptr<PaymentResultCubit>& cubit() const { return cubit_; }
    QCoro::Task<void> printReceipt();
    // Opens the receipt preview once the template is there.
    void shareReceipt();

    PaymentPointsCard* pointsCard() const { return rows_->pointsCard(); }
    EtimsStatusBox* etimsBox() const { return rows_->etimsBox(); }
    QWidget* banner() const { return rows_->banner(); }
    PaymentResultButton* printButton() const { return print_; }
    PaymentResultButton* shareButton() const { return share_; }

private:
    void start(std::shared_ptr<PaymentResultCubit> cubit, bool ownsCubit);
    void render(const PaymentResultState& state);

    PaymentResultLayoutOptions options_;
    std::shared_ptr<PaymentResultCubit> cubit_;
    QVBoxLayout* column_ = nullptr;
    std::optional<PaymentResultRows> rows_;
    PaymentResultButton* print_ = nullptr;
    PaymentResultButton* share_ = nullptr;
};

}  // namespace pos_module
