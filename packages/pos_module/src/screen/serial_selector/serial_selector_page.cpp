#include "pos_module/src/screen/serial_selector/serial_selector_page.h"

#include "pos_module/src/screen/serial_selector/serial_selector_bloc.h"

namespace pos_module {

SerialSelectorPage::SerialSelectorPage(std::shared_ptr<const SerialSelectorQuery> query, Params params,
                                       QWidget* parent)
    : LinesChooserPage(QStringLiteral("SerialSelectorPage"), std::move(params.onDone), parent) {
    bloc_ = std::make_unique<SerialSelectorBloc>(
        std::move(query), SerialSelectorBloc::Options{.toast = std::move(params.toast)});
    bloc_->setOnConfirmed([this](Lines lines) { finish<SerialSelectorResult>(std::move(lines)); });

    auto desk = std::move(params.desk);
    desk.onClose = [this] { finish<SerialSelectorResult>(std::nullopt); };
    mobile_ = new SerialSelectorMobileLayout(*bloc_, std::move(params.mobile));
    // the desktop layout last: it hands its page bar to the bloc
    desk_ = new SerialSelectorDeskLayout(*bloc_, std::move(desk));
    placeLayouts(mobile_, desk_);
}

SerialSelectorPage::~SerialSelectorPage() {
    dropLayouts();
    bloc_->close();
}

QCoro::Task<std::optional<std::vector<data_module::SkuItem>>> showSerialSelectorPage(
    std::shared_ptr<const SerialSelectorQuery> query) {
    auto shown = showLinesChooser<SerialSelectorResult>(
        [query = std::move(query)]() -> QWidget* { return new SerialSelectorPage(query, {}); });
    co_return co_await std::move(shown);
}

}  // namespace pos_module
