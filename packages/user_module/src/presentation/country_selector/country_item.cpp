#include "user_module/src/presentation/country_selector/country_item.h"

#include "core_module/src/design/r.h"
#include "core_module/src/helper/image_utils.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/common/box_layouts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace user_module {

namespace {

// The host of the shared pictures is a deployment setting.
QString countryItemStaticHost() {
    QString host = qEnvironmentVariable("PAVU_STATIC_URL");
    if (host.isEmpty()) host = QStringLiteral("https://static.sorbane.com");
    return host;
}

QString countryItemText(const data_module::Opt<std::string>& text) {
    return QString::fromStdString(text.value_or(""));
}

}  // namespace

CountryItem::CountryItem(Params params, QWidget* parent) : QWidget(parent), params_(std::move(params)) {
    const QString name = countryItemText(params_.country.name);
    const QString code = countryItemText(params_.country.mobileCode);
    setMinimumHeight(core_module::kMinTouchTarget);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(code.isEmpty() ? name : name + QLatin1Char(' ') + code);

    auto* row = core_module::rowLayout(this, {12, 6, 12, 6}, 8);
    row->addWidget(
        core_module::ImageUtils::networkImage(flagUrl(params_.country), {.height = 20, .width = 20}));
    auto* nameLabel = new QLabel(name);
    nameLabel->setObjectName(QStringLiteral("countryName"));
    row->addWidget(nameLabel, 1);
    auto* codeLabel = new QLabel(code);
    codeLabel->setObjectName(QStringLiteral("countryMobileCode"));
    row->addWidget(codeLabel);
}

QString CountryItem::flagUrl(const data_module::CountryEntity& country) {
    return countryItemStaticHost() + QStringLiteral("/common/flags/1x1/") +
           countryItemText(country.countryCode).toLower() + QStringLiteral(".svg");
}

QColor CountryItem::background() const {
    return hovered_ ? core_module::R::colorThemeExtension().colors->theme8 : QColor(Qt::white);
}

void CountryItem::setHovered(bool hovered) {
    if (hovered_ == hovered) return;
    hovered_ = hovered;
    update();
}

void CountryItem::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    setHovered(true);
}

void CountryItem::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    setHovered(false);
}

void CountryItem::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) press();
}

void CountryItem::press() {
    if (params_.onTap) params_.onTap(params_.country);
}

void CountryItem::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), background());
}

}  // namespace user_module
