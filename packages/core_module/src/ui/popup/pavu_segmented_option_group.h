#pragma once

#include "core_module/src/ui/popup/pavu_sort_filter_types.h"

#include <QWidget>

namespace core_module {

// One section's options as a segmented bar: equal shares of the width, the chosen one a white
// raised segment. A tap reports the option's value, also when it is already chosen; the owner
// keeps the choice and calls setState.
class PavuSegmentedOptionGroup : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPadding = 4;
    static constexpr int kSegmentHeight = 34;

    struct Params {
        QList<PavuSortFilterOption> options;
        std::optional<QVariant> selected;
        PavuSortFilterValues values;  // handed to the label builders
        std::function<void(const QVariant& value)> onSelected;
    };

    explicit PavuSegmentedOptionGroup(Params params, QWidget* parent = nullptr);

    void setState(std::optional<QVariant> selected, PavuSortFilterValues values);
    const std::optional<QVariant>& selected() const { return params_.selected; }
    // The segment widgets, in option order.
    const QList<QWidget*>& segments() const { return segments_; }
    bool isChosen(int index) const;
    QString labelOf(int index) const;

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void layoutSegments();

    Params params_;
    QList<QWidget*> segments_;
};

}  // namespace core_module
