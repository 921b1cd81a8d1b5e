#include "pos_module/src/screen/serial_selector/serial_selector_page.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/wrapper/responsive_wrapper.h"
#include "pos_module/src/screen/serial_selector/serial_selector_bloc.h"

#include <QVBoxLayout>

namespace pos_module {

namespace {

// Closes the dialog through the application's navigator when there is one.
void serialSelectorPop(QWidget* from, std::optional<QVariant> result) {
    if (auto navigator = core_module::DI::tryGet<core_module::AppNavigator>()) {
        navigator->pop(std::move(result), true);
        return;
    }
    core_module::RouteHost::pop(from, std::move(result));
}

}  // namespace

SerialSelectorPage::SerialSelectorPage(std::shared_ptr<const SerialSelectorQuery> query, Params params,
                                       QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    setObjectName(QStringLiteral("SerialSelectorPage"));
    bloc_ = std::make_unique<SerialSelectorBloc>(std::move(query),
                                                 SerialSelectorBloc::Options{.toast = params_.toast});
    bloc_->setOnConfirmed([this](std::vector<data_module::SkuItem> lines) { done(std::move(lines)); });

    auto desk = params_.desk;
    desk.onClose = [this] { done(std::nullopt); };
    mobile_ = new SerialSelectorMobileLayout(*bloc_, params_.mobile);
    // the desktop layout last: it hands its page bar to the bloc
    desk_ = new SerialSelectorDeskLayout(*bloc_, std::move(desk));
    wrapper_ = new core_module::ResponsiveWrapper(mobile_, desk_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(wrapper_);
}

SerialSelectorPage::~SerialSelectorPage() {
    // the layouts go before the bloc they listen to
    delete wrapper_;
    wrapper_ = nullptr;
    bloc_->close();
}

void SerialSelectorPage::done(std::optional<std::vector<data_module::SkuItem>> lines) {
    if (done_) return;
    done_ = true;
    if (params_.onDone) {
        params_.onDone(std::move(lines));
        return;
    }
    std::optional<QVariant> result;
    if (lines) result = QVariant::fromValue(SerialSelectorResult{std::move(*lines)});
    serialSelectorPop(this, std::move(result));
}

QCoro::Task<std::optional<std::vector<data_module::SkuItem>>> showSerialSelectorPage(
    std::shared_ptr<const SerialSelectorQuery> query) {
    auto navigator = core_module::DI::get<core_module::AppNavigator>();
    auto shown = navigator->showDialog(
        [query = std::move(query)]() -> QWidget* { return new SerialSelectorPage(query, {}); }, std::nullopt,
        false);
    const auto result = co_await std::move(shown);
    if (!result || !result->canConvert<SerialSelectorResult>()) co_return std::nullopt;
    co_return result->value<SerialSelectorResult>().lines;
}

}  // namespace pos_module
