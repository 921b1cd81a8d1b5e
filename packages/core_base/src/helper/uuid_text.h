#pragma once

#include <string>

namespace core_module {

// A new random UUID as canonical text ("xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx", lower case): the id
// of a message, a cart or a cart line.
std::string newUuidText();

}  // namespace core_module
