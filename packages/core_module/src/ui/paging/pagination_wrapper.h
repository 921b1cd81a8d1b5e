#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLineEdit;
class QLabel;

namespace core_module {

class NumberPaginator;
class NumberPaginatorController;
class TextView;

// Pages of `total` records, `pageSize` a page: rounded up, at least one.
int paginationPageCount(int total, int pageSize);
// Width of the paginator's box: room for the two arrows and at most five squares.
int paginationPaginatorWidth(int pageCount);

class PaginationWrapper;

// A row of its own with `pager` at its right end, under a table or list.
QHBoxLayout* pagerRowAtRight(PaginationWrapper* pager);
// The same row, the pager keeping its place while hidden.
QHBoxLayout* pagerRowKeepingPlace(PaginationWrapper* pager);

// The page bar of the desktop tables: the total, the page size, the page buttons and an optional
// go-to-page field. Every page change, by button, arrow or typed page, ends in onPageChanged
// with the 1-based page, and the field then shows that page.
class PaginationWrapper : public QWidget {
    Q_OBJECT
public:
    struct Params {
        int total = 0;
        int pageSize = 20;
        NumberPaginatorController* controller = nullptr;
        std::function<void(int page)> onPageChanged;
        bool showPageInput = false;
        std::function<void(bool active)> onPageInputActive;
        bool showShadow = false;
        // What the pages hold, for the page buttons' names (NumberPaginator::Params::label).
        QString label;
    };

    explicit PaginationWrapper(Params params, QWidget* parent = nullptr);
    ~PaginationWrapper() override;

    // The owner's rebuild with a new total or page size.
    void rebuild(Params params);
    // The owner's new total, with the params it was built with: the bar is built again only when
    // the total changed.
    void setTotal(int total);

    int pageCount() const { return paginationPageCount(params_.total, params_.pageSize); }
    NumberPaginator* paginator() const { return paginator_; }
    // The go-to-page field, null without it.
    QLineEdit* pageInput() const { return pageInput_; }
    QString totalText() const;
    QString pageSizeText() const;

private:
    void build();
    void onPageChange(int page);
    void handlePageChanged(const QString& text);
    void onInputEdited(const QString& text);

    Params params_;
    QPointer<NumberPaginator> paginator_;
    QWidget* paginatorBox_ = nullptr;
    QLineEdit* pageInput_ = nullptr;
    TextView* total_ = nullptr;
    TextView* pageSize_ = nullptr;
    TextView* pageOf_ = nullptr;
    QString lastInput_ = QStringLiteral("1");
    bool updatingFromCode_ = false;
};

}  // namespace core_module
