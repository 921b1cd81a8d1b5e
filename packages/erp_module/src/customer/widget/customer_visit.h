#pragma once

#include "core_base/src/base/stream.h"
#include "erp_module/src/entity/visit_log_record_entity.h"
#include "erp_module/src/ui/erp_paged_list_frame.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>

namespace core_module {
class PavuInfiniteListView;
}

namespace erp_module {

class VisitBloc;
struct VisitState;

// The arrival time of a visit row: in the company's date-time format, the server's text when that
// gives nothing, "--" without one.
QString customerVisitArriveText(const VisitLogRecordEntity& record);

// One visit of the customer: who and when, the feedback, its photos (a tap opens their preview).
class CustomerVisitRecordItem : public QWidget {
    Q_OBJECT
public:
    explicit CustomerVisitRecordItem(const VisitLogRecordEntity& record, QWidget* parent = nullptr);
    const VisitLogRecordEntity& record() const { return record_; }

private:
    VisitLogRecordEntity record_;
};

// The detail's "Visit" tab: the customer's past visits with their own bloc, loaded from page 1
// each time the tab is made.
class CustomerVisit : public QWidget {
    Q_OBJECT
public:
    explicit CustomerVisit(int64_t customerId, QWidget* parent = nullptr);
    ~CustomerVisit() override;

    VisitBloc* bloc() const { return bloc_.get(); }
    core_module::PavuInfiniteListView* list() const { return list_; }
    std::vector<CustomerVisitRecordItem*> rows() const { return rows_.cards(); }

private:
    void render(const VisitState& state);
    QWidget* buildRow(int index);

    std::unique_ptr<VisitBloc> bloc_;
    core_module::StreamSubscription states_;
    core_module::PavuInfiniteListView* list_ = nullptr;
    ErpPagedCards<VisitLogRecordEntity, CustomerVisitRecordItem> rows_;
};

}  // namespace erp_module
