// Writing a value over one that may already hold it.
#pragma once

namespace core_module {

// `to = from` unless they are equal already: a reprice writes the same contract's texts over
// those of the last one, and comparing two short texts costs less than copying one.
template <class T>
void assignChanged(T& to, const T& from) {
    if (!(to == from)) to = from;
}

}  // namespace core_module
