/*
 * Lays out one promotion item as a column: a name and quantity row, then, where serial numbers
 * apply, a row to choose them and one row for each number already chosen. Everything is built once
 * in the constructor from the cell's own copy of the params. Taps leave through the two callbacks
 * and change nothing in the cell, so a new choice shows only in a cell built from the new map.
 */
#include "pos_module/src/screen/refund/refund_bundle_goods_info_cell.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/gesture/named_tap_area.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/helper/utils/order_codes.h"
#include "pos_module/src/ui/cell/cell_icon.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pos_module {
namespace {

core_module::TextStyle bundleCellStyle() {
    return core_module::R::style().bodySmall.withSize(10);
}

}  // namespace

RefundBundleGoodsInfoCell::RefundBundleGoodsInfoCell(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    setObjectName(QStringLiteral("RefundBundleGoodsInfoCell"));
    auto* column = core_module::columnLayout(this, {0, 4, 0, 4}, 4);
    auto* row = new QHBoxLayout;
    auto* name = new core_module::TextView(QString::fromStdString(params_.item.name), bundleCellStyle());
    // A long name wraps within the stretched width, up to 12 lines, while the quantity beside it
    // stays level with the first line.
    name->setMaxLines(12);
    row->addWidget(name, 1);
    row->addWidget(new core_module::TextView(QString::number(params_.item.qty) + QLatin1Char(' ') +
                                                 QString::fromStdString(params_.item.unitName),
                                             bundleCellStyle()),
                   0, Qt::AlignTop);
    column->addLayout(row);
    // the chosen serial numbers matter only for a bundle: add-on and gift goods go back whole
    if (params_.promotionActType == order_code::kBundleLine && params_.item.serial &&
        !params_.item.serial->empty())
        buildSerialControls(column);
}

// Runs at most once, from the constructor, and is the one place that fills select_ and removes_.
// An item with no entry in subSerialMap counts as having nothing chosen: the label then ends in
// "(0)" and no remove rows follow.
void RefundBundleGoodsInfoCell::buildSerialControls(QVBoxLayout* column) {
    const auto s = pos_module::PosTexts::current();
    const QColor theme = core_module::R::colorThemeExtension().colors->theme;
    const auto found = params_.subSerialMap.find(params_.item.id);
    const std::vector<std::string> chosen =
        found == params_.subSerialMap.end() ? std::vector<std::string>{} : found->second;

    auto* row = new QHBoxLayout;
    row->addWidget(new core_module::TextView(s.serial_no1() + QLatin1Char(':'), bundleCellStyle()));
    row->addStretch(1);
    auto* group = new QWidget;
    auto* groupRow = core_module::rowLayout(group, {}, 4);
    groupRow->addWidget(new CellIcon(QStringLiteral("images/add.svg"), QSizeF(18, 18), theme));
    const QString label =
        s.please_select() + QLatin1Char('(') + QString::number(chosen.size()) + QLatin1Char(')');
    groupRow->addWidget(new core_module::TextView(label, bundleCellStyle().withColor(theme)));
    // The tap handler carries its own copies of the item and the callback and reads no member of
    // the cell. An unset callback turns the tap into a no-op.
    auto item = params_.item;
    auto onSelect = params_.onSelect;
    select_ = core_module::namedTapArea(group, label, [item, onSelect] {
        if (onSelect) onSelect(item);
    });
    row->addWidget(select_);
    column->addLayout(row);

    for (const auto& serial : chosen) {
        auto* line = new QHBoxLayout;
        line->addStretch(1);
        line->addWidget(new core_module::TextView(QString::fromStdString(serial), bundleCellStyle()));
        // The item id goes out with the serial, because the callback gets no other hint of which
        // item the number belongs to. The serial is also part of the tap area's name, which tells
        // the remove buttons apart.
        const int64_t id = params_.item.id;
        auto onRemove = params_.onRemove;
        auto* remove = core_module::namedTapArea(
            new CellIcon(QStringLiteral("images/trash.svg"), QSizeF(18, 18), theme),
            s.delete_() + QLatin1Char(' ') + QString::fromStdString(serial), [id, serial, onRemove] {
                if (onRemove) onRemove(id, serial);
            });
        // Kept in the order of the chosen numbers, so removeButtons()[1] belongs to the second
        // one.
        removes_.push_back(remove);
        line->addWidget(remove);
        column->addLayout(line);
    }
}

}  // namespace pos_module
