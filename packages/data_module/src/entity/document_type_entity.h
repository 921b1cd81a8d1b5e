#pragma once

#include "data_module/generated/json/json_field.h"

namespace data_module {

// A type of inventory document; a stock movement's "type" code is shown as the name of its type.
struct DocumentTypeEntity {
    PAVU_ENTITY(DocumentTypeEntity);
    PAVU_FIELD(Opt<std::string>, name);
    PAVU_FIELD(Opt<std::string>, type);
    PAVU_FIELD(bool, selected) = false;  // the mark of filter lists
};

}  // namespace data_module
