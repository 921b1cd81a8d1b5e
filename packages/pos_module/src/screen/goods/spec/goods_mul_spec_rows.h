#pragma once

#include "pos_module/src/screen/goods/spec/goods_specification_state.h"

#include <QString>
#include <QWidget>

#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QPushButton;

namespace pos_module {

class GoodsSpecificationBloc;
class QuantitySelector;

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

// The row's chips, wrapping: in one line, many values would squeeze each chip below its text.
// `chipOf` gives a chip the layout's look; a click on one taps its index.
QWidget* goodsSpecChipFlow(const GoodsSpecChipRow& row,
                           QPushButton* (*chipOf)(const QString& text, bool selected));

// The quantity to add, from 1; each change goes to the bloc.
QuantitySelector* goodsSpecQuantitySelector(const GoodsSpecificationDataSource& state,
                                            GoodsSpecificationBloc& bloc);

// "12.5/pcs": only with both a price and a unit name.
QString goodsSpecPriceText(const data_module::GoodsSpecInfo& info);

// The bloc's states for a layout the page's wrapper may keep hidden (the one the window's width does
// not take): it renders them once it is shown, not while it is out of sight.
class GoodsSpecHeldBackStates {
public:
    using Render = std::function<void(const GoodsSpecificationState&)>;

    GoodsSpecHeldBackStates(const QWidget& layout, Render render)
        : layout_(layout), render_(std::move(render)) {}

    // A state from the bloc: rendered now, or kept while the layout is held back.
    void follow(const GoodsSpecificationState& state) {
        if (layout_.isHidden() && layout_.testAttribute(Qt::WA_WState_ExplicitShowHide)) {
            heldBack_ = state;
            return;
        }
        render_(state);
    }
    // The layout was shown: the latest kept state is rendered.
    void shown() {
        if (!heldBack_) return;
        const auto state = std::move(*heldBack_);
        heldBack_.reset();
        render_(state);
    }

private:
    const QWidget& layout_;
    Render render_;
    std::optional<GoodsSpecificationState> heldBack_;
};

}  // namespace pos_module
