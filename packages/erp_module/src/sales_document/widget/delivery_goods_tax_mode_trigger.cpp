/*
 * Shows the current price mode and an arrow as the anchor of a CustomPopup, whose content is a
 * column with a tile for either mode. The popup hands its close function to the content builder,
 * and a tap on a tile calls it before passing the tile's mode to the callback. The text and the
 * mark follow the mode given at construction, so showing another mode takes a new trigger.
 */
#include "erp_module/src/sales_document/widget/delivery_goods_tax_mode_trigger.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/popup/custom_popup.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace erp_module {

namespace {

// One choice of the pop-up, marked when it is the current one.
QWidget* deliveryTaxModeTile(const QString& text, bool selected, std::function<void()> onTap) {
    const auto& style = core_module::R::style();
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(12, 10, 12, 10);
    const auto color =
        selected ? core_module::R::colorThemeExtension().colors->theme : core_module::R::color().text2;
    row->addWidget(new core_module::TextView(text, style.bodyMedium.withColor(color)), 1);
    // The text's stretch of 1 takes the free width, which puts the mark at the end of the row.
    if (selected)
        row->addWidget(new core_module::AssetImage(QStringLiteral("images/circle_checkbox_selected.svg"),
                                                   QSizeF(16, 16)));
    auto* tile = new zu_devora_zar::SingleGestureDetector;
    tile->setObjectName(QStringLiteral("taxModeTile"));
    tile->setChild(box);
    tile->setAccessibleName(text);
    // Makes the choice readable through property(), as the caller gets the tile as a plain
    // QWidget.
    tile->setProperty("selected", selected);
    tile->setOnTap(std::move(onTap));
    return tile;
}

}  // namespace

DeliveryGoodsTaxModeTrigger::DeliveryGoodsTaxModeTrigger(bool taxInclusive,
                                                         std::function<void(bool)> onChanged, QWidget* parent)
    : QWidget(parent) {
    const erp_module::ErpTexts s;
    const QString current = taxInclusive ? s.tax_inclusive() : s.tax_exclusive();
    auto* anchor = new QWidget;
    auto* row = core_module::rowLayout(anchor, {}, 4);
    row->addWidget(new core_module::TextView(current, core_module::R::style().bodyMedium));
    row->addWidget(new core_module::AssetImage(QStringLiteral("images/arrow_right.svg"), QSizeF(12, 12)));
    // Two tiles need the one callback, and the builder has to stay callable again. A shared
    // pointer serves both, where moving the function into the first tile would leave the second
    // without it.
    auto report = std::make_shared<std::function<void(bool)>>(std::move(onChanged));
    popup_ = new core_module::CustomPopup(
        anchor, {.contentBuilder = [taxInclusive, report](core_module::CustomPopup::Close close) -> QWidget* {
            // The constructor's texts are a local that is gone when the popup builds its content,
            // hence a new object here.
            const erp_module::ErpTexts texts;
            auto* list = new QWidget;
            auto* column = new QVBoxLayout(list);
            column->setContentsMargins(0, 4, 0, 4);
            column->setSpacing(0);
            for (const bool inclusive : {true, false}) {
                // With taxInclusive false the loop builds the inclusive tile first, unmarked, then
                // the exclusive one, marked.
                column->addWidget(
                    deliveryTaxModeTile(inclusive ? texts.tax_inclusive() : texts.tax_exclusive(),
                                        inclusive == taxInclusive, [close, report, inclusive] {
                                            // The callback runs without waiting for the closing to
                                            // end, and it comes last, so no step here follows
                                            // whatever the callback does to the page.
                                            auto closing = close();
                                            (void)closing;
                                            if (*report) (*report)(inclusive);
                                        }));
            }
            return list;
        }});
    popup_->setAccessibleName(current);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(popup_);
}

}  // namespace erp_module
