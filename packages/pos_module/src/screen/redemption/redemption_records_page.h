#pragma once

#include "core_base/src/base/stream.h"
#include "core_module/src/base/base_page_state.h"
#include "pos_module/src/screen/redemption/redemption_records_bloc.h"
#include "pos_module/src/ui/window_layouts_page.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;

namespace core_module {
class LoadingIndicator;
class NumberPaginatorController;
class PaginationWrapper;
class PavuInfiniteListView;
class TableViewPro;
}  // namespace core_module

namespace pos_module {

// The records' filters: product, customer name, redeem day and reload.
class RedemptionRecordsFilterBar : public QWidget {
    Q_OBJECT
public:
    explicit RedemptionRecordsFilterBar(RedemptionRecordsBloc& bloc, QWidget* parent = nullptr);

    QLineEdit* productField() const { return product_; }
    QLineEdit* customerField() const { return customer_; }
    QWidget* dateBox() const { return date_; }
    QLabel* dateText() const { return dateText_; }
    QWidget* clearDateButton() const { return clearDate_; }
    QWidget* reloadButton() const { return reload_; }

    void render(const RedemptionRecordsState& state);
    // A day chosen in the calendar (none: cleared).
    void chooseDay(std::optional<QDateTime> day);

private:
    QCoro::Task<> pickDay();

    RedemptionRecordsBloc& bloc_;
    QLineEdit* product_ = nullptr;
    QLineEdit* customer_ = nullptr;
    QWidget* date_ = nullptr;
    QLabel* dateText_ = nullptr;
    QWidget* clearDate_ = nullptr;
    QWidget* reload_ = nullptr;
};

// The records table (or its loading, failure or empty view) with its pager.
class RedemptionRecordsDeskLayout : public QWidget {
    Q_OBJECT
public:
    // `openDetails` shows one record's details (the details dialog by default).
    RedemptionRecordsDeskLayout(RedemptionRecordsBloc& bloc, std::function<void(int64_t)> openDetails = {},
                                QWidget* parent = nullptr);
    ~RedemptionRecordsDeskLayout() override;

    RedemptionRecordsFilterBar* filterBar() const { return filter_; }
    core_module::TableViewPro* table() const { return table_; }
    QLabel* messageLabel() const { return message_; }
    core_module::LoadingIndicator* loadingView() const { return loading_; }
    core_module::PaginationWrapper* pager() const { return pager_; }
    core_module::NumberPaginatorController* controller() const { return controller_; }

    void render(const RedemptionRecordsState& state);
    void openRow(int rowIdx);

private:
    RedemptionRecordsBloc& bloc_;
    std::function<void(int64_t)> openDetails_;
    RedemptionRecordsFilterBar* filter_ = nullptr;
    core_module::TableViewPro* table_ = nullptr;
    QLabel* message_ = nullptr;
    core_module::LoadingIndicator* loading_ = nullptr;
    QWidget* loadingBox_ = nullptr;
    core_module::PaginationWrapper* pager_ = nullptr;
    core_module::NumberPaginatorController* controller_ = nullptr;
    core_module::StreamSubscription states_;
};

// The records in a narrow window: a search field (the server's keyword) over an endless list of
// record cards; a card opens the record's details.
class RedemptionRecordsMobileLayout : public QWidget {
    Q_OBJECT
public:
    RedemptionRecordsMobileLayout(RedemptionRecordsBloc& bloc, std::function<void(int64_t)> openDetails,
                                  QWidget* parent = nullptr);
    ~RedemptionRecordsMobileLayout() override;

    QLineEdit* searchField() const { return search_; }
    core_module::PavuInfiniteListView* list() const { return list_; }
    // The cards built so far, in list order.
    std::vector<QWidget*> cards() const;

    void render(const RedemptionRecordsState& state);

private:
    QWidget* buildCard(int index);

    RedemptionRecordsBloc& bloc_;
    std::function<void(int64_t)> openDetails_;
    QLineEdit* search_ = nullptr;
    core_module::PavuInfiniteListView* list_ = nullptr;
    std::vector<data_module::OrderEntity> items_;
    std::vector<QPointer<QWidget>> cards_;
    core_module::StreamSubscription states_;
};

// The "Redeem Records" tab of the store operations.
class RedemptionRecordsPage : public WindowLayoutsPage<RedemptionRecordsBloc, RedemptionRecordsMobileLayout,
                                                       RedemptionRecordsDeskLayout> {
    Q_OBJECT
public:
    explicit RedemptionRecordsPage(std::function<void(int64_t)> openDetails = {}, QWidget* parent = nullptr);
    ~RedemptionRecordsPage() override;
};

// The rows the table shows for records: one map per record, "--" for empty texts.
QList<QVariantMap> redemptionRecordRows(const std::vector<data_module::OrderEntity>& records);

}  // namespace pos_module
