#pragma once

#include <functional>

namespace pos_module {

// The given pop, else the navigator's.
void popOrNavigate(const std::function<void()>& pop);

}  // namespace pos_module
