#pragma once

#include <QString>

namespace service_module {

// The signed-in user, company and store as other modules see them; empty values when absent.
struct OpenUser {
    qint64 userId = 0;
    qint64 storeId = 0;
    QString companyId;
    QString userName;
    QString detailAddress;
    QString provinceName;
    QString cityName;
    qint64 storeWarehouseId = 0;

    bool operator==(const OpenUser&) const = default;
};

// A store of the signed-in user as other modules see it: its id and name ("" without one).
struct OpenStore {
    qint64 id = 0;
    QString name;

    bool operator==(const OpenStore&) const = default;
};

// A country as other modules see it.
struct OpenCountry {
    qint64 id = 0;
    QString name;
    QString countryCode;
    QString mobileCode;

    bool operator==(const OpenCountry&) const = default;
};

// A company of the signed-in user as other modules see it: its id text (empty when absent).
struct OpenCompany {
    QString id;

    bool operator==(const OpenCompany&) const = default;
};

}  // namespace service_module
