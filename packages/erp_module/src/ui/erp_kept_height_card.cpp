/*
 * Passes a layout's size questions on to its one part and remembers the part's heights by width.
 * heightForWidth answers from that list where it can, and forgetHeights empties it and makes the
 * parent layout ask again.
 */
#include "erp_module/src/ui/erp_kept_height_card.h"

#include <QEvent>
#include <QResizeEvent>

namespace erp_module {

namespace {

constexpr qsizetype kKeptHeightWidths = 4;  // a layout passes its hint, its minimum and its width

}  // namespace

ErpKeptHeightCard::ErpKeptHeightCard(QWidget* parent) : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ErpKeptHeightCard::setPart(QWidget* part) {
    part_ = part;
    part_->setParent(this);
    part_->setGeometry(rect());
    forgetHeights();
}

QSize ErpKeptHeightCard::sizeHint() const {
    return part_ ? part_->sizeHint() : QSize();
}

QSize ErpKeptHeightCard::minimumSizeHint() const {
    return part_ ? part_->minimumSizeHint() : QSize();
}

int ErpKeptHeightCard::heightForWidth(int width) const {
    if (!part_) return 0;
    for (const auto& [known, height] : heights_)
        if (known == width) return height;
    const int height = part_->heightForWidth(width);
    // The oldest width makes room: with 300, 320, 340 and 360 kept, asking for 380 drops 300.
    if (heights_.size() == kKeptHeightWidths) heights_.removeFirst();
    heights_.append({width, height});
    return height;
}

void ErpKeptHeightCard::forgetHeights() {
    heights_.clear();
    updateGeometry();
}

bool ErpKeptHeightCard::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::LayoutRequest:  // the part asked for another size
        case QEvent::Show:           // what changed while hidden asked nothing
        case QEvent::FontChange:
        case QEvent::StyleChange:
            // The card has no layout, so the part's request arrives here as an event and would go
            // no further; the updateGeometry in forgetHeights carries it up to the column.
            forgetHeights();
            break;
        default:
            break;
    }
    return QWidget::event(event);
}

void ErpKeptHeightCard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (part_) part_->setGeometry(rect());
}

}  // namespace erp_module
