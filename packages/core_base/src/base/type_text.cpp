/*
 * Turns runtime type information and the exception being handled into short texts for logs and
 * error messages.
 */
#include "core_base/src/base/type_text.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>

namespace core_module {

QString shortTypeName(const std::type_info& type) {
    int status = 0;
    char* text = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && text) ? text : type.name();
    std::free(text);
    // Cut template arguments, then everything up to the last scope separator.
    if (auto lt = name.find('<'); lt != std::string::npos) name.erase(lt);
    // The arguments had to go first: in "ns::Box<ns::Item>" the last "::" sits inside them, while
    // "ns::Box" leaves "Box".
    if (auto sep = name.rfind("::"); sep != std::string::npos) name.erase(0, sep + 2);
    return QString::fromStdString(name);
}

std::string currentExceptionText() {
    try {
        // Rethrows the current exception to sort it by type; with none being handled this ends in
        // std::terminate.
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace core_module
