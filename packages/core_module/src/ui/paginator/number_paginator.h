#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace core_module {

class NumberPaginatorController;
class PaginatorButton;

enum class ContentDisplayMode { hidden, numbers, dropdown };

// The look of the page bar. Absent colours fall back to the scheme's secondary colour.
struct NumberPaginatorUIConfig {
    int height = 32;
    qreal buttonRadius = -1;  // ellipsis box corners; below 0: a circle
    std::optional<QColor> buttonBorderColor;
    std::optional<QColor> unselectedForegroundColor;
    std::optional<QColor> selectedForegroundColor;
    std::optional<QColor> unselectedBackgroundColor;
    ContentDisplayMode contentDisplayMode = ContentDisplayMode::numbers;
};

// What the number row shows for `squares` squares: page indexes in order, kEllipsis for "...".
constexpr int kPaginatorEllipsis = -1;
std::vector<int> numberPaginatorSlots(int squares, int numberPages, int currentPage);

// The page bar of the desktop tables: previous arrow, the pages (numbers with ellipses or a
// drop-down list), next arrow. The page lives in the owner's controller; every notification of
// it after the start is reported to onPageChange with the 0-based page.
class NumberPaginator : public QWidget {
    Q_OBJECT
public:
    struct Params {
        int numberPages = 1;
        int initialPage = 0;
        std::function<void(int)> onPageChange;
        NumberPaginatorUIConfig config;
        NumberPaginatorController* controller = nullptr;
        // What the pages hold ("Order Record"): a page with two page bars names its buttons by it.
        QString label;
    };

    explicit NumberPaginator(Params params, QWidget* parent = nullptr);

    // The owner's rebuild with another page count; the controller's page is left as it is.
    void setNumberPages(int numberPages);
    int numberPages() const { return params_.numberPages; }

    PaginatorButton* prevButton() const { return prev_; }
    PaginatorButton* nextButton() const { return next_; }
    // The button of a page shown in the number row, or null.
    PaginatorButton* pageButton(int page) const;
    // The number row left to right: "1", "...", "18" ...
    QStringList slotLabels() const;
    int slotCount() const;
    // Tests drive the tap guard with their own clock.
    void setClock(std::function<std::chrono::milliseconds()> clock) { clock_ = std::move(clock); }
    static constexpr std::chrono::milliseconds kTapInterval{150};

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void rebuildContent();
    QWidget* makeContent();
    int contentWidth() const;
    bool acceptTap();
    QString buttonName(const QString& what) const;

    Params params_;
    QPointer<NumberPaginatorController> controller_;
    PaginatorButton* prev_ = nullptr;
    PaginatorButton* next_ = nullptr;
    QWidget* content_ = nullptr;
    std::vector<std::pair<int, QWidget*>> slots_;
    int laidOutSlots_ = -1;
    std::function<std::chrono::milliseconds()> clock_;
    std::optional<std::chrono::milliseconds> lastTap_;
};

}  // namespace core_module
