#pragma once

#include "core_module/src/base/base_page_state.h"
#include "data_module/src/entity/country_entity.h"

#include <functional>
#include <memory>
#include <vector>

class QLineEdit;
class QVBoxLayout;

namespace user_module {

class CountryItem;
class UserRepository;

// A searchable list of countries, shown by other modules in a dialog or sheet. The list is loaded
// once when the page opens; the search filters it in memory. A tap closes the topmost route of the
// root navigator (the dialog or sheet) and then reports the country.
class CountrySelectorPage : public core_module::BasePageState {
    Q_OBJECT
public:
    struct Params {
        std::function<void(const data_module::CountryEntity&)> onSelected;
        // Closes what shows the page; the root navigator's pop when empty.
        std::function<void()> close;
    };

    explicit CountrySelectorPage(Params params, QWidget* parent = nullptr);
    ~CountrySelectorPage() override;

    const std::vector<data_module::CountryEntity>& shownCountries() const { return shownCountries_; }
    const std::vector<data_module::CountryEntity>& allCountries() const { return allCountries_; }
    const std::vector<CountryItem*>& items() const { return items_; }
    QLineEdit* searchField() const { return codeTextController_; }
    bool loaded() const { return loaded_; }

    // The countries of `all`, in order, whose name in lower case contains the search text in lower
    // case, or whose dialling code contains it.
    static std::vector<data_module::CountryEntity> filterCountries(
        const std::vector<data_module::CountryEntity>& all, const QString& searchText);

private:
    friend struct CountrySelectorLoad;
    void setCountries(std::vector<data_module::CountryEntity> countries);
    void valueDidChanged();
    void rebuild();
    void select(const data_module::CountryEntity& country);

    Params params_;
    std::shared_ptr<UserRepository> repository_;
    std::vector<data_module::CountryEntity> shownCountries_;
    std::vector<data_module::CountryEntity> allCountries_;
    QLineEdit* codeTextController_ = nullptr;
    QVBoxLayout* listColumn_ = nullptr;
    std::vector<CountryItem*> items_;
    bool loaded_ = false;
};

}  // namespace user_module
