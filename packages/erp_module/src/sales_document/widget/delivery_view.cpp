/*
 * Stacks name, phone and full address in a card, leaving out a part whose text is empty. The
 * constructor does the work once: it adds a part's widget and its text together, so texts() keeps
 * the order on the screen. Without a phone phoneRow() stays null, and without the three texts
 * there is no card.
 */
#include "erp_module/src/sales_document/widget/delivery_view.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "erp_module/src/entity/sale_shipping_address_entity.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace erp_module {

DeliveryView::DeliveryView(const SaleShippingAddressEntity& address, std::function<void(QString)> onCall,
                           QWidget* parent)
    : QWidget(parent) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    const QString name = QString::fromStdString(address.contactName);
    const QString phone = QString::fromStdString(address.contactPhone);
    const QString full = QString::fromStdString(address.fullAddress());
    // Zero length is what counts: a name of a single blank is text and still gives a card.
    empty_ = name.isEmpty() && phone.isEmpty() && full.isEmpty();
    // The layout exists by now but stays without a widget; texts_ is empty and phoneRow_ null,
    // which callers of phoneRow() have to expect.
    if (empty_) return;

    const auto& style = core_module::R::style();
    auto* content = new QWidget;
    auto* column = core_module::columnLayout(content, {}, 6);
    if (!name.isEmpty()) {
        auto* view = new core_module::TextView(name, style.bodyMedium);
        view->setMaxLines(2);
        column->addWidget(view);
        texts_ << name;
    }
    if (!phone.isEmpty()) {
        auto* line = new QWidget;
        auto* row = core_module::rowLayout(line, {}, 4);
        row->addWidget(new core_module::AssetImage(QStringLiteral("images/ic_phone.svg"), QSizeF(16, 16)));
        auto* number = new core_module::TextView(
            phone, style.bodyMedium.withColor(core_module::R::colorThemeExtension().colors->theme));
        number->setMaxLines(2);
        row->addWidget(number, 1);
        // The tap area wraps the whole line, so the icon reacts as the number does.
        phoneRow_ = new zu_devora_zar::SingleGestureDetector;
        phoneRow_->setObjectName(QStringLiteral("deliveryPhone"));
        phoneRow_->setChild(line);
        phoneRow_->setAccessibleName(phone);
        // The phone is copied into the closure because the tap comes long after the constructor's
        // locals are gone. An empty onCall makes the tap do nothing.
        phoneRow_->setOnTap([onCall = std::move(onCall), phone] {
            if (onCall) onCall(phone);
        });
        column->addWidget(phoneRow_);
        texts_ << phone;
    }
    if (!full.isEmpty()) {
        auto* view =
            new core_module::TextView(full, style.bodyMedium.withColor(core_module::R::color().text2));
        column->addWidget(view);
        texts_ << full;
    }
    outer->addWidget(new core_module::PavuCard(content, {.padding = QMargins(12, 12, 12, 12)}));
}

}  // namespace erp_module
