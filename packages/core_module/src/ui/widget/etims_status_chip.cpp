/*
 * One switch turns the status into a text, two colours and an icon name, and the pill is then
 * built from those members, which the accessors also return. Everything is decided in the
 * constructor, so a new status needs a new chip.
 */
#include "core_module/src/ui/widget/etims_status_chip.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"

#include <QHBoxLayout>
#include <QLocale>

namespace core_module {

EtimsStatusChip::EtimsStatusChip(std::optional<int64_t> status, bool showIcon,
                                 std::optional<QColor> backgroundColor, QWidget* parent)
    : QWidget(parent) {
    const auto s = S::current();
    const QLocale locale;
    switch (status.value_or(0)) {
        case 1:
            text_ = s.yet_to_be_pushed();
            // Only this case uses backgroundColor; for other statuses it is ignored. No icon is
            // set here either, so showIcon makes no difference.
            fill_ = backgroundColor.value_or(QColor::fromRgba(0xFFF6F6F6u));
            ink_ = QColor::fromRgba(0xFF98A2B3u);
            break;
        case 2:
            text_ = locale.toUpper(s.completed());
            fill_ = QColor::fromRgba(0xFFE5F4E8u);
            ink_ = QColor::fromRgba(0xFF008F1Au);
            icon_ = QStringLiteral("images/ic_check_circle.svg");
            break;
        case 3:
            text_ = locale.toUpper(s.failed());
            fill_ = QColor::fromRgba(0xFFFE5E37u);
            ink_ = Qt::white;
            icon_ = QStringLiteral("images/ic_x_circle.svg");
            break;
        default:
            text_ = locale.toUpper(s.pending_t());
            fill_ = QColor::fromRgba(0xFFFFF1C2u);
            ink_ = QColor::fromRgba(0xFFE5A000u);
            icon_ = QStringLiteral("images/ic_clock2.svg");
            break;
    }
    // This must come before the row is built, which adds an image only for a name that is not
    // empty.
    if (!showIcon) icon_.clear();
    setObjectName(QStringLiteral("EtimsStatusChip"));
    // A QWidget subclass does not paint a style sheet background by itself; without this attribute
    // the pill's fill would not appear.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        QStringLiteral("#EtimsStatusChip { background: %1; border-radius: 10px; }").arg(fill_.name()));
    auto* row = rowLayout(this, {8, 2, 8, 2}, 4);
    if (!icon_.isEmpty()) row->addWidget(new AssetImage(icon_, QSizeF(14, 14), ink_));
    row->addWidget(new TextView(text_, R::style().bodySmall.withSize(10).withWeight(600).withColor(ink_)));
    setFixedHeight(22);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

}  // namespace core_module
