#include "user_module/src/presentation/widget/pavu_gesture_point_bottom_sheet.h"

#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/bottom_sheet_box.h"
#include "core_module/src/ui/component/common_dialog_header.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/pattern_lock/pattern_lock.h"
#include "user_module/generated/l10n/user_texts.h"
#include "user_module/src/helper/local_auth/local_auth_helper.h"
#include "user_module/src/presentation/widget/gesture_sheet_presenter.h"

#include <QVBoxLayout>

namespace user_module {

PavuGesturePointBottomSheet::PavuGesturePointBottomSheet(Options options, QWidget* parent)
    : QWidget(parent),
      options_(std::move(options)),
      title_(user_module::UserTexts::current().gesture_point()) {
    patternLock_ = new core_module::PatternLock(
        {.dimension = 3,
         .relativePadding = 0.6,
         .notSelectedColor = QColor::fromRgba(0x73000000),
         .pointRadius = 12,
         .onInputComplete = [this](QList<int> points) { onInputComplete(points); }});
    patternLock_->setAccessibleName(title_);
    patternLock_->setMinimumSize(300, 300);
    auto* pad = new QWidget;
    auto* padColumn = new QVBoxLayout(pad);
    padColumn->setContentsMargins(16, 16, 16, 24);
    padColumn->addWidget(patternLock_, 0, Qt::AlignHCenter);
    frame_ = new core_module::BottomSheetBox(pad, title_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(frame_);
}

QCoro::Task<std::optional<QString>> PavuGesturePointBottomSheet::show(
    core_module::AppNavigator& navigator, bool isSetting, std::optional<QString> expectedPattern) {
    auto* sheet = new PavuGesturePointBottomSheet(
        {.isSetting = isSetting, .expectedPattern = std::move(expectedPattern)});
    auto pending1 = showGestureSheet(navigator, sheet);
    co_return co_await std::move(pending1);
}

void PavuGesturePointBottomSheet::onInputComplete(const QList<int>& points) {
    const auto s = user_module::UserTexts::current();
    if (points.size() < kMinimumPoints) {
        core_module::showToast(s.tip_connect_least_points());
        return;
    }
    QString pattern;
    for (int point : points) pattern += QString::number(point);

    if (options_.isSetting) {
        if (!firstPattern_) {
            firstPattern_ = pattern;
            setTitle(s.tip_double_check_gesture());
        } else if (pattern == *firstPattern_) {
            finish(pattern);
        } else {
            // the first drawing stays: the next one is compared with it again
            core_module::showToast(s.password_not_same());
        }
        return;
    }
    if (!options_.expectedPattern) {
        finish(pattern);
        return;
    }
    const QString& expected = *options_.expectedPattern;
    // an entry of the earlier form holds the pattern itself
    if (LocalAuthHelper::patternDigest(pattern) == expected || pattern == expected) {
        finish(expected);
        return;
    }
    core_module::showToast(s.verification_failed());
}

void PavuGesturePointBottomSheet::finish(const QString& text) {
    if (options_.close)
        options_.close(text);
    else
        core_module::RouteHost::pop(this, QVariant(text));
}

void PavuGesturePointBottomSheet::setTitle(QString title) {
    title_ = std::move(title);
    auto* frame = static_cast<core_module::BottomSheetBox*>(frame_);
    if (auto* header = qobject_cast<core_module::CommonDialogHeader*>(frame->titleBar()))
        header->titleView()->setText(title_);
}

}  // namespace user_module
