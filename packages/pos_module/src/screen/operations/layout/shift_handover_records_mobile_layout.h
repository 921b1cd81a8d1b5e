#pragma once

#include "core_module/src/base/base_page_state.h"

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class QLineEdit;
class QPushButton;

namespace core_module {
class PavuInfiniteListView;
struct PagingSnapshot;
}  // namespace core_module

namespace pos_module {

class ShiftHandoverBloc;
struct ShiftHandoverFilter;
struct ShiftHandoverState;

// "Records" on a narrow screen: the keyword search (a search on every change), the filter sheet and
// the endless list of the bloc's records as one page; a card pushes the shift's details.
class ShiftHandoverRecordsMobileLayout : public QWidget, public core_module::AutoDisposeMixin {
    Q_OBJECT
public:
    explicit ShiftHandoverRecordsMobileLayout(std::shared_ptr<ShiftHandoverBloc> bloc,
                                              QWidget* parent = nullptr);
    ~ShiftHandoverRecordsMobileLayout() override;

    QLineEdit* searchField() const { return search_; }
    QPushButton* filterButton() const { return filter_; }
    core_module::PavuInfiniteListView* list() const { return list_; }
    // The sheet's answer: a filter change, then a search with it.
    void applyFilter(const ShiftHandoverFilter& filter);
    void loadMore();
    void openDetails(const std::string& handoverId);

    // The list's paging state made from the bloc's state.
    static core_module::PagingSnapshot pagingOf(const ShiftHandoverState& state);

private:
    void onKeywordChanged(const QString& text);
    void render(const ShiftHandoverState& state);
    QWidget* buildCard(int index);

    std::shared_ptr<ShiftHandoverBloc> bloc_;
    QLineEdit* search_ = nullptr;
    QPushButton* filter_ = nullptr;
    core_module::PavuInfiniteListView* list_ = nullptr;
    std::vector<std::string> shownIds_;
};

}  // namespace pos_module
