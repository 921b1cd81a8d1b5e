#pragma once

#include "core_module/src/ui/popup/custom_popup.h"
#include "core_module/src/ui/popup/pavu_sort_filter_types.h"

#include <QPointer>

namespace core_module {

class PavuSortFilterPanel;

// The sort and filter panel in a popup left-aligned under (or above) its anchor. Apply closes
// the popup and, once it is gone, hands the picks to onApply; closing otherwise reports nothing.
// Every opening starts from the caller's picks.
class PavuSortFilterPopup : public CustomPopup {
    Q_OBJECT
public:
    static constexpr QRgb kBarrierColor = 0x42000000;

    struct Params {
        QList<PavuSortFilterSection> sections;
        PavuSortFilterValues values;
        PavuSortFilterValues resetValues;
        std::function<void(PavuSortFilterValues picks)> onApply;
    };

    PavuSortFilterPopup(QWidget* child, Params params, QWidget* parent = nullptr);

    // The caller's picks changed: an open panel starts again from them when they differ.
    void setValues(PavuSortFilterValues values);
    // The open panel, else null.
    PavuSortFilterPanel* panel() const { return panel_.data(); }

    // The picks as "key:value|key:value", in key order: the identity of a panel's starting picks.
    static QString valueKey(const PavuSortFilterValues& values);

private:
    static CustomPopup::Params popupParams(PavuSortFilterPopup* self);
    QWidget* buildPanel(CustomPopup::Close close);

    Params sortParams_;
    QPointer<PavuSortFilterPanel> panel_;
};

}  // namespace core_module
