#pragma once

#include "data_module/src/entity/country_entity.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QHBoxLayout;
class QLabel;

namespace core_module {
class PavuInputDropMenu;
}

namespace user_module {

// The country menu that leads a phone field: closed, the chosen country's flag, its dialling code
// and a down arrow; open, a searchable list of flag, name and dialling code. Search keeps a
// country whose name or dialling code contains the typed text. The owner keeps the chosen
// country: a choice is only reported, and shown once the owner calls setCountry.
class CountryPicker : public QWidget {
    Q_OBJECT
public:
    struct Params {
        std::vector<data_module::CountryEntity> countries;
        std::optional<data_module::CountryEntity> country;
        std::function<void(const data_module::CountryEntity&)> onChanged;
    };

    explicit CountryPicker(Params params, QWidget* parent = nullptr);

    // Both redraw the menu only when something changed.
    void setCountries(std::vector<data_module::CountryEntity> countries);
    void setCountry(std::optional<data_module::CountryEntity> country);

    const std::vector<data_module::CountryEntity>& countries() const { return params_.countries; }
    const std::optional<data_module::CountryEntity>& country() const { return params_.country; }
    core_module::PavuInputDropMenu* menu() const { return menu_; }
    // The dialling code on the closed menu, empty without a chosen country or code.
    QString shownCode() const;
    // The flag picture on the closed menu.
    QString shownFlagUrl() const { return shownFlagUrl_; }

    // The name the menu lists and searches: empty when the country has none.
    static QString label(const data_module::CountryEntity& country);
    // The dialling code at a row's end: two blanks when the country has none.
    static QString rowCode(const data_module::CountryEntity& country);
    // Whether the dialling code contains the typed text, surrounding blanks removed.
    static bool mobileCodeMatches(const data_module::CountryEntity& country, const QString& typed);
    // The flag on the static host: "/common/flags/1x1/" + the country code in lower case + ".svg".
    static QString flagUrl(const data_module::CountryEntity& country);
    // A row of the open menu: flag, name and, with `withCode`, the dialling code.
    static QWidget* row(const data_module::CountryEntity& country, bool chosen, bool withCode = true);

private:
    void rebuild();
    QWidget* closedView();

    Params params_;
    QHBoxLayout* layout_ = nullptr;
    core_module::PavuInputDropMenu* menu_ = nullptr;
    QLabel* code_ = nullptr;
    QString shownFlagUrl_;
};

}  // namespace user_module
