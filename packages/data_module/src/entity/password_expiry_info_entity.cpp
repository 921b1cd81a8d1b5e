/*
 * Instantiates the JSON reading and writing of the password-expiry record declared in the header.
 */
#include "data_module/src/entity/password_expiry_info_entity.h"

#include "data_module/generated/json/json_entity_codec.h"

namespace data_module {

PAVU_DEFINE_ENTITY(PasswordExpiryInfoEntity)

}  // namespace data_module
