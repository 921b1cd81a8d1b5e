#include "pos_module/src/screen/refund/view/refund_points_card.h"

#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "pos_module/generated/l10n/pos_texts.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace pos_module {

using core_module::R;
using core_module::TextView;

namespace {

QWidget* refundPointsRow(const QString& label, const QString& value, const core_module::TextStyle& valueStyle,
                         const QString& name) {
    auto* row = new QWidget;
    row->setObjectName(name);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new TextView(label, R::style().bodyMedium.withColor(R::color().text2)), 1);
    auto* shown = new TextView(value, valueStyle);
    shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(shown);
    return row;
}

}  // namespace

bool RefundPointsCard::isShown(const Params& params) {
    return params.earnedPointsRefunded > 0 || params.redeemedPointsRefunded > 0;
}

RefundPointsCard::RefundPointsCard(Params params, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("RefundPointsCard"));
    const auto s = pos_module::PosTexts::current();
    const auto valueStyle =
        params.mobile ? R::style().bodyMedium.bold().withColor(R::colorThemeExtension().colors->theme)
                      : R::style().bodyMedium;
    auto* column = core_module::columnLayout(this, {12, 10, 12, 10}, 6);
    if (params.earnedPointsRefunded > 0) {
        earned_ = QString::number(params.earnedPointsRefunded) + QLatin1Char(' ') + s.pts();
        column->addWidget(refundPointsRow(s.earned_points_refunded(), earned_, valueStyle,
                                          QStringLiteral("earnedPointsRefunded")));
    }
    if (params.redeemedPointsRefunded > 0) {
        redeemed_ = QStringLiteral("(%1 %2) %3")
                        .arg(QString::number(params.redeemedPointsRefunded), s.pts(),
                             core_module::formatCurrency(std::string_view(params.redeemedPointsAmount)));
        column->addWidget(refundPointsRow(s.redeemed_points_refunded(), redeemed_, valueStyle,
                                          QStringLiteral("redeemedPointsRefunded")));
    }
}

void RefundPointsCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(R::color().grey10);
    p.drawRoundedRect(QRectF(rect()), 8, 8);
}

}  // namespace pos_module
