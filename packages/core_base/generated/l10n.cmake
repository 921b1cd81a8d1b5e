# Localisation of core_base: the message tables (messages_<locale>.json, compiled
# in), their lookup, and the getters of S generated from the English table, so the
# getters and the tables cannot drift apart. Included by core_base's CMakeLists.

set(l10n_dir "${CMAKE_CURRENT_SOURCE_DIR}/generated")
set(l10n_out "${CMAKE_CURRENT_BINARY_DIR}/l10n_generated")

# Every table present takes part, so a new locale needs no change here.
file(GLOB l10n_tables CONFIGURE_DEPENDS "${l10n_dir}/intl/messages_*.json")
list(SORT l10n_tables)

# The generator runs on the build machine and shares the table reader with the runtime.
add_executable(core_base_l10n_gen
  "${l10n_dir}/tools/l10n_gen.cpp"
  "${l10n_dir}/intl/message_table_reader.cpp")
pavu_target_defaults(core_base_l10n_gen)

set(l10n_generated
  "${l10n_out}/core_base/generated/l10n/s_getters.inc"
  "${l10n_out}/s_getters.cpp"
  "${l10n_out}/message_tables.cpp")
add_custom_command(
  OUTPUT ${l10n_generated}
  COMMAND core_base_l10n_gen "${l10n_out}" ${l10n_tables}
  DEPENDS core_base_l10n_gen ${l10n_tables}
  COMMENT "Generating message getters and tables from ${l10n_dir}/intl"
  VERBATIM)
# Other packages include l10n.h, which needs the getter list before they compile.
add_custom_target(core_base_l10n DEPENDS ${l10n_generated})
add_dependencies(core_base core_base_l10n)

target_sources(core_base PRIVATE
  "${l10n_dir}/intl/locale.cpp"
  "${l10n_dir}/intl/locale.h"
  "${l10n_dir}/intl/message_lookup.cpp"
  "${l10n_dir}/intl/message_lookup.h"
  "${l10n_dir}/intl/message_table_reader.cpp"
  "${l10n_dir}/intl/message_table_reader.h"
  "${l10n_dir}/intl/messages_all.cpp"
  "${l10n_dir}/intl/messages_all.h"
  "${l10n_dir}/l10n/l10n.cpp"
  "${l10n_dir}/l10n/l10n.h"
  "${l10n_dir}/l10n/text_providers.cpp"
  "${l10n_dir}/l10n/text_providers.h"
  ${l10n_generated})
target_include_directories(core_base PUBLIC "${l10n_out}")
