#pragma once

#include "data_module/src/entity/employee_entity.h"
#include "pos_module/src/ui/dialog/pos_dialog_frame.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class QLabel;

namespace core_module {
class PaginationWrapper;
class PavuSearchBar;
class TableView;
}  // namespace core_module

namespace pos_module {

class SalesPersonBloc;
struct SalesPersonState;

// Chooses the cart's salesperson: a searchable table of the company's employees, 20 a page.
// Closes with the tapped row's employee, or without a result by its close button.
class SalesPersonDialog : public PosDialogFrame {
    Q_OBJECT
public:
    static constexpr int kWidth = 724;
    static constexpr int kHeight = 500;

    explicit SalesPersonDialog(QWidget* parent = nullptr);
    ~SalesPersonDialog() override;

    // Shows the dialog through the navigator; the chosen employee, or none.
    static QCoro::Task<std::optional<data_module::EmployeeEntity>> open();

    SalesPersonBloc& bloc() const { return *bloc_; }
    core_module::PavuSearchBar* searchBar() const { return search_; }
    QWidget* searchButton() const { return searchButton_; }
    core_module::TableView* table() const { return table_; }
    core_module::PaginationWrapper* pageBar() const { return pages_; }
    // Shown instead of an empty table when the list could not be loaded offline.
    QLabel* offlineNotice() const { return offlineNotice_; }

    void onSearch(const QString& text);
    // A page chosen in the page bar (from 1): loaded without the search text.
    void onPageChosen(int page);

private:
    void render(const SalesPersonState& state);
    void onRowSelected(int rowIdx);

    std::unique_ptr<SalesPersonBloc> bloc_;
    core_module::StreamSubscription subscription_;
    core_module::PavuSearchBar* search_ = nullptr;
    QWidget* searchButton_ = nullptr;
    core_module::TableView* table_ = nullptr;
    core_module::PaginationWrapper* pages_ = nullptr;
    QLabel* offlineNotice_ = nullptr;
};

}  // namespace pos_module
