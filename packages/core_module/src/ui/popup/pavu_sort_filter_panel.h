#pragma once

#include "core_module/src/ui/popup/pavu_sort_filter_types.h"

#include <QCoro/QCoroTask>
#include <QWidget>

namespace core_module {

class PavuSegmentedOptionGroup;
class TWElevatedButton;
class TWOutlineButton;

// Picks one option per section, with Reset and Apply. It works on its own copy of the picks:
// nothing reaches the caller before Apply, and closing discards the copy. The sheet form has a
// title bar, the popup form only a close button in its top right corner.
class PavuSortFilterPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 393;

    struct Params {
        QList<PavuSortFilterSection> sections;
        PavuSortFilterValues values;
        PavuSortFilterValues resetValues;
        std::optional<QString> title;  // default: "Filter"
        bool isSheet = false;
        std::function<void()> onClose;
        std::function<QCoro::Task<>(PavuSortFilterValues picks)> onApply;
    };

    explicit PavuSortFilterPanel(Params params, QWidget* parent = nullptr);

    const PavuSortFilterValues& workingValues() const { return values_; }
    // Starts again from these picks, as a newly built panel would.
    void restart(PavuSortFilterValues values);

    // What the buttons do.
    void choose(const QString& sectionKey, const QVariant& value);
    void reset();
    QCoro::Task<> apply();

    QList<PavuSegmentedOptionGroup*> groups() const { return groups_; }
    QWidget* closeButton() const { return close_; }
    TWOutlineButton* resetButton() const { return reset_; }
    TWElevatedButton* applyButton() const { return apply_; }
    QWidget* titleBar() const { return titleBar_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildSection(const PavuSortFilterSection& section);
    QWidget* buildFooter();
    void rebuild();

    Params params_;
    PavuSortFilterValues values_;
    QList<PavuSegmentedOptionGroup*> groups_;
    QWidget* titleBar_ = nullptr;
    QWidget* close_ = nullptr;
    TWOutlineButton* reset_ = nullptr;
    TWElevatedButton* apply_ = nullptr;
};

}  // namespace core_module
