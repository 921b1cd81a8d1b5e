#pragma once

#include "core_module/src/base/base_page_state.h"
#include "erp_module/src/pricing/sku_item.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace core_module {
class TextView;
class TWElevatedButton;
class TWOutlineButton;
}  // namespace core_module

namespace erp_module {

class TransferStockSerialNumbersField;

// The card with the input: the title, the scan button and the chips field. It commits what is
// typed and reports each new full list.
class TransferStockSerialNumbersPanel : public QWidget {
    Q_OBJECT
public:
    struct Params {
        QStringList serials;
        std::function<void(QStringList)> onChanged;
        std::function<void()> onScanTap;
    };

    explicit TransferStockSerialNumbersPanel(Params params, QWidget* parent = nullptr);

    // Commits the pending input; with requestFocus the input keeps the focus for the next serial.
    void commitInput(bool requestFocus = true);
    // The page's list after it changed (scan results).
    void rebuild(const QStringList& serials);

    TransferStockSerialNumbersField* field() const { return field_; }
    core_module::TWOutlineButton* scanButton() const { return scan_; }

private:
    void onRemove(int index);

    Params params_;
    TransferStockSerialNumbersField* field_ = nullptr;
    core_module::TWOutlineButton* scan_ = nullptr;
};

// The serial numbers of one document line: typed, pasted or scanned into chips; Confirm pops with
// the whole list, back with nothing.
class TransferStockSerialEditPage : public core_module::BasePageState {
    Q_OBJECT
public:
    TransferStockSerialEditPage(SkuItem item, QString warehouseName, QStringList serials,
                                QWidget* parent = nullptr);

    const QStringList& serials() const { return serials_; }
    TransferStockSerialNumbersPanel* panel() const { return panel_; }
    core_module::TWElevatedButton* confirmButton() const { return confirm_; }
    QString countLine() const;
    QString pendingLine() const;

    void confirm();
    QCoro::Task<> scan();

private:
    QWidget* buildProductCard(const QString& warehouseName);
    QWidget* buildBottomBar();
    void setSerials(QStringList serials);
    void renderBottomBar();

    SkuItem item_;
    QStringList serials_;
    TransferStockSerialNumbersPanel* panel_ = nullptr;
    core_module::TextView* count_ = nullptr;
    core_module::TextView* pending_ = nullptr;
    core_module::TWElevatedButton* confirm_ = nullptr;
};

}  // namespace erp_module
