#pragma once

// The parts of the other stock detail: the header, the items card with one card per line and the
// totals, and the notes card.

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

namespace erp_module {

struct OtherStockDetailHeaderViewModel;
struct OtherStockDetailItemViewModel;
struct OtherStockDetailNotesViewModel;
struct OtherStockDetailViewModel;

// The number, the party with the date, and the approval in its colour.
class OtherStockDetailHeader : public QWidget {
    Q_OBJECT
public:
    explicit OtherStockDetailHeader(const OtherStockDetailHeaderViewModel& header, QWidget* parent = nullptr);
};

// A right-aligned label and its value in a column of 130; a tappable row ends with a chevron.
class OtherStockDetailSummaryRow : public QWidget {
    Q_OBJECT
public:
    struct Params {
        QString label;
        QString value;
        bool bold = false;
        std::function<void()> onTap;  // none: not tappable
    };
    explicit OtherStockDetailSummaryRow(Params params, QWidget* parent = nullptr);
    // Null unless tappable.
    QWidget* tapArea() const { return tapArea_; }

private:
    QWidget* tapArea_ = nullptr;
};

// One line: picture, name, specification, the amounts and, for a batch- or serial-managed line,
// the trace row that opens its batch and serials.
class OtherStockDetailItemCard : public QWidget {
    Q_OBJECT
public:
    OtherStockDetailItemCard(const OtherStockDetailItemViewModel& item, std::function<void()> onTrace,
                             QWidget* parent = nullptr);
    // Null without a batch or serials.
    QWidget* traceRow() const { return trace_; }

private:
    QWidget* trace_ = nullptr;
};

// "Items": the line cards, then the totals.
class OtherStockDetailSummaryCard : public QWidget {
    Q_OBJECT
public:
    struct Params {
        std::function<void(int index)> onTrace;  // the line of that index
        std::function<void()> onExpenses;
    };
    OtherStockDetailSummaryCard(const OtherStockDetailViewModel& data, Params params,
                                QWidget* parent = nullptr);
    const std::vector<OtherStockDetailItemCard*>& itemCards() const { return cards_; }
    // Total Product, Total Quantity, Total Expenses, Total Cost.
    const std::vector<OtherStockDetailSummaryRow*>& summaryRows() const { return rows_; }

private:
    std::vector<OtherStockDetailItemCard*> cards_;
    std::vector<OtherStockDetailSummaryRow*> rows_;
};

// The note and the attachments; build it only when `shows` says so.
class OtherStockDetailNotesCard : public QWidget {
    Q_OBJECT
public:
    explicit OtherStockDetailNotesCard(const OtherStockDetailNotesViewModel& notes,
                                       QWidget* parent = nullptr);
    static bool shows(const OtherStockDetailNotesViewModel& notes);
};

}  // namespace erp_module
