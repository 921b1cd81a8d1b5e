#pragma once

#include "core_module/src/ui/component/bottom_sheet_box.h"
#include "pos_module/src/ui/price_change_table_row.h"

#include <functional>
#include <vector>

class QScrollArea;

namespace pos_module {

// The rows of a table of changed lines, the head row first; each line is told its place (index, last).
std::vector<PriceChangeTableRow*> changedLinesRows(PriceChangeTableRow::Options head,
                                                   std::vector<PriceChangeTableRow::Options> lines);

// A frameless scrolling column of the rows, with the room left below them.
QScrollArea* changedLinesScroll(const std::vector<QWidget*>& rows);

// The narrow sheet of cart lines whose price or points changed: the notice, the table (the head
// row first, one row per line) and two answers, "Return to Cart" false and "Check Out" true; the
// sheet's close button pops without a result. The rows' places (index, last) are set here.
class ChangedLinesSheet : public core_module::BottomSheetBox {
    Q_OBJECT
public:
    // Default: pops the sheet with the answer.
    using OnAnswer = std::function<void(bool)>;

    struct Table {
        PriceChangeTableRow::Options head;
        std::vector<PriceChangeTableRow::Options> lines;
    };

    ChangedLinesSheet(const QString& title, const QString& notice, Table table, OnAnswer onAnswer,
                      QWidget* parent = nullptr);

    // The head row first, then one row per changed line.
    const std::vector<PriceChangeTableRow*>& rows() const { return rows_; }
    QWidget* returnButton() const { return return_; }
    QWidget* checkOutButton() const { return checkOut_; }

private:
    void answer(bool checkOut);

    OnAnswer onAnswer_;
    std::vector<PriceChangeTableRow*> rows_;
    QWidget* return_ = nullptr;
    QWidget* checkOut_ = nullptr;
};

}  // namespace pos_module
