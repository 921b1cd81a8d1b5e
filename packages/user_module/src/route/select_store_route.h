#pragma once

#include "core_module/src/router/route_args.h"

#include <QString>

namespace user_module {

// The arguments of "/selectStore": the chosen company and its POS application, each as JSON text.
class SelectStoreRouteArgs : public core_module::NamedRouteArgs<"SelectStoreRouteArgs", false> {
public:
    SelectStoreRouteArgs(QString company, QString application)
        : company(std::move(company)), application(std::move(application)) {}

    QString company;
    QString application;

    // "SelectStoreRouteArgs{company: …, application: …, key: null}"
    QString toString() const override;
};

inline constexpr const char* kSelectStoreRouteName = "SelectStoreRoute";
inline constexpr const char* kSelectStorePath = "/selectStore";

core_module::PageRouteInfo selectStoreRoute(QString company, QString application);

}  // namespace user_module
