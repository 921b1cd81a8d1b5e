#pragma once

#include <QDateTime>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QTimer;

namespace core_module {
class LoadingIndicator;
class NumberPaginatorController;
class PaginationWrapper;
struct PavuCalendarResult;
}  // namespace core_module

namespace pos_module {

class EmptyPage;
class ShiftHandoverBloc;
struct ShiftHandoverFilter;
struct ShiftHandoverState;

// The past shifts: the number and cashier fields (a search 350 ms after the last key), the two
// date ranges (a search at once), the table with a "View" link per row and the page bar.
class ShiftHandoverHistoryTab : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSearchDelayMs = 350;
    static constexpr int kPageSize = 20;
    enum class Range { opened, handover };

    ShiftHandoverHistoryTab(std::shared_ptr<ShiftHandoverBloc> bloc,
                            std::function<void(const std::string&)> onViewRecord, QWidget* parent = nullptr);
    ~ShiftHandoverHistoryTab() override;

    void render(const ShiftHandoverState& state);

    // The calendar's answer for a range field: a pick sets the day bounds, none changes nothing.
    void chooseRange(Range range, const std::optional<core_module::PavuCalendarResult>& pick);
    void clearRange(Range range);

    QLineEdit* keywordField() const { return keyword_; }
    QLineEdit* cashierField() const { return cashier_; }
    QPushButton* rangeField(Range range) const { return range == Range::opened ? opened_ : handover_; }
    QTableWidget* table() const { return table_; }
    QTimer* searchTimer() const { return searchTimer_; }
    core_module::PaginationWrapper* pager() const { return pager_; }
    core_module::NumberPaginatorController* pageController() const { return pageController_; }
    bool showsEmptyPage() const;
    bool showsLoading() const;

private:
    void onFieldEdited();
    void searchRecords(std::optional<ShiftHandoverFilter> filter);
    void changeRange(Range range, std::optional<QDateTime> start, std::optional<QDateTime> end);
    void pickRange(Range range);
    QWidget* buildRangeField(Range range);
    void renderRange(Range range, const ShiftHandoverFilter& filter);

    std::shared_ptr<ShiftHandoverBloc> bloc_;
    std::function<void(const std::string&)> onViewRecord_;
    QLineEdit* keyword_ = nullptr;
    QLineEdit* cashier_ = nullptr;
    QPushButton* opened_ = nullptr;
    QPushButton* handover_ = nullptr;
    QPushButton* openedClear_ = nullptr;
    QPushButton* handoverClear_ = nullptr;
    QStackedWidget* area_ = nullptr;
    QTableWidget* table_ = nullptr;
    EmptyPage* empty_ = nullptr;
    core_module::LoadingIndicator* loading_ = nullptr;
    core_module::NumberPaginatorController* pageController_ = nullptr;
    core_module::PaginationWrapper* pager_ = nullptr;
    int pagerTotal_ = -1;
    bool resettingPager_ = false;
    QTimer* searchTimer_ = nullptr;
};

}  // namespace pos_module
