/*
 * Shows a store name on a row that repaints its background as the pointer enters and leaves:
 * event() keeps the hover flag and paintEvent reads it.
 */
#include "user_module/src/presentation/widget/choice/store_cell.h"

#include "core_module/src/design/app_colors.h"
#include "core_module/src/design/app_theme.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace user_module {

StoreCell::StoreCell(const data_module::StoreEntity& store, QWidget* parent)
    : QWidget(parent),
      name_(new QLabel(QString::fromStdString(store.storeName.value_or(std::string())), this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 4, 12, 4);
    name_->setWordWrap(true);
    name_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    name_->setMaximumHeight(QFontMetrics(name_->font()).lineSpacing() * 2);
    // Mouse events pass through the label to the row beneath, so the text takes no clicks for
    // itself.
    name_->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(name_);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setAccessibleName(name_->text());
}

bool StoreCell::event(QEvent* event) {
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
        hovered_ = event->type() == QEvent::Enter;
        update();
    }
    // Enter and Leave go on to the base class too, so QWidget's own handling still runs.
    return QWidget::event(event);
}

void StoreCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), hovered_ ? core_module::colorsOf(*this)->theme5 : QColor(Qt::white));
}

}  // namespace user_module
