#include "erp_module/src/dashboard/screen/erp_bottom_navigation_bar.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/text_view.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace erp_module {

namespace {

constexpr int kErpBottomBarIconSize = 24;
constexpr qreal kErpBottomBarLabelSize = 10;
const QColor kErpBottomBarUnselected = QColor::fromRgba(0xFF101828u);

core_module::TextStyle erpBottomBarLabelStyle(bool selected) {
    const core_module::TextStyle plain = core_module::TextStyle{}.withSize(kErpBottomBarLabelSize);
    return selected ? plain.withColor(core_module::R::color().theme).bold()
                    : plain.withColor(kErpBottomBarUnselected);
}

}  // namespace

ErpBottomNavigationItem::ErpBottomNavigationItem(const QString& title, const QString& icon,
                                                 const QString& activeIcon, std::function<void()> onTap,
                                                 QWidget* parent)
    : QWidget(parent),
      onTap_(std::move(onTap)),
      icon_(new core_module::AssetImage(icon, QSizeF(kErpBottomBarIconSize, kErpBottomBarIconSize))),
      activeIcon_(new core_module::AssetImage(
          activeIcon, QSizeF(kErpBottomBarIconSize, kErpBottomBarIconSize), core_module::R::color().theme)),
      label_(new core_module::TextView(title, erpBottomBarLabelStyle(false))) {
    setAccessibleName(title);
    setCursor(Qt::PointingHandCursor);
    label_->setAlignment(Qt::AlignHCenter);
    label_->setMaxLines(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 6, 2, 6);
    column->setSpacing(2);
    column->addWidget(icon_, 0, Qt::AlignHCenter);
    column->addWidget(activeIcon_, 0, Qt::AlignHCenter);
    column->addWidget(label_);
    activeIcon_->hide();
}

void ErpBottomNavigationItem::setChecked(bool checked) {
    if (checked_ == checked) return;
    checked_ = checked;
    icon_->setVisible(!checked);
    activeIcon_->setVisible(checked);
    label_->setStyle(erpBottomBarLabelStyle(checked));
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void ErpBottomNavigationItem::press() {
    if (onTap_) onTap_();
}

void ErpBottomNavigationItem::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) press();
    QWidget::mouseReleaseEvent(event);
}

ErpBottomNavigationBar::ErpBottomNavigationBar(const std::vector<Item>& items, std::function<void(int)> onTap,
                                               QWidget* parent)
    : QWidget(parent) {
    setAccessibleName(QStringLiteral("ERP tabs"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (int index = 0; index < static_cast<int>(items.size()); ++index) {
        const auto& item = items[index];
        auto* view = new ErpBottomNavigationItem(item.title, item.icon, item.activeIcon,
                                                 [onTap, index] { onTap(index); });
        row->addWidget(view, 1);
        items_.push_back(view);
    }
}

void ErpBottomNavigationBar::setCurrentIndex(int index) {
    current_ = index;
    for (int i = 0; i < static_cast<int>(items_.size()); ++i) items_[i]->setChecked(i == index);
}

void ErpBottomNavigationBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QColor::fromRgba(0xFFEAECF0u));
    painter.drawLine(rect().topLeft(), rect().topRight());
}

}  // namespace erp_module
