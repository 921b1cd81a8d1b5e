#pragma once

#include "pos_module/src/screen/receive/model/receipt_goods_info.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace core_module {
class TextView;
}

namespace pos_module {

using ReceiptLineCallback = std::function<void(const ReceiptGoodsInfo&)>;

// A typed received quantity: at most 9 integer digits and 4 decimals; empty or unreadable is 0.
core_module::QuantityElement receivedQuantityOf(const QString& text);
// The requested quantity, with the unit factor in parentheses for a line not in its base unit: 5(12).
QString receiptRequestedText(const ReceiptGoodsInfo& line);
// The field of a received quantity, filtered by the quantity rule as it is typed.
QLineEdit* receiptQuantityField(const QString& accessibleName);

class ReceiptTableRow;

// The goods of an order as a table: the header, then a row per line with seven equal columns.
// Editable, a line without serials takes its received quantity in a field that commits when it
// loses focus; a serial line takes its numbers through "Enter".
class ReceiptTableView : public QWidget {
    Q_OBJECT
public:
    ReceiptTableView(bool isEdit, ReceiptLineCallback onChanged, ReceiptLineCallback onSerial,
                     QWidget* parent = nullptr);

    // Rows of lines already shown are updated in place, so a field being typed in stays.
    void setLines(const std::vector<ReceiptGoodsInfo>& lines);
    int rowCount() const { return int(rows_.size()); }
    ReceiptTableRow* row(int index) const { return rows_.at(size_t(index)); }

private:
    bool isEdit_;
    ReceiptLineCallback onChanged_;
    ReceiptLineCallback onSerial_;
    QVBoxLayout* rowsColumn_ = nullptr;
    std::vector<ReceiptTableRow*> rows_;
};

class ReceiptTableRow : public QWidget {
    Q_OBJECT
public:
    ReceiptTableRow(bool isEdit, bool isEven, ReceiptLineCallback onChanged, ReceiptLineCallback onSerial,
                    QWidget* parent = nullptr);
    void setLine(const ReceiptGoodsInfo& line, bool isLast);
    const ReceiptGoodsInfo& line() const { return line_; }
    // Null for a serial line or a table that is not editable.
    QLineEdit* quantityField() const { return quantity_; }
    QWidget* enterButton() const { return enter_; }
    QWidget* shippedLink() const { return shippedLink_; }
    QWidget* receivedLink() const { return receivedLink_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void commitQuantity();

    bool isEdit_;
    bool isEven_;
    bool isLast_ = false;
    ReceiptLineCallback onChanged_;
    ReceiptLineCallback onSerial_;
    ReceiptGoodsInfo line_;
    bool built_ = false;
    bool serialShape_ = false;
    std::vector<core_module::TextView*> texts_;
    QLineEdit* quantity_ = nullptr;
    QWidget* enter_ = nullptr;
    QWidget* shippedLink_ = nullptr;
    QWidget* receivedLink_ = nullptr;
};

// One line as a card of the narrow pages. Editable, a line without serials edits its received
// quantity inline (Edit, then Okay commits); a serial line offers "Enter".
class ReceiptGoodsCell : public QWidget {
    Q_OBJECT
public:
    ReceiptGoodsCell(bool isEdit, ReceiptLineCallback onChanged, ReceiptLineCallback onSerial,
                     QWidget* parent = nullptr);

    void setLine(const ReceiptGoodsInfo& line);
    const ReceiptGoodsInfo& line() const { return line_; }
    bool isEditing() const { return editing_; }
    QLineEdit* quantityField() const { return quantity_; }
    // "Edit" / "Okay"; null for a serial line or a card that is not editable.
    QWidget* editChip() const { return chip_; }
    QWidget* enterChip() const { return enter_; }
    QString receivedText() const;

private:
    void toggleEditing();
    void render();

    bool isEdit_;
    ReceiptLineCallback onChanged_;
    ReceiptLineCallback onSerial_;
    ReceiptGoodsInfo line_;
    bool editing_ = false;
    QVBoxLayout* rows_ = nullptr;
    QLineEdit* quantity_ = nullptr;
    QWidget* chip_ = nullptr;
    QWidget* enter_ = nullptr;
    core_module::TextView* received_ = nullptr;
};

}  // namespace pos_module
