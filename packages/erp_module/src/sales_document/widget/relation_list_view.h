#pragma once

#include "erp_module/src/entity/invoice_relation_record_entity.h"

#include <QWidget>

#include <optional>
#include <vector>

namespace core_module {
class PageRouteInfo;
}

namespace erp_module {

// The documents related to a sales document as cards, in the order given; a tap on a card opens
// that document's detail. The caller loads and filters the records.
class RelationListView : public QWidget {
    Q_OBJECT
public:
    explicit RelationListView(List<InvoiceRelationRecordEntity> records = {}, QWidget* parent = nullptr);

    void setRecords(List<InvoiceRelationRecordEntity> records);
    const List<InvoiceRelationRecordEntity>& records() const { return records_; }
    // The tap areas of the cards, in order; empty for the empty view.
    const std::vector<QWidget*>& cards() const { return cards_; }

    // The detail the record opens; nothing for a type without one or a record without id.
    static std::optional<core_module::PageRouteInfo> routeOf(const InvoiceRelationRecordEntity& record);
    // The amount a card shows: the currency code, then the money of the total (receipts) or the
    // actual amount (every other type).
    static QString amountText(const InvoiceRelationRecordEntity& record);

private:
    void rebuild();
    QWidget* cardOf(const InvoiceRelationRecordEntity& record);

    List<InvoiceRelationRecordEntity> records_;
    QWidget* content_ = nullptr;
    std::vector<QWidget*> cards_;
};

}  // namespace erp_module
