/*
 * Builds the content of the location warning and asks the user to confirm or cancel.
 * locationAnomalyContent() stacks the banner and those details that are present, and
 * showLocationDialog() places the result in a confirm dialog and waits for the answer. Button
 * titles that are not given fall back to the localized Cancel and Confirm.
 */
#include "erp_module/src/visit/widget/visit_location_dialog.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/pavu_confirm_dialog.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/entity/location_desc.h"
#include "erp_module/src/location/screen/google_map_view.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace erp_module::VisitDialogUtil {

namespace {

constexpr int kLocationAnomalyMapHeight = 90;

}  // namespace

// The widget is returned without a parent, so the caller must pass it to something that takes
// ownership. Empty details add no widget and hence no gap in the column; the banner is there in
// any case.
QWidget* locationAnomalyContent(const LocationAnomaly& anomaly) {
    const auto& style = core_module::R::style();
    const auto& colors = core_module::R::color();
    auto* content = new QWidget;
    auto* column = core_module::columnLayout(content, {}, 8);
    auto* banner = new QWidget;
    banner->setObjectName(QStringLiteral("locationAnomalyBanner"));
    banner->setAttribute(Qt::WA_StyledBackground);
    // The selector names the banner, so the red background and the rounded corners do not spread
    // to the icon and the text inside it.
    banner->setStyleSheet(QStringLiteral("#locationAnomalyBanner { background: %1; border-radius: 6px; }")
                              .arg(colors.red.name()));
    auto* bannerRow = new QHBoxLayout(banner);
    bannerRow->setContentsMargins(10, 6, 10, 6);
    bannerRow->setSpacing(6);
    bannerRow->addWidget(
        new core_module::AssetImage(QStringLiteral("images/ic_warning.webp"), {16, 16}, Qt::white));
    // Stretch 1 gives the text all the width the icon leaves, so a long translation has the most
    // room.
    bannerRow->addWidget(new core_module::TextView(
                             erp_module::ErpTexts::current().the_location_does_not_meet_the_requirements(),
                             style.bodyMedium.bold().withColor(Qt::white)),
                         1);
    column->addWidget(banner);
    if (!anomaly.firstLine.isEmpty()) {
        auto* first = new core_module::TextView(anomaly.firstLine, style.bodyMedium);
        // Caps a long address at five lines, which keeps the dialog from growing with it.
        first->setMaxLines(5);
        column->addWidget(first);
    }
    if (!anomaly.message.isEmpty())
        column->addWidget(
            new core_module::TextView(anomaly.message, style.bodySmall.withColor(colors.text2)));
    // One coordinate alone is not a place, so a latitude without a longitude gives no map. Only
    // emptiness is tested here; the strings are passed on unparsed.
    if (!anomaly.lat.isEmpty() && !anomaly.lng.isEmpty()) {
        LocationDesc at;
        at.latitude = anomaly.lat.toStdString();
        at.longitude = anomaly.lng.toStdString();
        auto* map = new GoogleMapView({.location = at});
        map->setFixedHeight(kLocationAnomalyMapHeight);
        column->addWidget(map);
    }
    return content;
}

// The anomaly is taken by value because the coroutine can be suspended for as long as the dialog
// is open, and a reference to a caller's temporary could dangle by then.
QCoro::Task<bool> showLocationDialog(LocationAnomaly anomaly) {
    const auto s = erp_module::ErpTexts::current();
    const core_module::PavuConfirmDialog dialog{
        .contentWidget = locationAnomalyContent(anomaly),
        .cancelText = anomaly.cancelTitle.value_or(s.cancel_t()),
        .confirmText = anomaly.confirmTitle.value_or(s.confirm_t()),
    };
    const auto answer = co_await dialog.show();
    // Closing without a choice leaves the answer empty, which counts as not confirmed.
    co_return answer.value_or(false);
}

}  // namespace erp_module::VisitDialogUtil
