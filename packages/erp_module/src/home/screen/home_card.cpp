#include "erp_module/src/home/screen/home_card.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "erp_module/src/home/bloc/home_state.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QVBoxLayout>

namespace erp_module {

QString homeDateChoiceText(int index) {
    const core_module::S s;
    switch (index) {
        case 0:
            return s.today();
        case 1:
            return s.this_week();
        case 2:
            return s.this_month();
        case 3:
            return s.this_quarter();
        case 4:
            return s.this_year();
        case 5:
            return s.last_num_days().replace(QStringLiteral("%s"), QStringLiteral("7"));
        case 6:
            return s.last_num_days().replace(QStringLiteral("%s"), QStringLiteral("30"));
        case 7:
            return s.last_num_days().replace(QStringLiteral("%s"), QStringLiteral("90"));
        case 8:
            return s.last_num_days().replace(QStringLiteral("%s"), QStringLiteral("365"));
        default:
            return {};
    }
}

HomeDateButton::HomeDateButton(int index, std::function<void(int)> onChanged, QWidget* parent)
    : QWidget(parent),
      index_(index),
      onChanged_(std::move(onChanged)),
      tap_(new zu_devora_zar::SingleGestureDetector) {
    const auto& colors = core_module::R::color();
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    row->addWidget(new core_module::TextView(homeDateChoiceText(index),
                                             core_module::R::style().bodySmall.withColor(colors.text2)));
    row->addWidget(new core_module::AssetImage(QStringLiteral("images/arrow_down.svg"), QSizeF(18, 18)));
    tap_->setChild(content);
    tap_->setAccessibleName(homeDateChoiceText(index));
    tap_->setOnTap([this] { openMenu(); });
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tap_);
}

void HomeDateButton::openMenu() {
    if (menu_) menu_->deleteLater();
    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("homeDateMenu"));
    for (int choice = 0; choice < kHomeDateChoiceCount; ++choice) {
        auto* action = menu_->addAction(homeDateChoiceText(choice));
        connect(action, &QAction::triggered, this, [this, choice] {
            if (onChanged_) onChanged_(choice);
        });
    }
    const QPoint below = mapToGlobal(QPoint(width(), height()));
    menu_->popup(QPoint(below.x() - menu_->sizeHint().width(), below.y()));
}

HomeCard::HomeCard(const QString& title, HomeDateButton* dateButton, QWidget* child, QWidget* parent)
    : QWidget(parent) {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* head = new QHBoxLayout;
    head->setContentsMargins(0, 0, 0, 0);
    head->addWidget(new core_module::TextView(title, core_module::R::style().bodyMedium.bold()), 1);
    if (dateButton) head->addWidget(dateButton, 0, Qt::AlignRight | Qt::AlignVCenter);
    column->addLayout(head);
    if (child) column->addWidget(child);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new core_module::PavuCard(content, {.padding = QMargins(12, 12, 12, 12)}));
}

}  // namespace erp_module
