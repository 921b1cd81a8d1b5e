#include "data_module/src/sync_worker/message/sync_error.h"

#include "core_base/src/base/type_text.h"
#include "data_module/src/sync_worker/message/sync_codec.h"

#include <QString>

#include <exception>
#include <stdexcept>

namespace data_module {

std::string noHandlerText(std::string_view typeName) {
    return "no handler message! [" + std::string(typeName) + "]";
}

SyncError syncErrorFromCurrentException(std::string_view where) {
    // C++ keeps no stack with an exception: the stack text names the place that caught it
    const std::string stack = "#0      " + std::string(where);
    try {
        throw;
    } catch (const MessageFormatError& e) {
        return {std::string(kMessageFormatError), e.what(), stack};
    } catch (const std::exception& e) {
        return {core_module::shortTypeName(typeid(e)).toStdString(), e.what(), stack};
    } catch (const std::string& text) {
        return {"String", text, stack};
    } catch (const char* text) {
        return {"String", text ? text : "", stack};
    } catch (const QString& text) {
        return {"String", text.toStdString(), stack};
    } catch (...) {
        // a thrown value of a type we cannot read still fails the request instead of escaping
        return {"Object", "unknown error", stack};
    }
}

}  // namespace data_module
