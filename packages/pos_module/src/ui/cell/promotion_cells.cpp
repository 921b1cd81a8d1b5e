/*
 * Builds small read-only cells for the goods and offers of a promotion. The bundle cell lays out a
 * name and a quantity side by side, while the add-on and gift cells hand their text and colours to
 * noteCard, which styles the cell itself as a rounded card. The text is set once, in the
 * constructor.
 */
#include "pos_module/src/ui/cell/promotion_cells.h"

#include "pos_module/src/ui/cell/promotion_colors.h"

#include "core_base/src/helper/money_formatter.h"
#include "core_base/src/helper/string_ext.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/text_view.h"
#include "data_module/src/entity/promotion_entity.h"
#include "pos_module/generated/l10n/pos_texts.h"

#include <QHBoxLayout>

namespace pos_module {

using core_module::R;

namespace {

// A rounded card of one colour around one line of text.
void noteCard(QWidget* cell, const QString& text, const QColor& textColor, const QColor& fill) {
    // The #noteCard selector below matches this name, which keeps the fill and radius on the cell
    // and off the text view inside it; rename both together.
    cell->setObjectName(QStringLiteral("noteCard"));
    // A QWidget subclass draws a style sheet background only with this attribute set.
    cell->setAttribute(Qt::WA_StyledBackground);
    // name() writes the colour without its alpha: 0xFFE5F0FF becomes #e5f0ff, so a translucent
    // fill would come out opaque.
    cell->setStyleSheet(QStringLiteral("#noteCard { background: %1; border-radius: 4px; }").arg(fill.name()));
    auto* row = new QHBoxLayout(cell);
    row->setContentsMargins(8, 4, 8, 4);
    auto* view = new core_module::TextView(text, R::style().bodySmall.withColor(textColor), cell);
    view->setObjectName(QStringLiteral("noteText"));
    row->addWidget(view);
}

}  // namespace

BundleGoodsInfoCell::BundleGoodsInfoCell(const data_module::PromotionBundledItem& item, QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 2, 0, 2);
    row->setSpacing(8);
    auto* name = new core_module::TextView(QString::fromStdString(item.name),
                                           R::style().bodySmall.withColor(R::color().text2), this);
    name->setObjectName(QStringLiteral("bundleItemName"));
    name->setMaxLines(12);
    // The name takes all spare width and wraps within it; the amount keeps its own width and stays
    // level with the first line.
    row->addWidget(name, 1);
    auto* amount = new core_module::TextView(
        QString::number(item.qty) + QStringLiteral(" ") + QString::fromStdString(item.unitName),
        R::style().bodySmall.withColor(R::color().text2), this);
    amount->setObjectName(QStringLiteral("bundleItemQty"));
    row->addWidget(amount, 0, Qt::AlignRight | Qt::AlignTop);
}

PromotionAddCartGetMoneyCell::PromotionAddCartGetMoneyCell(const QString& amount, QWidget* parent)
    : QWidget(parent) {
    noteCard(this,
             core_module::StringExt::format(pos_module::PosTexts::current().to_get(),
                                            core_module::MoneyFormatter::format(amount)),
             PromotionColors::addOn(), QColor::fromRgba(0xFFE5F0FFu));
}

QString PromotionAddCartGetMoneyCell::text() const {
    // Depends on noteCard having given the view this name: the result is used without a null
    // check.
    return findChild<core_module::TextView*>(QStringLiteral("noteText"))->text();
}

PromotionGiftGetFreeCell::PromotionGiftGetFreeCell(QWidget* parent) : QWidget(parent) {
    noteCard(this, pos_module::PosTexts::current().free_get(), PromotionColors::gift(),
             QColor::fromRgba(0xFFFFF2FCu));
}

}  // namespace pos_module
