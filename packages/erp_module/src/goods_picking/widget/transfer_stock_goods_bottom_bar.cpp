/*
 * Lays out a bottom bar with an optional cart tile, two lines of totals and a confirm button. The
 * constructor builds the widgets and fills them through setValues(), which can be called again
 * later to refresh the texts and the badge without rebuilding the bar.
 */
#include "erp_module/src/goods_picking/widget/transfer_stock_goods_bottom_bar.h"

#include "core_module/src/design/r.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/goods_picking/widget/goods_order_bottom_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <utility>

namespace erp_module {

TransferStockGoodsBottomBar::TransferStockGoodsBottomBar(Params params, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TransferStockGoodsBottomBar"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#TransferStockGoodsBottomBar { background: white; }"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 16, 8);
    row->setSpacing(8);
    // Without a cart buildCart() never runs, so there is no badge to place.
    if (params.showCart) row->addWidget(buildCart(std::move(params.onTapCart)));

    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    qty_ = new QLabel;
    qty_->setFont(core_module::R::style().bodyMedium.bold().font());
    column->addWidget(qty_);
    count_ = new QLabel;
    count_->setFont(core_module::R::style().bodySmall.font());
    column->addWidget(count_);
    row->addLayout(column, 1);

    auto* confirm = goodsConfirmButton(std::move(params.onConfirm));
    confirm_ = confirm;
    row->addWidget(confirm);
    // Comes last because it writes to the labels and the badge made above. The moves took only the
    // callbacks out of params, so both figures are still intact.
    setValues(params.count, params.totalQty);
}

QWidget* TransferStockGoodsBottomBar::buildCart(std::function<void()> onTapCart) {
    const GoodsCartTile tile = goodsCartTile(QStringLiteral("images/package.svg"), std::move(onTapCart));
    badge_ = tile.badge;
    cart_ = tile.tap;
    return tile.tap;
}

void TransferStockGoodsBottomBar::setValues(int64_t count, core_module::QuantityElement totalQty) {
    qty_->setText(qtyText(totalQty));
    count_->setText(countText(count));
    placeBadge(count);
}

void TransferStockGoodsBottomBar::placeBadge(int64_t count) {
    if (!badge_) return;
    // A count of 0 hides the badge instead of showing "0".
    badge_->setVisible(count > 0);
    badge_->setText(QString::number(count));
    // The badge must be resized to its new text before its width is used. In a parent 48 wide, a
    // badge of 20 goes to x = 28, flush with the top right corner.
    badge_->adjustSize();
    badge_->move(badge_->parentWidget()->width() - badge_->width(), 0);
}

QString TransferStockGoodsBottomBar::qtyText(core_module::QuantityElement totalQty) {
    return erp_module::ErpTexts().qty() + QLatin1Char(' ') + totalQty.toString();
}

QString TransferStockGoodsBottomBar::countText(int64_t count) {
    return erp_module::ErpTexts().items() + QLatin1Char(' ') + QString::number(count);
}

}  // namespace erp_module
