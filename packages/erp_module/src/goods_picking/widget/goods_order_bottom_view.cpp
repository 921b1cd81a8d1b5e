#include "erp_module/src/goods_picking/widget/goods_order_bottom_view.h"

#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/common/asset_image.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace erp_module {

GoodsCartTile goodsCartTile(const QString& icon, std::function<void()> onTap) {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("goodsCartBox"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#goodsCartBox { background: %1; border-radius: 8px; }")
                           .arg(core_module::R::color().backgroundGray.name()));
    box->setFixedSize(44, 44);
    auto* centre = new QHBoxLayout(box);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(new core_module::AssetImage(icon, {24, 24}), 0, Qt::AlignCenter);
    auto* badge = new QLabel(box);
    badge->setObjectName(QStringLiteral("goodsCartBadge"));
    badge->setAlignment(Qt::AlignCenter);
    badge->setStyleSheet(QStringLiteral("color: white; background: %1; border-radius: 8px; padding: 0 4px;")
                             .arg(core_module::R::color().red.name()));
    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setChild(box);
    tap->setAccessibleName(erp_module::ErpTexts().cart_t());
    tap->setOnTap([onTap = std::move(onTap)] {
        if (onTap) onTap();
    });
    return {tap, badge};
}

QWidget* goodsConfirmButton(std::function<void()> onConfirm) {
    const erp_module::ErpTexts s;
    auto* confirmText = new QLabel(s.confirm_t());
    confirmText->setFont(core_module::R::style().bodyMedium.bold().font());
    confirmText->setStyleSheet(QStringLiteral("color: white;"));
    auto* confirm = new core_module::TWElevatedButton(confirmText, {.onTap =
                                                                        [onConfirm = std::move(onConfirm)] {
                                                                            if (onConfirm) onConfirm();
                                                                        },
                                                                    .padding = QMargins(24, 0, 24, 0),
                                                                    .height = 44});
    confirm->setAccessibleName(s.confirm_t());
    return confirm;
}

GoodsOrderBottomView::GoodsOrderBottomView(Params params, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("GoodsOrderBottomView"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#GoodsOrderBottomView { background: white; }"));
    const auto& theme = *core_module::R::colorThemeExtension().colors;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 16, 8);
    row->setSpacing(8);

    if (params.showCart) {
        const GoodsCartTile tile =
            goodsCartTile(QStringLiteral("images/shopping_cart.svg"), params.onTapCart);
        badge_ = tile.badge;
        badge_->setText(params.skuItemLength.toString());
        badge_->adjustSize();
        badge_->move(badge_->parentWidget()->width() - badge_->width(), 0);
        cart_ = tile.tap;
        row->addWidget(tile.tap);
    }

    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    total_ = new QLabel(core_module::formatCurrency(std::string_view(params.totalPrice),
                                                    {.currencySymbol = params.currencySymbol}));
    total_->setFont(core_module::R::style().titleMedium.bold().font());
    total_->setStyleSheet(QStringLiteral("color: %1;").arg(theme.theme.name()));
    column->addWidget(total_);
    counts_ = new QLabel(countsText(params.spuItemLength, params.skuItemLength));
    counts_->setFont(core_module::R::style().bodySmall.font());
    column->addWidget(counts_);
    row->addLayout(column, 1);

    auto* confirm = goodsConfirmButton(std::move(params.onConfirm));
    confirm_ = confirm;
    row->addWidget(confirm);
}

QString GoodsOrderBottomView::countsText(int64_t spuItemLength, core_module::QuantityElement skuItemLength) {
    const erp_module::ErpTexts s;
    return s.items() + QLatin1Char(' ') + QString::number(spuItemLength) + QStringLiteral("    ") + s.qty() +
           QLatin1Char(' ') + skuItemLength.toString();
}

}  // namespace erp_module
