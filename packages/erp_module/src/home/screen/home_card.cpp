/*
 * Builds the white card of a home statistic and the button that picks its period. A tap opens a
 * layer over the window with the list of choices; picking one closes the layer and hands the
 * position to the callback. The button keeps the index it was built with, so a new period shows
 * only once a new button is made for it. The positions here must stay in step with those of
 * homeDateRangeOf.
 */
#include "erp_module/src/home/screen/home_card.h"

#include "core_module/src/design/box_style.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/home/bloc/home_state.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace erp_module {

QString homeDateChoiceText(int index) {
    const erp_module::ErpTexts s;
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
            // The translated text carries "%s" where the number of days goes; without that mark
            // the four "last days" choices would read alike.
            return s.last_num_days().replace(QStringLiteral("%s"), QStringLiteral("7"));
        case 6:
            return s.last_num_days().replace(QStringLiteral("%s"), QStringLiteral("30"));
        case 7:
            return s.last_num_days().replace(QStringLiteral("%s"), QStringLiteral("90"));
        case 8:
            return s.last_num_days().replace(QStringLiteral("%s"), QStringLiteral("365"));
        default:
            // An index outside 0 to 8 gives an empty text, not an error.
            return {};
    }
}

HomeDateButton::HomeDateButton(const QString& cardTitle, int index, std::function<void(int)> onChanged,
                               QWidget* parent)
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
                                             core_module::R::style().bodySmall.withColor(colors.text2)),
                   0, Qt::AlignVCenter);
    row->addWidget(new core_module::AssetImage(QStringLiteral("images/arrow_down.svg"), QSizeF(18, 18)), 0,
                   Qt::AlignVCenter);
    tap_->setChild(content);
    tap_->setMinimumHeight(core_module::kMinTouchTarget);
    tap_->setAccessibleName(cardTitle + QStringLiteral(", ") + homeDateChoiceText(index));
    tap_->setOnTap([this] { openMenu(); });
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The layout makes this button the detector's parent, so the detector and the pointer its tap
    // handler holds go with the button.
    layout->addWidget(tap_);
}

// The open layer is a child of the window, not of this button; left behind, its handlers would
// call a button that is gone.
HomeDateButton::~HomeDateButton() {
    closeMenu();
}

void HomeDateButton::openMenu() {
    // A second call replaces the open list, so one button has at most one layer.
    closeMenu();
    // a layer over the whole window: a tap beside the list closes it
    QWidget* host = window();
    auto* layer = new zu_devora_zar::SingleGestureDetector(host);
    layer->setObjectName(QStringLiteral("homeDateMenu"));
    layer->setThrottle(false);
    layer->setOnTap([this] { closeMenu(); });
    layer->setGeometry(host->rect());
    auto* list = new QWidget(layer);
    core_module::styleWhiteCard(*list, QStringLiteral("homeDateList"), 8);
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(0);
    for (int choice = 0; choice < kHomeDateChoiceCount; ++choice) {
        auto* entry = new zu_devora_zar::SingleGestureDetector;
        entry->setObjectName(QStringLiteral("homeDateChoice%1").arg(choice));
        auto* text =
            new core_module::TextView(homeDateChoiceText(choice), core_module::R::style().bodyMedium);
        text->setContentsMargins(16, 0, 16, 0);
        text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        entry->setChild(text);
        entry->setMinimumHeight(core_module::kMinTouchTarget);
        entry->setAccessibleName(homeDateChoiceText(choice));
        entry->setOnTap([this, choice] {
            // The layer is only hidden and marked for deletion, so the entry whose tap is running
            // here lives on until the event loop takes over.
            closeMenu();
            if (onChanged_) onChanged_(choice);
        });
        column->addWidget(entry);
    }
    // The list needs its final size now, since its width decides where it starts.
    list->adjustSize();
    const QPoint below = mapTo(host, QPoint(width(), height()));
    // Lines the list's right end up with the button's, but never starts it left of the window:
    // with the button ending at 360 a list 140 wide starts at 220, with an end at 100 it starts at
    // 0 instead of -40.
    list->move(std::max(0, below.x() - list->width()), below.y());
    menu_ = layer;
    layer->show();
    layer->raise();
}

// Does nothing when no list is open, so it can be called repeatedly. The pointer is cleared at
// once, before the deferred deletion, and menu() answers null from then on.
void HomeDateButton::closeMenu() {
    if (!menu_) return;
    menu_->hide();
    menu_->deleteLater();
    menu_ = nullptr;
}

std::vector<zu_devora_zar::SingleGestureDetector*> HomeDateButton::menuChoices() const {
    std::vector<zu_devora_zar::SingleGestureDetector*> choices;
    if (!menu_) return choices;
    for (int choice = 0; choice < kHomeDateChoiceCount; ++choice)
        if (auto* entry = menu_->findChild<zu_devora_zar::SingleGestureDetector*>(
                QStringLiteral("homeDateChoice%1").arg(choice)))
            choices.push_back(entry);
    return choices;
}

// Both the date button and the body may be null and are then left out. Those given end up owned by
// the card through the layouts.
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
