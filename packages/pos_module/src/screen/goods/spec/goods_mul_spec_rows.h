#pragma once

#include "pos_module/src/screen/goods/spec/goods_specification_state.h"

#include <QString>
#include <QWidget>

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace pos_module {

class GoodsSpecificationBloc;

// What the wide and narrow specification layouts both show of a goods; each draws it its own way.

// One row of choices: its title ("Colour:"), the chips with whether each is chosen, and what a tap
// on the chip at an index adds to the bloc.
struct GoodsSpecChipRow {
    QString title;
    std::vector<std::pair<QString, bool>> chips;
    std::function<void(std::size_t)> onTap;
};

// A row per attribute group, then the unit row.
std::vector<GoodsSpecChipRow> goodsSpecChipRows(const GoodsSpecificationDataSource& state,
                                                GoodsSpecificationBloc& bloc);

// "12.5/pcs": only with both a price and a unit name.
QString goodsSpecPriceText(const data_module::GoodsSpecInfo& info);

// The layout the page's wrapper keeps hidden (the one the window's width does not take): it builds
// the bloc's states once it is shown, not while it is out of sight.
inline bool goodsSpecLayoutHeldBack(const QWidget& layout) {
    return layout.isHidden() && layout.testAttribute(Qt::WA_WState_ExplicitShowHide);
}

}  // namespace pos_module
