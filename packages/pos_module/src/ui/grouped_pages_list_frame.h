#pragma once

#include "core_base/src/bloc/data_loading_status.h"

#include <QColor>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

namespace core_module {
class ListEmptyView;
class LoadingIndicator;
class PinnedGroupList;
}  // namespace core_module

namespace pos_module {

// The list part of the narrow order and refund lists: the loading indicator and the empty view of
// page 1, the grouped list with pinned headers, the indicator of a next page at its end. Pulling the
// list down past its top (a drag or the wheel) asks for a refresh; each scroll reports itself to the
// owner.
class GroupedPagesListFrame : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLoadMoreDistance = 300;
    static constexpr int kPullDistance = 64;  // a drag that far down, or two wheel notches up, at the top

    struct Params {
        std::function<void()> onScrolled;
        std::function<void()> onPull;
        // The next-page spinner's colour and stroke; the spinner's own when unset.
        std::optional<QColor> nextPageColor;
        std::optional<qreal> nextPageStroke;
    };

    explicit GroupedPagesListFrame(Params params, QWidget* parent = nullptr);

    core_module::PinnedGroupList* list() const { return list_; }
    core_module::ListEmptyView* emptyView() const { return empty_; }
    bool isFullPageLoadingShown() const;
    bool isBottomLoadingShown() const;
    // Whether the end of the list is within kLoadMoreDistance.
    bool isNearEnd() const;

    // The indicators and the empty view of a paged state (`page`, `pageStatus`, `data`).
    template <class PagedState>
    void showStatusOf(const PagedState& state) {
        showStatus(state.page, state.pageStatus, state.data.empty());
    }
    void showStatus(int64_t page, core_module::DataLoadingStatus status, bool noRecords);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool atTop() const;
    void pulled();

    Params params_;
    QWidget* fullLoading_ = nullptr;
    QWidget* listArea_ = nullptr;
    core_module::PinnedGroupList* list_ = nullptr;
    core_module::LoadingIndicator* bottomLoading_ = nullptr;
    core_module::ListEmptyView* empty_ = nullptr;
    int dragStart_ = -1;
    int wheelPull_ = 0;
};

}  // namespace pos_module
