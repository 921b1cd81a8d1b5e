/*
 * Shows the delivery method and the shipping address of a sales order being created. Both address
 * parts, the new-address button and the address card, are built once, and render shows one of them
 * at a time. A tap on either just runs the callback; a chosen address reaches the card through
 * render. chooseShippingAddress is the separate asynchronous step that obtains an address, and the
 * card does not call it itself.
 */
#include "erp_module/src/sales_document/widget/sales_orders_creation_delivery_card.h"
#include "erp_module/src/sales_document/widget/sale_section_box.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/address/screen/shipping_address_bottom_sheet.h"
#include "erp_module/src/address/screen/shipping_address_edit_route.h"
#include "erp_module/src/ui/pavu_chip_selector.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QMetaType>
#include <QVBoxLayout>
#include <QVariant>

#include <utility>

namespace erp_module {

namespace {

core_module::TextView* deliveryCardLine(const core_module::TextStyle& style) {
    auto* text = new core_module::TextView(QString(), style);
    text->setMaxLines(2);
    return text;
}

}  // namespace

SalesOrdersCreationDeliveryCard::SalesOrdersCreationDeliveryCard(std::function<void(int64_t)> onMethod,
                                                                 std::function<void()> onAddress,
                                                                 QWidget* parent)
    : QWidget(parent), onAddress_(std::move(onAddress)) {
    setObjectName(QStringLiteral("SalesOrdersCreationDeliveryCard"));
    const erp_module::ErpTexts s;
    const auto [content, column] = makeSaleSectionCard(this, QMargins(16, 16, 16, 16), 12);
    methods_ =
        new PavuInputChip<int64_t>(s.delivery_method(), {{s.delivery(), kDelivery}, {s.pickup(), kPickup}},
                                   std::nullopt, std::move(onMethod));
    column->addWidget(methods_);
    // Both address parts stay in the column for the card's whole life, so their pointers remain
    // valid and render merely switches their visibility.
    column->addWidget(buildNewAddressButton(content));
    column->addWidget(buildAddressCard(content));
    render(std::nullopt, std::nullopt);
}

QWidget* SalesOrdersCreationDeliveryCard::buildNewAddressButton(QWidget* parent) {
    const erp_module::ErpTexts s;
    const QColor theme = core_module::R::color().theme;
    newAddress_ = new zu_devora_zar::SingleGestureDetector(parent);
    auto* face = new QWidget(newAddress_);
    face->setObjectName(QStringLiteral("deliveryNewAddressFace"));
    QColor tint = theme;
    // An alpha of 0.08 becomes hex 14 in the "#AARRGGBB" name below, so the style sheet gets a
    // faint tint; a name without alpha would paint the full theme colour.
    tint.setAlphaF(0.08);
    face->setStyleSheet(QStringLiteral("#deliveryNewAddressFace { background: %1; border-radius: 6px; }")
                            .arg(tint.name(QColor::HexArgb)));
    auto* row = new QHBoxLayout(face);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(6);
    // This stretch and the one at the end share the spare width, which centres the icon and the
    // text.
    row->addStretch(1);
    row->addWidget(
        new core_module::AssetImage(QStringLiteral("images/icon_location.webp"), QSizeF(16, 16), theme));
    row->addWidget(new core_module::TextView(s.new_shipping_address(),
                                             core_module::R::style().bodyMedium.withColor(theme)));
    row->addStretch(1);
    newAddress_->setObjectName(QStringLiteral("deliveryNewAddress"));
    newAddress_->setChild(face);
    newAddress_->setAccessibleName(s.new_shipping_address());
    newAddress_->setOnTap([this] {
        // Calling an empty std::function throws, so a card made without an address callback
        // ignores the tap.
        if (onAddress_) onAddress_();
    });
    return newAddress_;
}

// The three text lines start empty. render fills them and sets the accessible name, since both
// depend on the address.
QWidget* SalesOrdersCreationDeliveryCard::buildAddressCard(QWidget* parent) {
    const auto& colors = core_module::R::color();
    const auto& style = core_module::R::style();
    addressCard_ = new zu_devora_zar::SingleGestureDetector(parent);
    auto* face = new QWidget(addressCard_);
    face->setObjectName(QStringLiteral("deliveryAddressFace"));
    face->setStyleSheet(QStringLiteral("#deliveryAddressFace { background: %1; border-radius: 6px; }")
                            .arg(colors.backgroundGray.name()));
    auto* row = new QHBoxLayout(face);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(8);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(4);
    contactName_ = deliveryCardLine(style.bodyMedium.bold().withColor(colors.text1));
    contactPhone_ = deliveryCardLine(style.bodyMedium.withColor(colors.text2));
    fullAddress_ = deliveryCardLine(style.bodyMedium.withColor(colors.text1));
    lines->addWidget(contactName_);
    lines->addWidget(contactPhone_);
    lines->addWidget(fullAddress_);
    row->addLayout(lines, 1);
    row->addWidget(new core_module::AssetImage(QStringLiteral("images/arrow_right.svg"), QSizeF(12, 12)));
    addressCard_->setObjectName(QStringLiteral("deliveryAddressCard"));
    addressCard_->setChild(face);
    // Runs the same callback as the new-address button and passes nothing, so the callback's owner
    // must know for itself whether an address is set.
    addressCard_->setOnTap([this] {
        if (onAddress_) onAddress_();
    });
    return addressCard_;
}

void SalesOrdersCreationDeliveryCard::render(std::optional<int64_t> method,
                                             const std::optional<ShippingAddressEntity>& address) {
    Shown next{method, address};
    // Rendering the same method and address again leaves the widgets untouched.
    if (shown_ == next) return;
    // Stored before the widgets change, so a nested render with the same values would stop at the
    // check above.
    shown_ = std::move(next);
    // The constructor stores a PavuInputChip<int64_t> in methods_, so the type argument here must
    // stay the same as there.
    static_cast<PavuInputChip<int64_t>*>(methods_)->setValue(method);
    newAddress_->setVisible(!address);
    addressCard_->setVisible(address.has_value());
    // Without an address the labels keep their former texts; the card is hidden by now, and
    // addressTexts returns nothing for a hidden card.
    if (!address) return;
    contactName_->setText(QString::fromStdString(address->contactName));
    contactPhone_->setText(QString::fromStdString(address->contactPhone));
    fullAddress_->setText(ShippingAddressBottomSheet::addressLine(*address));
    // Has to follow both the visibility switch and the setText calls, because addressTexts reads
    // the labels and gives an empty list while the card is hidden.
    addressCard_->setAccessibleName(addressTexts().join(QLatin1Char(' ')));
}

PavuInputChipView* SalesOrdersCreationDeliveryCard::methods() const {
    return methods_;
}

zu_devora_zar::SingleGestureDetector* SalesOrdersCreationDeliveryCard::addressTap() const {
    // isVisibleTo(this) ignores whether this widget itself is on screen, so the answer is right
    // before the first show too; isVisible would be false then and pick the button.
    return addressCard_->isVisibleTo(this) ? addressCard_ : newAddress_;
}

QStringList SalesOrdersCreationDeliveryCard::addressTexts() const {
    if (!addressCard_->isVisibleTo(this)) return {};
    return {contactName_->text(), contactPhone_->text(), fullAddress_->text()};
}

// hasAddress picks the way: true opens the bottom sheet for the customer, false pushes the address
// edit page with isDefault set. An empty result means that no address was obtained, be it for want
// of a navigator or because the page returned none.
QCoro::Task<std::optional<ShippingAddressEntity>> chooseShippingAddress(int64_t customerId, bool hasAddress) {
    if (hasAddress) {
        auto showing = ShippingAddressBottomSheet::show(customerId);
        co_return co_await std::move(showing);
    }
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) co_return std::nullopt;
    ShippingAddressEditRouteArgs args;
    args.customerId = customerId;
    args.isDefault = true;
    auto pushing = navigator->push(shippingAddressEditRoute(std::move(args)));
    const std::optional<QVariant> result = co_await std::move(pushing);
    // The exact type is checked first because value() on a variant of another type can yield a
    // default-constructed entity, which the caller would take for a chosen address.
    if (!result || result->metaType() != QMetaType::fromType<ShippingAddressEntity>()) co_return std::nullopt;
    co_return result->value<ShippingAddressEntity>();
}

}  // namespace erp_module
