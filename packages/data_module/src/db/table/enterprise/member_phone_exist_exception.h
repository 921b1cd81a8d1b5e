#pragma once

#include <stdexcept>

namespace data_module {

// A new member whose phone the company already has; crosses to the UI side under this type name.
class MemberPhoneExistException : public std::runtime_error {
public:
    MemberPhoneExistException() : std::runtime_error("Member phone already exists.") {}
};

}  // namespace data_module
