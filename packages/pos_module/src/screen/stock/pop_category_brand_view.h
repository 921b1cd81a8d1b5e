/*
 * Declares the picker's state, its events, the bloc that handles them and the panel that draws the
 * result. The view owns the bloc and talks to it through events; the bloc answers with states on
 * its stream and reports category and brand choices through the onChanged callback. The mode is
 * fixed at construction and decides which list of the state is filled.
 */
#pragma once

#include "core_base/src/base/behavior_subject.h"
#include "core_base/src/base/stream.h"
#include "core_base/src/bloc/base_bloc.h"
#include "data_module/src/entity/category_brand_entity.h"
#include "data_module/src/entity/document_type_entity.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace zq_http_kit {
class ApiService;
}

namespace pos_module {

using CategoryBrandList = std::vector<data_module::CategoryBrandEntity>;
using PopCategoryBrandSearchSubject = core_module::BehaviorSubject<std::optional<std::string>>;

// Lists stay unset until their first answer, which keeps "not loaded" apart from "loaded and
// empty". Categories and brands share categoryList.
struct PopCategoryBrandState {
    std::optional<CategoryBrandList> categoryList;
    std::optional<std::vector<data_module::DocumentTypeEntity>> documentTypeList;
    // The type code of the last document type tapped.
    std::optional<std::string> selectDocumentType;
    // The panel shows the second of each pair.
    std::optional<std::vector<std::pair<std::string, std::string>>> operationType;
    // Entries over all pages, not just the rows held; the choice lists leave it unset.
    std::optional<int64_t> totalSize;
    bool operator==(const PopCategoryBrandState&) const = default;
};

// A set query replaces the last one and goes back to page 1; an unset one reloads the current
// page.
struct PopCategoryBrandCategoryEvent {
    std::optional<std::string> query;
};
struct PopCategoryBrandCategoryNextEvent {};
struct PopCategoryBrandCategoryPrevEvent {};
// The index is a position in the page shown at the time of handling, not an id.
struct PopCategoryClickEvent {
    int index = 0;
};
struct PopDocumentTypeClickEvent {
    int index = 0;
};
struct PopOperationTypeClickEvent {
    int index = 0;
};
using PopCategoryBrandEvent = std::variant<PopCategoryBrandCategoryEvent, PopCategoryBrandCategoryNextEvent,
                                           PopCategoryBrandCategoryPrevEvent, PopCategoryClickEvent,
                                           PopDocumentTypeClickEvent, PopOperationTypeClickEvent>;

// The paged picker of categories (mode 0) or brands (mode 1), and the lists of document types
// (mode 2) and operation types (mode 3). A query starts again at page 1, and paging keeps the
// last query, so the rows shown always match the text searched for.
class PopCategoryBrandBloc : public core_module::BaseBloc<PopCategoryBrandEvent, PopCategoryBrandState> {
public:
    enum Mode { category = 0, brand = 1, documentType = 2, operationType = 3 };
    // Used to work out the page count. The record requests are passed a page and a query but not
    // this size, so the count holds only while they return pages of ten.
    static constexpr int64_t kPageSize = 10;

    PopCategoryBrandBloc(int type, std::function<void(const CategoryBrandList&)> onChanged,
                         std::optional<CategoryBrandList> initialSelection,
                         std::shared_ptr<PopCategoryBrandSearchSubject> searchSubject);
    ~PopCategoryBrandBloc() override;

    int64_t currentPage() const { return currentPage_; }
    // True until the first page has been answered, so the next chevron starts out in its active
    // colour.
    bool hasNext() const { return hasNext_; }
    int type() const { return type_; }
    const CategoryBrandList& selectedList() const { return selectedList_; }

private:
    QCoro::Task<> onLoad(const PopCategoryBrandCategoryEvent& event);
    QCoro::Task<> onNext(const PopCategoryBrandCategoryNextEvent& event);
    QCoro::Task<> onPrev(const PopCategoryBrandCategoryPrevEvent& event);
    void onCategoryClick(const PopCategoryClickEvent& event);
    void onTypeClick(const PopDocumentTypeClickEvent& event);
    void onOperationTypeClick(const PopOperationTypeClickEvent& event);

    // Loads the current page; false when the request failed (the toast is shown).
    QCoro::Task<bool> loadPage();
    // Loads a list of choices (document or operation types) into the state's `field`.
    template <class Asking, class Field>
    QCoro::Task<bool> loadChoices(Asking asking, Field PopCategoryBrandState::*field);
    QCoro::Task<bool> loadCategoryBrandPage(std::shared_ptr<zq_http_kit::ApiService> api);
    // Changes only the marks of the rows; neither the bloc's choices nor the order of the rows is
    // touched.
    void restoreMarks(CategoryBrandList& rows) const;

    int type_;
    // Counted from 1. Moved ahead of a load and put back if that load fails.
    int64_t currentPage_ = 1;
    bool hasNext_ = true;
    std::optional<std::string> query_;
    std::function<void(const CategoryBrandList&)> onChanged_;
    // When set, restoreMarks reads its marks from here instead of selectedList_.
    std::optional<CategoryBrandList> initialSelection_;
    std::shared_ptr<PopCategoryBrandSearchSubject> searchSubject_;
    // Entries chosen by tapping, in the order of the taps; it outlives page changes and new
    // queries.
    CategoryBrandList selectedList_;
    // Shared, so a running request can keep the service alive after the bloc has gone; null if
    // none is registered.
    std::shared_ptr<zq_http_kit::ApiService> api_;
    core_module::StreamSubscription queries_;
};

// The picker's panel, 346 wide: a header, ten rows, and the total with previous and next.
class PopCategoryBrandView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 346;

    PopCategoryBrandView(std::function<void(const CategoryBrandList&)> onChanged,
                         std::optional<CategoryBrandList> initialSelection, int type,
                         std::shared_ptr<PopCategoryBrandSearchSubject> searchSubject,
                         QWidget* parent = nullptr);
    ~PopCategoryBrandView() override;

    PopCategoryBrandBloc& bloc() const { return *bloc_; }
    // Only adds the event; the bloc decides whether there is a page to go to.
    void nextPage();
    void prevPage();
    // The row widgets shown, in order.
    const std::vector<QWidget*>& rows() const { return rows_; }
    QWidget* prevButton() const { return prev_; }
    QWidget* nextButton() const { return next_; }
    QWidget* footer() const { return footer_; }

private:
    void render(const PopCategoryBrandState& state);

    std::unique_ptr<PopCategoryBrandBloc> bloc_;
    QVBoxLayout* list_ = nullptr;
    // Not owners: the widgets belong to the scrolled box, and render deletes them and refills this
    // list, so pointers taken from rows() last only until the next state.
    std::vector<QWidget*> rows_;
    QWidget* footer_ = nullptr;
    QLabel* total_ = nullptr;
    QWidget* prev_ = nullptr;
    QWidget* next_ = nullptr;
    core_module::StreamSubscription states_;
};

}  // namespace pos_module
