/*
 * Builds the pieces that the goods detail cards are made of: label and value rows, the rounded box
 * that stacks them, and a wrapping set of unit buttons. A row settles in its constructor whether
 * it can be tapped, and a tap on it runs through tap() to the stored callback. The unit buttons
 * are drawn from the selection passed in and only report the tapped id, so showing another
 * selection takes a new widget.
 */
#include "erp_module/src/goods/screen/goods_detail_row_view.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/tw_outline_button.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/flow_layout.h"
#include "core_module/src/ui/common/text_view.h"
#include "erp_module/src/entity/goods_info_v3_entity.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace erp_module {

GoodsDetailRowView::GoodsDetailRowView(QString label, QString value, std::function<void()> onTap,
                                       QWidget* parent)
    : QWidget(parent), label_(std::move(label)), value_(std::move(value)), onTap_(std::move(onTap)) {
    const auto& colors = core_module::R::color();
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 6, 0, 6);
    row->setSpacing(8);
    auto* labelView =
        new core_module::TextView(label_, core_module::R::style().bodyMedium.withColor(colors.text2));
    auto* valueView =
        new core_module::TextView(value_, core_module::R::style().bodyMedium.withColor(colors.text1));
    valueView->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The stretch factors 3 and 4 share the width left after spacing and arrow: 350 pixels give
    // the label 150 and the value 200, as long as the minimum sizes allow it.
    row->addWidget(labelView, 3);
    row->addWidget(valueView, 4);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // A row without a callback ends here, so area_ stays null, and setTapName() relies on that.
    if (!onTap_) {
        outer->addWidget(content);
        return;
    }
    row->addWidget(
        new core_module::AssetImage(QStringLiteral("images/arrow_right.svg"), {16, 16}, colors.text3));
    auto* area = new zu_devora_zar::SingleGestureDetector;
    area->setChild(content);
    // Capturing this is fine because the detector becomes a child of the row below and is
    // destroyed with it.
    area->setOnTap([this] { tap(); });
    area->setAccessibleName(label_);
    area->setAccessibleDescription(value_);
    outer->addWidget(area);
    area_ = area;
}

void GoodsDetailRowView::setTapName(const QString& name) {
    if (area_) area_->setAccessibleName(name);
}

void GoodsDetailRowView::tap() const {
    // tap() is public and may be called on a plain row; calling an empty std::function would
    // throw.
    if (onTap_) onTap_();
}

QWidget* goodsDetailRowBox(const std::vector<QWidget*>& rows) {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("goodsDetailRowBox"));
    // The attribute has the style sheet background painted on this plain container, and the #id
    // selector keeps that background off the rows inside.
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#goodsDetailRowBox { background: %1; border-radius: 8px; }")
                           .arg(core_module::R::color().formGray.name()));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(12, 6, 12, 6);
    column->setSpacing(0);
    // Adding a row to the layout makes it a child of the box, which then owns it.
    for (QWidget* row : rows) column->addWidget(row);
    return box;
}

GoodsUnitButtons::GoodsUnitButtons(const std::vector<GoodsInfoV3UnitData>& units,
                                   std::optional<int64_t> selected, std::function<void(int64_t)> onSelected,
                                   const QString& subject, QWidget* parent)
    : QWidget(parent) {
    const QColor theme = core_module::R::colorThemeExtension().colors->theme;
    auto* flow = new core_module::FlowLayout(8, 8, this);
    for (const auto& unit : units) {
        const QString name = QString::fromStdString(unit.name);
        // Without a selection, or with an id that is not in the list, no button is filled and
        // selectedName_ stays empty.
        const bool chosen = selected && *selected == unit.goodUnitId;
        names_ << name;
        if (chosen) selectedName_ = name;
        auto* text = new core_module::TextView(
            name, core_module::R::style().bodySmall.withColor(chosen ? QColor(Qt::white) : theme));
        // The id is copied because unit refers into the caller's vector, which may be gone when
        // the button is tapped.
        const int64_t id = unit.goodUnitId;
        auto* button = new core_module::TWOutlineButton(text, {.onTap = [onSelected, id] { onSelected(id); },
                                                               .padding = QMargins(12, 0, 12, 0),
                                                               .height = 28,
                                                               .color = chosen ? theme : QColor(Qt::white),
                                                               .borderColor = theme});
        button->setAccessibleName(subject.isEmpty() ? name : subject + QLatin1Char(' ') + name);
        flow->addWidget(button);
    }
}

}  // namespace erp_module
