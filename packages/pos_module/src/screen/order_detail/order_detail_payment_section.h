#pragma once

#include "data_module/src/entity/order_detail_form_entity.h"

#include <QWidget>

namespace pos_module {

// The payments of an order detail: for a pre-sale order its deposit and balance cells, for any
// other order the payment timeline; nothing without payments.
class OrderDetailPaymentSection : public QWidget {
    Q_OBJECT
public:
    explicit OrderDetailPaymentSection(const data_module::OrderDetailEntity& orderInfo,
                                       QWidget* parent = nullptr);
};

}  // namespace pos_module
