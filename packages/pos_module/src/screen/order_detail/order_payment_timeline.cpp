#include "pos_module/src/screen/order_detail/order_payment_timeline.h"

#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/text_view.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pos_module {

OrderPaymentTimeline::OrderPaymentTimeline(Params params, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("OrderPaymentTimeline"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    for (const auto& settlement : params.settlements) {
        auto* row = new QHBoxLayout;
        const QString method = QString::fromStdString(settlement.paymentTypeDesc.value_or(""));
        row->addWidget(new core_module::TextView(method.trimmed().isEmpty() ? QStringLiteral("--") : method,
                                                 core_module::R::style().bodyMedium),
                       1);
        row->addWidget(new core_module::TextView(core_module::formatCurrency(settlement.amount),
                                                 core_module::R::style().bodyMedium.bold()));
        column->addLayout(row);
        ++stageCount_;
    }
}

}  // namespace pos_module
