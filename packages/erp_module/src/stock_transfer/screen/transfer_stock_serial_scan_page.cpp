/*
 * Collects scanned serials in serials_, with held_ as the lookup set beside it, shows their number
 * in the bottom panel and pops with the list on confirm.
 */
#include "erp_module/src/stock_transfer/screen/transfer_stock_serial_scan_page.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/common/text_view.h"
#include "erp_module/generated/l10n/erp_texts.h"

#include <QHBoxLayout>
#include <QVariant>

namespace erp_module {

TransferStockSerialScanPage::TransferStockSerialScanPage(Options options, QWidget* parent)
    : GoodsScannerPage(std::move(options), parent) {
    setObjectName(QStringLiteral("TransferStockSerialScanPage"));
    // buildBottom creates count_, which read writes to, so it runs before the scanner is set up.
    buildScanner(buildBottom());
}

void TransferStockSerialScanPage::read(const QString& text) {
    const QString serial = text.trimmed();
    // The camera can report one code many times. After A, then A with a trailing space, then B,
    // the list is A, B and the count reads 2. Case matters: a and A are two serials.
    if (serial.isEmpty() || held_.contains(serial)) return;
    held_.insert(serial);
    serials_ << serial;
    count_->setText(countText());
}

QString TransferStockSerialScanPage::countText() const {
    return erp_module::ErpTexts().qty() + QStringLiteral(" ") + QString::number(serials_.size());
}

QWidget* TransferStockSerialScanPage::buildBottom() {
    const erp_module::ErpTexts s;
    const auto& style = core_module::R::style();
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("transferSerialScanPanel"));
    panel->setStyleSheet(QStringLiteral("#transferSerialScanPanel { background: white; }"));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(16, 12, 16, 12);
    count_ = new core_module::TextView(countText(),
                                       style.bodyMedium.bold().withColor(core_module::R::color().theme));
    row->addWidget(count_, 1);
    auto* label = new core_module::TextView(s.confirm_t(), style.bodyMedium.bold().withColor(Qt::white));
    label->setAlignment(Qt::AlignCenter);
    confirm_ = new core_module::TWElevatedButton(
        label, {.onTap = [this] { confirm(); }, .height = 46, .width = 120});
    confirm_->setAccessibleName(s.confirm_t());
    row->addWidget(confirm_);
    return panel;
}

void TransferStockSerialScanPage::confirm() {
    // An empty list is popped as a list too, so the caller can tell it from going back.
    core_module::RouteHost::pop(this, QVariant::fromValue(serials_));
}

}  // namespace erp_module
