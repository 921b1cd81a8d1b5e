/*
 * Shows a total quantity and an item count beside a confirm button, with an optional cart box
 * whose badge repeats the count. The constructor builds the widgets and then calls setValues,
 * which also serves for later updates. The texts come from qtyText and countText, and placeBadge
 * keeps the badge in the cart's corner.
 */
#include "erp_module/src/presentation/screen/stock/transfer_stock_goods_bottom_bar.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/common/asset_image.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <utility>

namespace erp_module {

TransferStockGoodsBottomBar::TransferStockGoodsBottomBar(Params params, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TransferStockGoodsBottomBar"));
    // A QWidget subclass does not paint a style sheet background by itself; this attribute makes
    // it do so.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#TransferStockGoodsBottomBar { background: white; }"));
    const core_module::S s;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 16, 8);
    row->setSpacing(8);
    // Without the cart its tap callback goes unused and badge_ stays null, which placeBadge checks
    // for.
    if (params.showCart) row->addWidget(buildCart(std::move(params.onTapCart)));

    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    qty_ = new QLabel;
    qty_->setFont(core_module::R::style().bodyMedium.bold().font());
    column->addWidget(qty_);
    count_ = new QLabel;
    count_->setFont(core_module::R::style().bodySmall.font());
    column->addWidget(count_);
    // The stretch gives the texts all spare width, which pushes the confirm button to the right
    // edge.
    row->addLayout(column, 1);

    auto* confirmText = new QLabel(s.confirm_t());
    confirmText->setFont(core_module::R::style().bodyMedium.bold().font());
    confirmText->setStyleSheet(QStringLiteral("color: white;"));
    auto* confirm =
        new core_module::TWElevatedButton(confirmText, {.onTap =
                                                            [onConfirm = std::move(params.onConfirm)] {
                                                                // An empty std::function throws when called, so a
                                                                // bar made without a callback ignores the tap.
                                                                if (onConfirm) onConfirm();
                                                            },
                                                        .padding = QMargins(24, 0, 24, 0),
                                                        .height = 44});
    confirm->setAccessibleName(s.confirm_t());
    confirm_ = confirm;
    row->addWidget(confirm);
    // Comes last because it writes to labels created above. Just the callbacks were moved out of
    // params, so both numbers are still intact.
    setValues(params.count, params.totalQty);
}

QWidget* TransferStockGoodsBottomBar::buildCart(std::function<void()> onTapCart) {
    const core_module::S s;
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("transferGoodsCartBox"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#transferGoodsCartBox { background: %1; border-radius: 8px; }")
                           .arg(core_module::R::color().backgroundGray.name()));
    // The fixed size also gives placeBadge a reliable width before the bar has been laid out.
    box->setFixedSize(44, 44);
    auto* icon = new core_module::AssetImage(QStringLiteral("images/package.svg"), {24, 24});
    auto* centre = new QHBoxLayout(box);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(icon, 0, Qt::AlignCenter);
    // A child of the box but not in its layout, so it can overlap the icon.
    badge_ = new QLabel(box);
    badge_->setObjectName(QStringLiteral("transferGoodsCartBadge"));
    badge_->setAlignment(Qt::AlignCenter);
    badge_->setStyleSheet(QStringLiteral("color: white; background: %1; border-radius: 8px; padding: 0 4px;")
                              .arg(core_module::R::color().red.name()));
    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setChild(box);
    tap->setAccessibleName(s.cart_t());
    tap->setOnTap([onTapCart = std::move(onTapCart)] {
        if (onTapCart) onTapCart();
    });
    cart_ = tap;
    return tap;
}

void TransferStockGoodsBottomBar::setValues(int64_t count, core_module::QuantityElement totalQty) {
    qty_->setText(qtyText(totalQty));
    count_->setText(countText(count));
    placeBadge(count);
}

// Needs the text set and the label resized before the move, since the position depends on the new
// width. In the 44 pixel box a badge 18 wide goes to x 26, flush with the right edge. A count of 0
// or less hides it.
void TransferStockGoodsBottomBar::placeBadge(int64_t count) {
    if (!badge_) return;
    badge_->setVisible(count > 0);
    badge_->setText(QString::number(count));
    badge_->adjustSize();
    badge_->move(badge_->parentWidget()->width() - badge_->width(), 0);
}

QString TransferStockGoodsBottomBar::qtyText(core_module::QuantityElement totalQty) {
    return core_module::S().qty() + QLatin1Char(' ') + totalQty.toString();
}

QString TransferStockGoodsBottomBar::countText(int64_t count) {
    return core_module::S().items() + QLatin1Char(' ') + QString::number(count);
}

}  // namespace erp_module
