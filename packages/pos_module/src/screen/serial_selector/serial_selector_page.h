#pragma once

#include "data_module/src/domain/value_object/sku_item.h"
#include "pos_module/src/screen/serial_selector/serial_selector_desk_layout.h"
#include "pos_module/src/screen/serial_selector/serial_selector_mobile_layout.h"
#include "pos_module/src/screen/serial_selector/serial_selector_query.h"
#include "pos_module/src/ui/dialog/lines_chooser_page.h"

#include <QCoro/QCoroTask>
#include <QMetaType>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace pos_module {

class SerialSelectorBloc;

// What the selector's dialog closes with when the user confirms.
struct SerialSelectorResult {
    std::vector<data_module::SkuItem> lines;
};

// The serial-number selector page: creates its bloc from the query, shows it through a responsive
// wrapper (the desktop dialog; the mobile page for narrow screens) and closes the bloc with itself.
class SerialSelectorPage : public LinesChooserPage {
    Q_OBJECT
public:
    struct Params {
        // The confirmed lines, or none when the user closed the dialog. Default: the navigator's pop.
        OnDone onDone;
        SerialSelectorDeskLayout::Params desk;
        SerialSelectorMobileLayout::Params mobile;
        std::function<void(const QString&)> toast;  // default: the shared toast
    };

    SerialSelectorPage(std::shared_ptr<const SerialSelectorQuery> query, Params params,
                       QWidget* parent = nullptr);
    ~SerialSelectorPage() override;

    SerialSelectorBloc& bloc() const { return *bloc_; }
    SerialSelectorDeskLayout* deskLayout() const { return desk_; }
    SerialSelectorMobileLayout* mobileLayout() const { return mobile_; }

private:
    std::unique_ptr<SerialSelectorBloc> bloc_;
    SerialSelectorDeskLayout* desk_ = nullptr;
    SerialSelectorMobileLayout* mobile_ = nullptr;
};

// Opens the selector as a dialog through the application's navigator; completes with the lines
// when the user confirms, or with none when the dialog is closed.
QCoro::Task<std::optional<std::vector<data_module::SkuItem>>> showSerialSelectorPage(
    std::shared_ptr<const SerialSelectorQuery> query);

}  // namespace pos_module

Q_DECLARE_METATYPE(pos_module::SerialSelectorResult)
