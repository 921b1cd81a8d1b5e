#include "pos_module/src/screen/refund/refund_select_goods_view.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/text_view.h"

#include <QVBoxLayout>

namespace pos_module {

RefundSelectGoodsView::RefundSelectGoodsView(const data_module::OrderDetailInfoList& line, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("RefundSelectGoodsView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->addWidget(new core_module::TextView(QString::fromStdString(line.goodsName.value_or("--")),
                                                core_module::R::style().bodyMedium.bold()));
    if (line.goodSpecificsInfo && !line.goodSpecificsInfo->empty())
        column->addWidget(new core_module::TextView(QString::fromStdString(*line.goodSpecificsInfo),
                                                    core_module::R::style().bodyMedium));
    column->addWidget(new core_module::TextView(QStringLiteral("x") + line.nums.toString(),
                                                core_module::R::style().bodyMedium));
    column->addStretch(1);
}

}  // namespace pos_module
