/*
 * Offers a searchable list of countries and shows the current one as a flag and mobile code.
 * rebuild() makes a whole new drop-down from params_, so a change of the list or the country goes
 * through the setters, which call it. Menu entries carry positions in params_.countries, and the
 * callbacks turn them back into countries. A pick is only reported through onChanged; the closed
 * view changes when setCountry is called with the new country.
 */
#include "user_module/src/presentation/widget/country_picker.h"

#include "core_module/src/design/r.h"
#include "core_module/src/helper/image_utils.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/input/pavu_input_drop_menu.h"
#include "user_module/generated/l10n/user_texts.h"
#include "user_module/src/presentation/country_selector/country_item.h"

#include <QHBoxLayout>
#include <QLabel>

namespace user_module {

namespace {

constexpr int kCountryPickerFlagSide = 20;

QString countryPickerText(const data_module::Opt<std::string>& text) {
    return QString::fromStdString(text.value_or(""));
}

}  // namespace

CountryPicker::CountryPicker(Params params, QWidget* parent) : QWidget(parent), params_(std::move(params)) {
    setObjectName(QStringLiteral("CountryPicker"));
    layout_ = new QHBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    rebuild();
}

QString CountryPicker::label(const data_module::CountryEntity& country) {
    return countryPickerText(country.name);
}

QString CountryPicker::rowCode(const data_module::CountryEntity& country) {
    // Two spaces stand in for a missing code in a list row; the closed view and the search use an
    // empty text instead.
    return country.mobileCode ? QString::fromStdString(*country.mobileCode) : QStringLiteral("  ");
}

bool CountryPicker::mobileCodeMatches(const data_module::CountryEntity& country, const QString& typed) {
    // Matches a part of the code: with code 86, a typed 6 with spaces around it is trimmed and
    // matches. Empty input matches every country, and a country without a code matches nothing
    // else.
    return countryPickerText(country.mobileCode).contains(typed.trimmed());
}

QString CountryPicker::flagUrl(const data_module::CountryEntity& country) {
    return CountryItem::flagUrl(country);
}

QString CountryPicker::shownCode() const {
    return code_ ? code_->text() : QString();
}

void CountryPicker::setCountries(std::vector<data_module::CountryEntity> countries) {
    // An equal list keeps the present menu, so a repeated call with the same data does not replace
    // it while in use.
    if (countries == params_.countries) return;
    params_.countries = std::move(countries);
    rebuild();
}

void CountryPicker::setCountry(std::optional<data_module::CountryEntity> country) {
    if (country == params_.country) return;
    params_.country = std::move(country);
    rebuild();
}

void CountryPicker::rebuild() {
    if (menu_) {
        // the old menu may be the one reporting a choice right now
        menu_->hide();
        // Deletion waits for the event loop, so the old menu leaves the layout now and the new one
        // becomes its sole entry.
        layout_->removeWidget(menu_);
        menu_->deleteLater();
    }
    QList<core_module::PavuSelector> items;
    std::optional<QVariant> value;
    for (size_t i = 0; i < params_.countries.size(); ++i) {
        const auto& country = params_.countries[i];
        items.append({label(country), QVariant::fromValue<qulonglong>(i)});
        // Whole entities are compared, and the first match wins if the list holds duplicates. A
        // current country that is not in the list leaves `value` empty, yet closedView() still
        // shows it.
        if (!value && params_.country && *params_.country == country)
            value = QVariant::fromValue<qulonglong>(i);
    }
    // The callbacks outlive this call, so they copy the lambda. It looks the position up in the
    // list as it is at that time and gives null past its end: with 5 countries, position 5 yields
    // null.
    const auto countryAt = [this](const QVariant& index) -> const data_module::CountryEntity* {
        const auto at = static_cast<size_t>(index.toULongLong());
        return at < params_.countries.size() ? &params_.countries[at] : nullptr;
    };

    core_module::PavuInputDropMenu::Params menu;
    menu.items = items;
    menu.value = value;
    menu.showSearch = true;
    menu.searchHint = user_module::UserTexts::current().search();
    menu.menuWidth = 280;
    menu.alignCenter = false;
    menu.searchMatcher = [countryAt](const QVariant& index, const QString& typed) {
        const auto* country = countryAt(index);
        return country && mobileCodeMatches(*country, typed);
    };
    menu.itemBuilder = [countryAt](const core_module::PavuSelector& option, bool chosen, int) -> QWidget* {
        const auto* country = countryAt(option.value);
        // A blank widget keeps the builder from returning null for a position without a country.
        return country ? row(*country, chosen) : new QWidget;
    };
    menu.builder = [this](const std::optional<core_module::PavuSelector>&) { return closedView(); };
    menu.onChanged = [this, countryAt](const core_module::PavuSelector& option) {
        const auto* country = countryAt(option.value);
        if (country && params_.onChanged) params_.onChanged(*country);
    };
    menu_ = new core_module::PavuInputDropMenu(std::move(menu), this);
    menu_->setAccessibleName(user_module::UserTexts::current().country());
    layout_->addWidget(menu_);
}

QWidget* CountryPicker::closedView() {
    auto* box = new QWidget;
    box->setCursor(Qt::PointingHandCursor);
    auto* row = core_module::rowLayout(box, {0, 0, 4, 0}, 4);
    // Without a country the flag is left out and its address cleared, but the code label is still
    // made, with empty text, for shownCode() to read.
    shownFlagUrl_ = params_.country ? flagUrl(*params_.country) : QString();
    if (params_.country)
        row->addWidget(
            core_module::ImageUtils::networkImage(shownFlagUrl_, {.radius = kCountryPickerFlagSide / 2.0,
                                                                  .height = kCountryPickerFlagSide,
                                                                  .width = kCountryPickerFlagSide}));
    code_ = new QLabel(params_.country ? countryPickerText(params_.country->mobileCode) : QString(), box);
    code_->setObjectName(QStringLiteral("countryPickerCode"));
    row->addWidget(code_);
    row->addWidget(new core_module::AssetImage(QStringLiteral("images/arrow_down.svg"), QSizeF(14, 14)));
    return box;
}

QWidget* CountryPicker::row(const data_module::CountryEntity& country, bool chosen, bool withCode) {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("countryPickerRow"));
    box->setProperty("chosen", chosen);
    // A plain child widget does not paint its palette's Window colour unless this is set, and the
    // chosen row would not stand out.
    box->setAutoFillBackground(true);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window,
                     chosen ? core_module::R::colorThemeExtension().colors->theme8 : QColor(Qt::white));
    box->setPalette(palette);
    auto* line = core_module::rowLayout(box, {8, 4, 8, 4}, 8);
    line->addWidget(
        core_module::ImageUtils::networkImage(flagUrl(country), {.radius = kCountryPickerFlagSide / 2.0,
                                                                 .height = kCountryPickerFlagSide,
                                                                 .width = kCountryPickerFlagSide}));
    auto* name = new QLabel(label(country), box);
    name->setObjectName(QStringLiteral("countryPickerName"));
    // The stretch gives the name the spare width and pushes the code to the far edge.
    line->addWidget(name, 1);
    if (!withCode) return box;
    auto* code = new QLabel(rowCode(country), box);
    code->setObjectName(QStringLiteral("countryPickerRowCode"));
    line->addWidget(code);
    return box;
}

}  // namespace user_module
