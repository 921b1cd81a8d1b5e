#pragma once

#include <QString>

#include <cstdint>
#include <string>

namespace erp_module {

// One option of any eTIMS list (the selector sheets' and the goods wizard's): equal by id and code,
// whatever its texts.
struct GoodsEtimsOptionData {
    int64_t id = 0;  // 0 for the enumerated code lists
    std::string code;
    std::string name;
    std::string description;

    bool operator==(const GoodsEtimsOptionData& other) const { return id == other.id && code == other.code; }
    // Written by the goods wizard's record texts.
    QString toString() const;
};

}  // namespace erp_module
