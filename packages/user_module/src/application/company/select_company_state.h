#pragma once

#include "data_module/src/entity/company_entity.h"

#include <functional>
#include <variant>
#include <vector>

namespace user_module {

// The company list is being loaded.
struct CompanyLoading {
    bool operator==(const CompanyLoading&) const = default;
};
// The companies to show; empty when none could be loaded.
struct SelectCompanyInitial {
    std::vector<data_module::CompanyEntity> companies;
    bool operator==(const SelectCompanyInitial&) const = default;
};
using SelectCompanyState = std::variant<CompanyLoading, SelectCompanyInitial>;

struct CompanyInitializedEvent {};
// `callback` runs only when the session switched to the company in place.
struct CompanyDidSelectedEvent {
    data_module::CompanyEntity company;
    std::function<void()> callback;
};
using SelectCompanyEvent = std::variant<CompanyInitializedEvent, CompanyDidSelectedEvent>;

}  // namespace user_module
