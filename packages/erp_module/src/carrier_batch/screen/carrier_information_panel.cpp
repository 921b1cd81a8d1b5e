/*
 * Builds the carrier card and the detail lines it shares with other widgets. The constructor asks
 * hasDetails() once and builds either the new-carrier button or the details card, so the pointers
 * of the branch not taken stay null. Both branches take their callbacks from params_, which must
 * be filled before they run. One rule for empty text decides both which branch is built and where
 * "--" appears.
 */
#include "erp_module/src/carrier_batch/screen/carrier_information_panel.h"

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

namespace {

// Absent and empty count the same, but nothing is trimmed: a value of one space is filled and is
// shown as typed.
bool carrierPanelFilled(const std::optional<std::string>& value) {
    return value && !value->empty();
}

// The label keeps its natural width and the value takes the rest through stretch 1, in the
// stronger text colour. The widget is returned without a parent; adding it to a layout gives it
// one.
QWidget* carrierPanelLine(const QString& label, const std::optional<std::string>& value) {
    const auto& colors = core_module::R::color();
    auto* line = new QWidget;
    auto* row = core_module::rowLayout(line, {}, 0);
    row->addWidget(new core_module::TextView(label + QStringLiteral(":  "),
                                             core_module::R::style().bodySmall.withColor(colors.text2)));
    row->addWidget(new core_module::TextView(carrierDetailValue(value),
                                             core_module::R::style().bodySmall.withColor(colors.text1)),
                   1);
    return line;
}

}  // namespace

// For example, "Ann" gives "Ann", while both an empty string and no value give "--", so a line
// never ends in a blank.
QString carrierDetailValue(const std::optional<std::string>& value) {
    return carrierPanelFilled(value) ? QString::fromStdString(*value) : QStringLiteral("--");
}

// Returns a widget without a parent, which the caller has to place in a layout. All four texts are
// always built, so the block keeps its lines even when only one of them has a value.
QWidget* carrierDetailsLines(const CarrierEntity& carrier) {
    const erp_module::ErpTexts s;
    auto* lines = new QWidget;
    auto* column = core_module::columnLayout(lines, {}, 4);
    column->addWidget(new core_module::TextView(
        carrierDetailValue(carrier.carrierName),
        core_module::R::style().bodyMedium.bold().withColor(core_module::R::color().text1)));
    column->addWidget(carrierPanelLine(s.driver(), carrier.driverName));
    column->addWidget(carrierPanelLine(s.phone_t(), carrier.driverPhone));
    column->addWidget(carrierPanelLine(s.license_plate(), carrier.licensePlate));
    return lines;
}

CarrierInformationPanel::CarrierInformationPanel(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    setObjectName(QStringLiteral("CarrierInformationPanel"));
    auto* content = new QWidget;
    auto* column = core_module::columnLayout(content, {}, core_module::R::gap().gap12);
    column->addWidget(new core_module::TextView(erp_module::ErpTexts().carrier_information(),
                                                core_module::R::style().bodyMedium.bold()));
    // A true answer from hasDetails() also means the optional holds a carrier, which is what
    // allows the dereference in this branch.
    if (hasDetails(params_.carrier))
        column->addWidget(buildDetails(*params_.carrier));
    else
        column->addWidget(buildNewCarrierButton());

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new core_module::PavuCard(content, {.padding = QMargins(16, 16, 16, 16)}));
}

// One filled text is enough: a carrier with only a phone number shows the details card, with "--"
// for its name. A carrier that has an id but four empty texts counts as no carrier.
bool CarrierInformationPanel::hasDetails(const std::optional<CarrierEntity>& carrier) {
    return carrier && (carrierPanelFilled(carrier->carrierName) || carrierPanelFilled(carrier->driverName) ||
                       carrierPanelFilled(carrier->driverPhone) || carrierPanelFilled(carrier->licensePlate));
}

QWidget* CarrierInformationPanel::buildNewCarrierButton() {
    const QColor theme = core_module::R::colorThemeExtension().colors->theme;
    const QString title = erp_module::ErpTexts().new_carrier();
    auto* content = new QWidget;
    auto* row = core_module::rowLayout(content, {}, 6);
    // This stretch and the equal one after the title share the spare width and so keep the icon
    // and title centred.
    row->addStretch(1);
    row->addWidget(new core_module::AssetImage(QStringLiteral("images/truck.svg"), {20, 20}, theme));
    row->addWidget(
        new core_module::TextView(title, core_module::R::style().bodyMedium.bold().withColor(theme)));
    row->addStretch(1);
    auto* card = new core_module::PavuCard(
        content, {.color = core_module::R::color().theme8, .borderRadius = core_module::R::radius().radius8});
    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setObjectName(QStringLiteral("carrierPanelNew"));
    tap->setFixedHeight(48);
    tap->setChild(card);
    tap->setAccessibleName(title);
    tap->setOnTap(params_.onTap);
    newCarrier_ = tap;
    return tap;
}

QWidget* CarrierInformationPanel::buildDetails(const CarrierEntity& carrier) {
    const erp_module::ErpTexts s;
    const auto& colors = core_module::R::color();
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(carrierDetailsLines(carrier), 1);

    // The delete icon has its own detector inside the card, and the card is in turn the child of
    // the details detector, so the icon and the card carry separate callbacks.
    auto* remove = new zu_devora_zar::SingleGestureDetector;
    remove->setObjectName(QStringLiteral("carrierPanelDelete"));
    remove->setChild(new core_module::AssetImage(QStringLiteral("images/trash.svg"), {20, 20}, colors.red));
    // The name is part of the accessible text so that the icon says which carrier it deletes; a
    // carrier without a name is read with "--".
    remove->setAccessibleName(s.delete_() + QStringLiteral(" ") + carrierDetailValue(carrier.carrierName));
    remove->setOnTap(params_.onDelete);
    delete_ = remove;
    row->addWidget(remove, 0, Qt::AlignVCenter);

    auto* card = new core_module::PavuCard(content, {.padding = QMargins(12, 12, 12, 12),
                                                     .color = colors.backgroundGray,
                                                     .borderRadius = core_module::R::radius().radius8});
    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setObjectName(QStringLiteral("carrierPanelDetails"));
    tap->setChild(card);
    tap->setAccessibleName(carrierDetailValue(carrier.carrierName));
    tap->setOnTap(params_.onTap);
    details_ = tap;
    return tap;
}

}  // namespace erp_module
