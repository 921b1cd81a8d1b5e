#pragma once

#include "data_module/src/entity/order_detail_entity.h"

#include <QWidget>

#include <vector>

namespace pos_module {

// The payments of an order, one stage per payment: its method and amount.
class OrderPaymentTimeline : public QWidget {
    Q_OBJECT
public:
    struct Params {
        std::vector<data_module::OrderDetailSettlementList> settlements;
        bool isCredit = false;  // a credit sale: its payments are numbered
    };

    explicit OrderPaymentTimeline(Params params, QWidget* parent = nullptr);

    int stageCount() const { return stageCount_; }

private:
    int stageCount_ = 0;
};

}  // namespace pos_module
