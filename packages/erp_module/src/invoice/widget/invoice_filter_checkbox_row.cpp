#include "erp_module/src/invoice/widget/invoice_filter_checkbox_row.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/widget/pavu_toggles.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace erp_module {

namespace {
constexpr int kInvoiceCheckboxRowHeight = 40;
}  // namespace

InvoiceFilterCheckboxRow::InvoiceFilterCheckboxRow(bool value, std::function<void(bool)> onChanged,
                                                   QWidget* parent)
    : QWidget(parent), value_(value), onChanged_(std::move(onChanged)) {
    const QString text = erp_module::ErpTexts().expired_only_overdue_unpaid();
    auto* row = new QWidget;
    row->setFixedHeight(kInvoiceCheckboxRowHeight);
    line_ = core_module::rowLayout(row, {}, 8);
    line_->addWidget(new core_module::TextView(
                         text, core_module::R::style().bodyMedium.withColor(core_module::R::color().text1)),
                     1);
    placeCheckbox();
    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setThrottle(false);
    tap->setChild(row);
    tap->setOnTap([this] {
        if (onChanged_) onChanged_(!value_);
    });
    tap->setAccessibleName(text);
    tap_ = tap;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(tap);
}

void InvoiceFilterCheckboxRow::setValue(bool value) {
    if (value == value_) return;
    value_ = value;
    placeCheckbox();
}

// The check box draws the value it was made with: a new value is a new box.
void InvoiceFilterCheckboxRow::placeCheckbox() {
    auto* next = new core_module::PavuCheckbox(value_, [this](bool flipped) {
        if (onChanged_) onChanged_(flipped);
    });
    next->setAccessibleName(erp_module::ErpTexts().expired_only_overdue_unpaid());
    // the row is the one control, a finger high and named: its check box only shows the value, and
    // a tap on it reaches the row
    next->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (auto* area : next->findChildren<zu_devora_zar::SingleGestureDetector*>()) {
        area->setOnTap(nullptr);
        area->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    if (checkbox_) {
        line_->replaceWidget(checkbox_, next);
        checkbox_->hide();
        checkbox_->deleteLater();  // its tap may still be running
    } else {
        line_->insertWidget(0, next);
    }
    checkbox_ = next;
}

}  // namespace erp_module
