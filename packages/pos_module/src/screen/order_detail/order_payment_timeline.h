#pragma once

#include "data_module/src/entity/order_detail_entity.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <vector>

namespace pos_module {

// The payment lines of one stage, in list order.
struct OrderPaymentStage {
    int64_t stage = 0;
    std::vector<data_module::OrderDetailSettlementList> settlements;
};

// The lines grouped by paymentStage (absent as 0), stages ascending.
std::vector<OrderPaymentStage> orderPaymentStages(
    const std::vector<data_module::OrderDetailSettlementList>& settlements);
// The first payment time that is not blank, else "--".
QString firstPaymentTime(const std::vector<data_module::OrderDetailSettlementList>& settlements);

// The payments of an order as one card per stage: its time and its method and amount lines; a
// credit sale numbers its stages "Payment 1", "Payment 2" ...
class OrderPaymentTimeline : public QWidget {
    Q_OBJECT
public:
    struct Params {
        std::vector<data_module::OrderDetailSettlementList> settlements;
        bool showStageTitle = false;
    };

    explicit OrderPaymentTimeline(Params params, QWidget* parent = nullptr);

    int stageCount() const { return stageCount_; }

private:
    QWidget* stageCard(const OrderPaymentStage& stage, bool showStageTitle) const;
    QWidget* paymentRow(const data_module::OrderDetailSettlementList& settlement) const;

    int stageCount_ = 0;
};

}  // namespace pos_module
