#pragma once

#include <QStringList>
#include <QWidget>

namespace erp_module {

struct SaleItemViewModel;

// The tags of a record's status and progress, done ones before pending ones.
struct SaleItemStatusTags {
    QStringList done;
    QStringList pending;

    bool operator==(const SaleItemStatusTags&) const = default;
};

// The line of status tags of one sales or delivery record: green done tags, then yellow pending
// ones, wrapping onto further lines, a thin separator between neighbours.
class SaleItemStatusText : public QWidget {
    Q_OBJECT
public:
    SaleItemStatusText(const SaleItemViewModel& model, bool showAll, QWidget* parent = nullptr);

    // The progress tags show only for an approved record, or with showAll; complete progress only
    // with showAll.
    static SaleItemStatusTags tagsOf(const SaleItemViewModel& model, bool showAll);

    // The tags as shown, in order.
    QStringList tagTexts() const { return texts_; }

private:
    QStringList texts_;
};

}  // namespace erp_module
