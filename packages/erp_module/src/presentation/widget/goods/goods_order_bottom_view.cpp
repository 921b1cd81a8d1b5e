/*
 * Builds a white bottom bar in one row: an optional cart box with a count badge, the total above
 * the item counts, and the confirm button. The constructor does all the work from Params and hands
 * taps on to the caller's callbacks, while countsText() makes the counts line on its own. Label
 * texts are worked out here once, from the figures passed in.
 */
#include "erp_module/src/presentation/widget/goods/goods_order_bottom_view.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/common/asset_image.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace erp_module {

GoodsOrderBottomView::GoodsOrderBottomView(Params params, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("GoodsOrderBottomView"));
    // A QWidget subclass paints a style sheet background only with this attribute. The selector by
    // object name keeps the white from spreading to the child widgets.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#GoodsOrderBottomView { background: white; }"));
    const core_module::S s;
    const auto& theme = *core_module::R::colorThemeExtension().colors;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 16, 8);
    row->setSpacing(8);

    // cart_ and badge_ are assigned only in this branch, so code using them has to allow for a bar
    // without a cart.
    if (params.showCart) {
        auto* box = new QWidget;
        box->setObjectName(QStringLiteral("goodsCartBox"));
        box->setAttribute(Qt::WA_StyledBackground);
        box->setStyleSheet(QStringLiteral("#goodsCartBox { background: %1; border-radius: 8px; }")
                               .arg(core_module::R::color().backgroundGray.name()));
        // The badge position below is computed from this fixed width, so the size must be set
        // first.
        box->setFixedSize(44, 44);
        auto* icon = new core_module::AssetImage(QStringLiteral("images/shopping_cart.svg"), {24, 24});
        auto* centre = new QHBoxLayout(box);
        centre->setContentsMargins(0, 0, 0, 0);
        centre->addWidget(icon, 0, Qt::AlignCenter);
        // The badge is a child of the box but stays out of its layout, so it can overlap the
        // centred icon.
        badge_ = new QLabel(params.skuItemLength.toString(), box);
        badge_->setObjectName(QStringLiteral("goodsCartBadge"));
        badge_->setAlignment(Qt::AlignCenter);
        badge_->setStyleSheet(
            QStringLiteral("color: white; background: %1; border-radius: 8px; padding: 0 4px;")
                .arg(core_module::R::color().red.name()));
        // Sizes the label to its text and padding before move() reads its width. A badge 20 wide
        // lands at x = 44 - 20 = 24, flush with the right edge; one wider than 44 would start left
        // of the box and be clipped.
        badge_->adjustSize();
        badge_->move(box->width() - badge_->width(), 0);
        auto* tap = new zu_devora_zar::SingleGestureDetector;
        tap->setChild(box);
        tap->setAccessibleName(s.cart_t());
        // Captures a copy of the callback, since params ends with the constructor. An empty
        // std::function would throw when called, hence the test.
        tap->setOnTap([onTapCart = params.onTapCart] {
            if (onTapCart) onTapCart();
        });
        cart_ = tap;
        row->addWidget(tap);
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
    // Stretch 1 gives the column the spare width, which keeps the confirm button at the right
    // edge.
    row->addLayout(column, 1);

    auto* confirmText = new QLabel(s.confirm_t());
    confirmText->setFont(core_module::R::style().bodyMedium.bold().font());
    confirmText->setStyleSheet(QStringLiteral("color: white;"));
    auto* confirm = new core_module::TWElevatedButton(confirmText, {.onTap =
                                                                        [onConfirm = params.onConfirm] {
                                                                            if (onConfirm) onConfirm();
                                                                        },
                                                                    .padding = QMargins(24, 0, 24, 0),
                                                                    .height = 44});
    confirm->setAccessibleName(s.confirm_t());
    confirm_ = confirm;
    row->addWidget(confirm);
}

// With 2 and 5 the line reads as the items label, 2, four spaces, the quantity label, 5.
QString GoodsOrderBottomView::countsText(int64_t spuItemLength, core_module::QuantityElement skuItemLength) {
    const core_module::S s;
    return s.items() + QLatin1Char(' ') + QString::number(spuItemLength) + QStringLiteral("    ") + s.qty() +
           QLatin1Char(' ') + skuItemLength.toString();
}

}  // namespace erp_module
