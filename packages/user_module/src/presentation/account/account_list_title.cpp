/*
 * Lays out one settings row from left to right and hangs it under a tap detector. The parameters
 * are kept with the row: most are read once while it is built, and the red dot's flag can be
 * changed later.
 */
#include "user_module/src/presentation/account/account_list_title.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/text_view.h"
#include "user_module/src/presentation/widget/settings_row_box.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace user_module {

namespace {

class AccountRedDot : public QWidget {
public:
    AccountRedDot() { setFixedSize(6, 6); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(AccountListTitle::kRedDotColor));
        painter.drawEllipse(rect());
    }
};

}  // namespace

AccountListTitle::AccountListTitle(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    // Reads params_ from here on, since the constructor argument was moved from in the initializer
    // list.
    detector_ = settingsRowTap(this, params_.margin, params_.title, params_.onTap);
    detector_->setThrottle(false);  // every tap counts

    const auto [box, row] = settingsRowBox(QStringLiteral("accountRow"), params_.topLeft, params_.topRight,
                                           params_.bottomLeft, params_.bottomRight);
    if (params_.icon) {
        row->addWidget(new core_module::AssetImage(*params_.icon, QSizeF(34, 34)));
        row->addSpacing(8);
    }
    row->addWidget(new core_module::TextView(params_.title, core_module::R::style().bodyMedium));
    redDot_ = new AccountRedDot;
    // The 4 px gap belongs to this wrapper, so hiding the wrapper removes gap and dot together.
    auto* dotBox = new QWidget;
    auto* dotRow = new QHBoxLayout(dotBox);
    dotRow->setContentsMargins(4, 0, 0, 0);
    dotRow->addWidget(redDot_);
    row->addWidget(dotBox);
    dotBox->setVisible(params_.showRedDot);
    row->addStretch(1);
    row->addWidget(new core_module::AssetImage(QStringLiteral("images/arrow_right.svg"), QSizeF(16, 16)));
    detector_->setChild(box);
}

void AccountListTitle::setShowRedDot(bool show) {
    params_.showRedDot = show;
    // The parent is the wrapper that also holds the gap.
    redDot_->parentWidget()->setVisible(show);
}

bool AccountListTitle::showsRedDot() const {
    // Answers from the flag, because isVisible() is also false while an ancestor is hidden.
    return params_.showRedDot;
}

}  // namespace user_module
