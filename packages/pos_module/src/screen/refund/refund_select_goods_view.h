#pragma once

#include "data_module/src/entity/order_detail_entity.h"

#include <QWidget>

namespace pos_module {

// One order line's goods on the refund screens: name, specification and the ordered quantity.
class RefundSelectGoodsView : public QWidget {
    Q_OBJECT
public:
    explicit RefundSelectGoodsView(const data_module::OrderDetailInfoList& line, QWidget* parent = nullptr);
};

}  // namespace pos_module
