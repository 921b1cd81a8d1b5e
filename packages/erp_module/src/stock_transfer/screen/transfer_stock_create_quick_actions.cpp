/*
 * Builds a row of two equal tiles, each an icon and a label on a card that runs the callback given
 * for it. The constructor moves the callbacks into tile(), which makes both tiles the same way, so
 * they differ only in icon, tint, label and action.
 */
#include "erp_module/src/stock_transfer/screen/transfer_stock_create_quick_actions.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace erp_module {

TransferStockCreateQuickActions::TransferStockCreateQuickActions(Params params, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("TransferStockCreateQuickActions"));
    const erp_module::ErpTexts s;
    auto* row = core_module::rowLayout(this, {}, 12);
    selectProduct_ = tile(QStringLiteral("images/tote.svg"), core_module::R::color().buttonBlue,
                          s.select_product(), std::move(params.onSelectProduct));
    scanBarcode_ =
        tile(QStringLiteral("images/barcode.svg"), core_module::R::colorThemeExtension().colors->theme,
             s.scan_barcode(), std::move(params.onScanBarcode));
    // Equal stretch factors share the width evenly, whatever the length of the translated labels.
    row->addWidget(selectProduct_, 1);
    row->addWidget(scanBarcode_, 1);
}

zu_devora_zar::SingleGestureDetector* TransferStockCreateQuickActions::tile(const QString& icon,
                                                                            const QColor& tint,
                                                                            const QString& label,
                                                                            std::function<void()> onTap) {
    // Created without a parent; the finished tile gets one when the constructor adds it to the
    // row.
    auto* face = new QWidget;
    auto* line = core_module::rowLayout(face, {}, 8);
    // This stretch and the one after the label keep icon and label together in the middle.
    line->addStretch(1);
    line->addWidget(new core_module::AssetImage(icon, {22, 22}, tint));
    line->addWidget(new core_module::TextView(label, core_module::R::style().bodyMedium.bold()));
    line->addStretch(1);
    auto* box = new zu_devora_zar::SingleGestureDetector;
    // The detector encloses the whole card, so a tap on the padding counts too.
    box->setChild(new core_module::PavuCard(face, {.padding = QMargins(12, 14, 12, 14)}));
    // The visible text sits in a nested widget, so the detector needs the label as its own name
    // for assistive tools.
    box->setAccessibleName(label);
    box->setOnTap(std::move(onTap));
    return box;
}

}  // namespace erp_module
