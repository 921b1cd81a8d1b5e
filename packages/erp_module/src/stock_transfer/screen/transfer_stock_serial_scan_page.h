#pragma once

#include "erp_module/src/goods_picking/frame/goods_scan_page.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace core_module {
class TextView;
class TWElevatedButton;
}  // namespace core_module

namespace erp_module {

// The camera page that collects serial numbers: each accepted read adds its trimmed text once.
// Confirm returns them in the order first read (possibly none); back returns nothing.
class TransferStockSerialScanPage : public GoodsScannerPage {
    Q_OBJECT
public:
    explicit TransferStockSerialScanPage(Options options = {}, QWidget* parent = nullptr);

    const QStringList& serialNumbers() const { return serials_; }
    core_module::TWElevatedButton* confirmButton() const { return confirm_; }
    QString countText() const;

    void confirm();

private:
    void read(const QString& text) override;
    QWidget* buildBottom();

    QStringList serials_;  // in the order first read
    QSet<QString> held_;
    core_module::TextView* count_ = nullptr;
    core_module::TWElevatedButton* confirm_ = nullptr;
};

}  // namespace erp_module
