/*
 * Declares widgets that hold no rules of their own in this header: the owner passes the switch
 * state, lock, base unit and rows to MultiUnitsPanel::render, and edits are reported through
 * MultiUnitsCallbacks with the row's index. What a row may show is worked out apart from the
 * widgets by unitConversionRowLook, whose result UnitConversionField::render takes together with
 * that row's data.
 */
#pragma once

// The multi-units panel of the basic step: its switch and, when on, the three conversion rows
// ("one of this unit = so many base units").

#include "erp_module/src/entity/goods_unit_data.h"
#include "erp_module/src/goods_wizard/model/goods_create_edit_form_data.h"

#include <QWidget>

#include <functional>
#include <set>
#include <string>
#include <vector>

class QLabel;

namespace core_module {
class PavuInputField;
class PavuInputSelector;
}  // namespace core_module

namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace erp_module {

class FieldLabel;
class FigmaSwitch;
class PanelDivider;

// A std::function left unset is empty, and calling an empty one throws, so test a member before
// the call.
struct MultiUnitsCallbacks {
    std::function<void(bool)> onMultiUnitsChanged;
    std::function<void(int index, const GoodsUnitData& unit)> onConversionUnitChanged;
    std::function<void(int index, const std::string& quantity)> onConversionQuantityChanged;
    std::function<void(int index)> onConversionCleared;
};

// How one conversion row shows: what the panel decides from the lock and the other rows.
struct UnitConversionRowLook {
    bool editable = true;
    bool required = false;
    bool showClear = false;
    // Being a set, it holds a unit id once even when several rows name the same unit.
    std::set<int64_t> excludedUnitIds;
};
// Takes the whole row list, not just the row at index, because the look of one row depends on its
// neighbours. It works on plain data and needs no widget.
UnitConversionRowLook unitConversionRowLook(int index, bool locked,
                                            const Immutable<GoodsCreateEditOptionData>& baseUnit,
                                            const std::vector<Immutable<GoodsUnitConversionFormData>>& rows);

class UnitConversionField : public QWidget {
    Q_OBJECT
public:
    UnitConversionField(int index, QWidget* parent = nullptr);
    void render(const UnitConversionRowLook& look, const QString& baseUnitName,
                const Immutable<GoodsUnitConversionFormData>& row, const MultiUnitsCallbacks& callbacks);

    FieldLabel* label() const { return label_; }
    QWidget* clearButton() const;
    core_module::PavuInputField* quantityInput() const { return quantity_; }
    // The unit selector's tap, as by mouse; nothing when the row is not editable.
    void tapUnitSelector();
    QString unitText() const;
    QString baseUnitText() const;
    const UnitConversionRowLook& look() const { return look_; }

private:
    void rebuildSelector(const QString& value, bool enabled);
    void openUnitSheet();

    // Has no default here, so the constructor must set it; the callbacks take this index to tell
    // the rows apart.
    int index_;
    FieldLabel* label_;
    zu_devora_zar::SingleGestureDetector* clear_;
    QWidget* selectorHolder_;
    // Starts null, while the other widget pointers here have no default and must be set by the
    // constructor before they are read.
    core_module::PavuInputSelector* selector_ = nullptr;
    core_module::PavuInputField* quantity_;
    QLabel* baseUnit_;
    UnitConversionRowLook look_;
    Immutable<GoodsUnitConversionFormData> row_;
    QString shownQuantity_;
    MultiUnitsCallbacks callbacks_;
};

class MultiUnitsPanel : public QWidget {
    Q_OBJECT
public:
    explicit MultiUnitsPanel(QWidget* parent = nullptr);
    // The callbacks come by value, so a caller can move them in and the panel can keep its own
    // copy past the call.
    void render(bool enableMultiUnits, bool locked, const Immutable<GoodsCreateEditOptionData>& baseUnit,
                const std::vector<Immutable<GoodsUnitConversionFormData>>& rows,
                MultiUnitsCallbacks callbacks);

    FigmaSwitch* toggleSwitch() const { return switch_; }
    FieldLabel* title() const { return title_; }
    const std::vector<UnitConversionField*>& rows() const { return rows_; }
    bool showsRows() const;

private:
    FieldLabel* title_;
    FigmaSwitch* switch_;
    std::vector<PanelDivider*> dividers_;
    std::vector<UnitConversionField*> rows_;
    MultiUnitsCallbacks callbacks_;
};

}  // namespace erp_module
