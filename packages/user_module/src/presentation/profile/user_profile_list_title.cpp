/*
 * Lays out one settings row inside a tap detector and keeps its value text changeable afterwards.
 * The constructor works from the stored params_, and setValue() later updates both that copy and
 * the text view, so value() and the screen agree.
 */
#include "user_module/src/presentation/profile/user_profile_list_title.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/text_view.h"
#include "user_module/src/presentation/widget/settings_row_box.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace user_module {

UserProfileListTitle::UserProfileListTitle(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    // Reads params_ rather than params, which has been moved from by now.
    detector_ = settingsRowTap(this, params_.margin, params_.title, params_.onTap);

    const auto& r = params_.radii;
    const auto [box, row] =
        settingsRowBox(QStringLiteral("profileRow"), r.topLeft, r.topRight, r.bottomLeft, r.bottomRight);
    row->addWidget(new core_module::AssetImage(params_.icon, QSizeF(18, 18), QColor::fromRgba(0xFF101828)));
    row->addSpacing(8);
    const auto& style = core_module::R::style().bodyMedium;
    row->addWidget(new core_module::TextView(params_.title, style));
    row->addStretch(1);
    // Created even when there is no value, so that setValue() can bring one in later without
    // rebuilding the row.
    valueView_ = new core_module::TextView(params_.value.value_or(QString()), style);
    valueView_->setVisible(params_.value.has_value());
    row->addWidget(valueView_);
    row->addSpacing(4);
    row->addWidget(new core_module::AssetImage(QStringLiteral("images/arrow_right.svg"), QSizeF(16, 16)));
    detector_->setChild(box);
}

// No value hides the text view; an empty string counts as a value and leaves it visible but blank.
// The cast holds because valueView_ is only ever assigned a TextView, in the constructor.
void UserProfileListTitle::setValue(std::optional<QString> value) {
    params_.value = std::move(value);
    static_cast<core_module::TextView*>(valueView_)->setText(params_.value.value_or(QString()));
    valueView_->setVisible(params_.value.has_value());
}

}  // namespace user_module
