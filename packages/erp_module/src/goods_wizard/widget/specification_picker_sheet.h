#pragma once

// The sheet in which a goods' specification dimensions and their values are chosen: the offered
// dimensions at the left, the values of the shown one at the right with their ticks, and Confirm
// with the number of ticks. A dimension's values are asked for each time it is shown.

#include "erp_module/src/goods_wizard/model/goods_create_edit_form_data.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace core_module {
class TWElevatedButton;
}

namespace erp_module {

class SpecificationTypeCell;
class SpecificationValueCell;

// Gives the dimension back with its values completed (unchanged after a failure it told of).
using SpecificationValueLoader =
    std::function<QCoro::Task<GoodsSpecificationDimensionFormData>(GoodsSpecificationDimensionFormData)>;

class SpecificationPickerBottomSheet : public QWidget {
    Q_OBJECT
public:
    using Dimensions = std::vector<GoodsSpecificationDimensionFormData>;
    using Values = std::vector<GoodsSpecificationValueFormData>;
    struct Params {
        Dimensions offered;
        std::optional<GoodsSpecificationDimensionFormData> preselected;  // none: the first offered
        Dimensions current;                                              // the goods' chosen dimensions
        SpecificationValueLoader loadValues;
    };

    explicit SpecificationPickerBottomSheet(Params params, QWidget* parent = nullptr);
    ~SpecificationPickerBottomSheet() override;

    // Over the current page; the chosen dimensions on Confirm, none when closed otherwise.
    static QCoro::Task<std::optional<Dimensions>> show(Params params);
    // The sheet in its frame: the title, the close button and the Confirm bar.
    static QWidget* build(Params params);

    const GoodsSpecificationDimensionFormData& selectedDimension() const { return selected_; }
    // The sheet's copy of a dimension: the entry under its id, else the dimension itself.
    GoodsSpecificationDimensionFormData workingCopy(
        const GoodsSpecificationDimensionFormData& dimension) const;
    const std::map<int64_t, GoodsSpecificationDimensionFormData>& dimensionMap() const {
        return dimensionMap_;
    }
    // The ticked values of a dimension in ticking order; empty when none.
    Values tickedValues(int64_t dimensionId) const;
    bool isLoading(int64_t dimensionId) const { return loadingIds_.contains(dimensionId); }
    bool showsSpinner() const;
    int tickCount() const;
    QString confirmText() const;

    QWidget* typeCell(int64_t dimensionId) const;
    // The cell of a value of the shown dimension, or null.
    QWidget* valueCell(int64_t valueId) const;
    QWidget* selectAllCell() const;
    QWidget* confirmButton() const;
    // The names of the shown dimension's values, top to bottom.
    std::vector<QString> shownValueNames() const;

    void chooseDimension(int64_t dimensionId);
    void toggleValue(const GoodsSpecificationValueFormData& value);
    void selectAll();
    void confirm();

    // As tall as the sheet may be: its frame limits it to five sixths of the window.
    QSize sizeHint() const override { return {QWidget::sizeHint().width(), QWIDGETSIZE_MAX / 4}; }

private:
    static QCoro::Task<> loadDimensionValues(QPointer<SpecificationPickerBottomSheet> self,
                                             GoodsSpecificationDimensionFormData dimension);
    void redraw();
    void rebuildValueCells();
    QWidget* buildFooter();

    Params params_;
    std::map<int64_t, GoodsSpecificationDimensionFormData> dimensionMap_;
    GoodsSpecificationDimensionFormData selected_;
    std::map<int64_t, Values> selectedValuesMap_;
    std::set<int64_t> loadingIds_;

    std::vector<SpecificationTypeCell*> typeCells_;
    SpecificationValueCell* selectAll_ = nullptr;
    QVBoxLayout* valuesColumn_ = nullptr;
    QWidget* valuesBox_ = nullptr;
    QWidget* spinner_ = nullptr;
    std::vector<SpecificationValueCell*> valueCells_;
    QString valuesShape_;
    QWidget* footer_ = nullptr;
    core_module::TWElevatedButton* confirm_ = nullptr;
    QLabel* confirmLabel_ = nullptr;
};

}  // namespace erp_module
