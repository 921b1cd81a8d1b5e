#pragma once

#include "core_module/src/ui/input/pavu_input_selector.h"
#include "erp_module/src/ui/pavu_chip_selector.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QObject;
class QVBoxLayout;
class QWidget;

namespace erp_module {

// What the Reset and Confirm of a filter sheet's footer do.
struct ErpFilterSheetActions {
    std::function<void()> reset;
    std::function<void()> confirm;
};

// Shows the sheet `make` builds, as a bottom sheet under "Filter" with the Reset / Confirm footer;
// completes when it closes.
QCoro::Task<> showErpFilterSheetOf(std::function<std::pair<QWidget*, ErpFilterSheetActions>()> make);

// The same for a sheet with `reset()` and `confirm()`.
template <class Sheet>
QCoro::Task<> showErpFilterSheet(std::function<Sheet*()> make) {
    return showErpFilterSheetOf([make] {
        Sheet* sheet = make();
        QPointer<Sheet> self(sheet);
        return std::pair<QWidget*, ErpFilterSheetActions>(sheet, {[self] {
                                                                      if (self) self->reset();
                                                                  },
                                                                  [self] {
                                                                      if (self) self->confirm();
                                                                  }});
    });
}

// The scrolling column of a filter sheet, 16 across and 8 down.
QVBoxLayout* erpFilterSheetBody(QWidget* sheet, int spacing);

// Runs `change` after the tapped chip has finished its tap; never once `context` is gone.
void erpAfterChipTap(QObject* context, std::function<void()> change);

// A selector row of a filter sheet; the whole row is the control assistive technology presses,
// under `accessibleName`, and acts as the field's tap.
struct ErpFilterSelectorRow {
    QWidget* row = nullptr;
    core_module::PavuInputSelector* field = nullptr;
};
ErpFilterSelectorRow erpFilterSelectorRow(core_module::PavuInputSelector::Params params,
                                          const QString& accessibleName);

// The chips' selection of one chosen value or none.
template <class T>
std::vector<T> erpChosenValues(const std::optional<T>& chosen) {
    return chosen ? std::vector<T>{*chosen} : std::vector<T>{};
}

// A titled chip group of which one chip or none is chosen; `onChosen` runs after the tap.
template <class T>
PavuChipSelector<T>* erpSingleChoiceChips(QObject* context, QString title, std::vector<ChipItem<T>> items,
                                          std::function<void(std::optional<T>)> onChosen) {
    QPointer<QObject> guard(context);
    return new PavuChipSelector<T>({.title = std::move(title),
                                    .items = std::move(items),
                                    .layout = {.itemMinWidth = 80},
                                    .onChanged = [guard, onChosen](std::vector<T> reported) {
                                        const std::optional<T> chosen =
                                            reported.empty() ? std::nullopt
                                                             : std::optional<T>(reported.front());
                                        erpAfterChipTap(guard, [onChosen, chosen] { onChosen(chosen); });
                                    }});
}

}  // namespace erp_module
