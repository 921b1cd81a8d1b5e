#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace pos_module {

// What the POS repositories read of the signed-in session: the user, the company and the current
// store. Registered in DI by the owner of the session; without one every id reads as absent.
class PosSession {
public:
    virtual ~PosSession() = default;

    // 0 when nobody is signed in.
    virtual int64_t userId() const = 0;
    // The company's id as text; empty when there is no company.
    virtual std::string companyId() const = 0;
    // None when there is no company.
    virtual std::optional<int64_t> enterpriseId() const = 0;
    // 0 when no store is chosen.
    virtual int64_t storeId() const = 0;
    // The company's country; none when there is no company or it names no country.
    virtual std::optional<int64_t> companyCountryId() const { return std::nullopt; }
    // The company's financial start as stored (a date text); none when there is no company or none set.
    virtual std::optional<std::string> financialStart() const { return std::nullopt; }
};

}  // namespace pos_module
