#include "user_module/src/presentation/country_selector/country_selector_page.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "user_module/src/application/repositories/user_repository.h"
#include "user_module/src/application/use_case/country_list_loader.h"
#include "user_module/src/presentation/country_selector/country_item.h"

#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace user_module {

// Loads the list for a page that may be gone when the load completes.
struct CountrySelectorLoad {
    static QCoro::Task<> run(QPointer<CountrySelectorPage> page, std::shared_ptr<UserRepository> repository) {
        auto load = loadCountryList(repository);
        auto answer = co_await std::move(load);
        if (!page) co_return;
        std::vector<data_module::CountryEntity> countries;
        if (answer.isRight() && answer.right()) countries = std::move(*answer.right());
        page->setCountries(std::move(countries));
    }
};

CountrySelectorPage::CountrySelectorPage(Params params, QWidget* parent)
    : BasePageState(parent), params_(std::move(params)) {
    repository_ = core_module::DI::tryGet<UserRepository>();
    if (!repository_) repository_ = std::make_shared<UserRepository>();

    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    auto* column = core_module::columnLayout(this, {12, 12, 12, 12}, 8);

    codeTextController_ = new QLineEdit;
    codeTextController_->setFixedHeight(core_module::kMinTouchTarget);
    codeTextController_->setAccessibleName(QStringLiteral("search"));
    column->addWidget(codeTextController_);

    auto* list = new QWidget;
    listColumn_ = core_module::columnLayout(list, {}, 0);
    listColumn_->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);

    auto loading = CountrySelectorLoad::run(QPointer<CountrySelectorPage>(this), repository_);
    (void)loading;  // runs on by itself; the page may close first

    const auto connection =
        connect(codeTextController_, &QLineEdit::textChanged, this, [this] { valueDidChanged(); });
    disposeBag().add([connection] { QObject::disconnect(connection); });
    initState();
}

CountrySelectorPage::~CountrySelectorPage() {
    dispose();
}

std::vector<data_module::CountryEntity> CountrySelectorPage::filterCountries(
    const std::vector<data_module::CountryEntity>& all, const QString& searchText) {
    const QString keyword = searchText.toLower();
    std::vector<data_module::CountryEntity> shown;
    for (const auto& country : all) {
        const bool byName = country.name && QString::fromStdString(*country.name).toLower().contains(keyword);
        const bool byCode =
            country.mobileCode && QString::fromStdString(*country.mobileCode).contains(keyword);
        if (byName || byCode) shown.push_back(country);
    }
    return shown;
}

void CountrySelectorPage::setCountries(std::vector<data_module::CountryEntity> countries) {
    allCountries_ = countries;
    shownCountries_ = std::move(countries);
    loaded_ = true;
    rebuild();
}

void CountrySelectorPage::valueDidChanged() {
    shownCountries_ = filterCountries(allCountries_, codeTextController_->text());
    rebuild();
}

void CountrySelectorPage::rebuild() {
    for (auto* item : items_) delete item;
    items_.clear();
    int at = 0;
    for (const auto& country : shownCountries_) {
        auto* item =
            new CountryItem({.country = country,
                             .onTap = [this](const data_module::CountryEntity& tapped) { select(tapped); }});
        listColumn_->insertWidget(at++, item);
        items_.push_back(item);
    }
}

void CountrySelectorPage::select(const data_module::CountryEntity& country) {
    // the page may go with the popped route: keep what the report needs first
    const auto onSelected = params_.onSelected;
    const auto chosen = country;
    const auto close = params_.close;
    if (close)
        close();
    else if (const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>())
        navigator->pop(std::nullopt, true);
    if (onSelected) onSelected(chosen);
}

}  // namespace user_module
