#pragma once

#include "pos_module/src/screen/payment_result/payment_result_cubit.h"

#include <memory>
#include <optional>
#include <string>

class QVBoxLayout;
class QWidget;

namespace pos_module {

class EtimsStatusBox;
class PaymentPointsCard;

// The rows both result layouts rebuild from each state, in the layout's column: the points card
// under the header, the eTIMS box above "Print Receipt" and the note's banner under `bannerAfter`.
class PaymentResultRows {
public:
    struct Places {
        QVBoxLayout* column = nullptr;
        QWidget* print = nullptr;
        QWidget* bannerAfter = nullptr;
        bool narrow = false;  // a centred points card; the banner for a refund too
    };

    PaymentResultRows(Places places, std::shared_ptr<PaymentResultCubit> cubit);

    void render(const PaymentResultState& state);

    PaymentPointsCard* pointsCard() const { return pointsCard_; }
    EtimsStatusBox* etimsBox() const { return etimsBox_; }
    QWidget* banner() const { return banner_; }

private:
    void renderBanner(const PaymentResultState& state);

    Places places_;
    std::shared_ptr<PaymentResultCubit> cubit_;
    PaymentPointsCard* pointsCard_ = nullptr;
    EtimsStatusBox* etimsBox_ = nullptr;
    QWidget* banner_ = nullptr;
    std::optional<std::string> bannerImage_;
};

}  // namespace pos_module
