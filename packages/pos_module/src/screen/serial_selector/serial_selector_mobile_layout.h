#pragma once

#include "core_base/src/base/stream.h"
#include "pos_module/src/screen/serial_selector/serial_selector_state.h"

#include <QWidget>

#include <functional>
#include <vector>

namespace core_module {
class DebounceTable;
class PavuSearchBar;
class PavuInfiniteListView;
}  // namespace core_module

namespace pos_module {

class SerialSelectorBloc;

// The serial-number selector as a full page for narrow windows: a search bar, the paged list of
// serials with pull-to-refresh, and Confirm. No product name, pre-sale SKUs, chosen list or "All".
// The bloc holds one page at a time; the list keeps the pages it asked for in view, and a refresh
// or a search starts it again.
class SerialSelectorMobileLayout : public QWidget {
    Q_OBJECT
public:
    struct Params {
        core_module::DebounceTable* searchDebounce = nullptr;  // default: the shared table
    };

    SerialSelectorMobileLayout(SerialSelectorBloc& bloc, Params params, QWidget* parent = nullptr);
    ~SerialSelectorMobileLayout() override;

    void render(const SerialSelectorState& state);

    core_module::PavuInfiniteListView* list() const { return list_; }
    core_module::PavuSearchBar* searchBar() const { return searchBar_; }

    const std::vector<SerialItem>& shownItems() const { return items_; }

private:
    enum class Pending { none, refresh, loadMore };

    QWidget* buildRow(int index);
    void ask(Pending kind);
    void refreshChecks();

    SerialSelectorBloc& bloc_;
    core_module::StreamSubscription states_;
    core_module::PavuSearchBar* searchBar_ = nullptr;
    core_module::PavuInfiniteListView* list_ = nullptr;
    std::vector<SerialItem> items_;
    Pending pending_ = Pending::refresh;  // the bloc loads the first page by itself
};

}  // namespace pos_module
