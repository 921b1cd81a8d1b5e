/*
 * Lays out one label and value row in one of two shapes, chosen once in the constructor by whether
 * a label icon was given. Both shapes take their text style from summaryStyle and, when the row is
 * tappable, wrap their pressable part with summaryTap and keep it in tapArea_. The row has no
 * setters: its content is settled at construction.
 */
#include "erp_module/src/ui/transfer_stock_detail_summary_row.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace erp_module {

namespace {

// The two shares are stretch factors, not pixels: on a row 350 wide the left part gets 230 and the
// value 120, and other widths divide in the same ratio unless a minimum size prevents it.
constexpr int kSummaryLabelShare = 230;
constexpr int kSummaryValueShare = 120;
constexpr int kSummaryIconSize = 18;
// The icon's 18 plus the 4 handed to rowLayout as its last argument, so a label with an empty icon
// name leaves the room an icon would take.
constexpr int kSummaryIconGap = 22;

core_module::TextStyle summaryStyle(bool emphasised) {
    const auto& style = core_module::R::style();
    const auto& colors = core_module::R::color();
    return emphasised ? style.bodyMedium.bold().withColor(colors.text1)
                      : style.bodyMedium.withColor(colors.text1);
}

zu_devora_zar::SingleGestureDetector* summaryTap(QWidget* content, const QString& label,
                                                 std::function<void()> onTap) {
    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setObjectName(QStringLiteral("transferSummaryTap"));
    tap->setAccessibleName(label);
    tap->setChild(content);
    tap->setOnTap(std::move(onTap));
    return tap;
}

}  // namespace

// value_ is copied from params before the body moves params into a builder; valueText() depends on
// that copy.
TransferStockDetailSummaryRow::TransferStockDetailSummaryRow(Params params, QWidget* parent)
    : QWidget(parent), value_(params.value) {
    setObjectName(QStringLiteral("TransferStockDetailSummaryRow"));
    // This tests that the optional is set, not that the text is non-empty: an empty icon name
    // still selects the end-aligned shape, while std::nullopt selects the spread one. It also lets
    // buildEndAligned dereference labelIcon without a check.
    if (params.labelIcon)
        buildEndAligned(std::move(params));
    else
        buildSpread(std::move(params));
}

void TransferStockDetailSummaryRow::buildSpread(Params params) {
    const auto textStyle = summaryStyle(params.emphasised);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(new core_module::TextView(params.label, textStyle), 1);
    row->addWidget(new core_module::TextView(params.value, textStyle), 0, Qt::AlignRight | Qt::AlignVCenter);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    if (!params.tappable) {
        outer->addLayout(row);
        return;
    }
    row->addWidget(new core_module::AssetImage(QStringLiteral("images/arrow_right.svg"), {18, 18}));
    // A layout can't be a detector's child, so the row gets a widget of its own, which also takes
    // over the label, value and caret as children.
    auto* content = new QWidget;
    content->setLayout(row);
    tapArea_ = summaryTap(content, params.label, std::move(params.onTap));
    outer->addWidget(tapArea_);
}

void TransferStockDetailSummaryRow::buildEndAligned(Params params) {
    const auto textStyle = summaryStyle(params.emphasised);
    auto* left = new QWidget;
    auto* leftRow = core_module::rowLayout(left, {}, 4);
    // The stretch in front takes the spare width and pushes label and icon to the right end.
    leftRow->addStretch(1);
    auto* label = new core_module::TextView(params.label, textStyle);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    leftRow->addWidget(label);
    if (params.labelIcon->isEmpty()) {
        leftRow->addSpacing(kSummaryIconGap);
    } else {
        const QColor color = params.labelIconColor.value_or(QColor::fromRgba(0xFF98A2B3u));
        leftRow->addWidget(
            new core_module::AssetImage(*params.labelIcon, {kSummaryIconSize, kSummaryIconSize}, color), 0,
            Qt::AlignVCenter);
    }
    auto* value = new core_module::TextView(params.value, textStyle);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* row = core_module::rowLayout(this, {}, 0);
    if (params.tappable) {
        tapArea_ = summaryTap(left, params.label, std::move(params.onTap));
        row->addWidget(tapArea_, kSummaryLabelShare);
    } else {
        row->addWidget(left, kSummaryLabelShare);
    }
    row->addWidget(value, kSummaryValueShare);
}

}  // namespace erp_module
