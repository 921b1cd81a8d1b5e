# Localisation of core_base: the message tables (messages_<locale>.json, compiled
# in), their lookup, and the getters generated from the English table, so the
# getters and the tables cannot drift apart. Included by core_base's CMakeLists.
#
# A getter that only one of the packages below names is declared in that package's
# class (<package>/generated/l10n/<short>_texts.h, e.g. pos_module::PosTexts), so a
# new text recompiles only the files of that package that name texts; a getter
# named anywhere else, or in two of them, is shared and declared in S (l10n.h).
set(l10n_own_packages erp_module pos_module user_module)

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
# It reads the whole tree after every source edit: optimised even in a debug build.
target_compile_options(core_base_l10n_gen PRIVATE -O2)

# The C++ files of the tree, read for the getters they name. A getter moves between
# S and a package's class as its uses change; the files are rewritten only when
# their content changes, so an edit that moves nothing recompiles nothing more.
set(l10n_scanned)
foreach(dir packages bench fuzz tests runner tools tallo_win diff engine sysmeter_plugin spdlogger)
  if(IS_DIRECTORY "${CMAKE_SOURCE_DIR}/${dir}")
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      "${CMAKE_SOURCE_DIR}/${dir}/*.h" "${CMAKE_SOURCE_DIR}/${dir}/*.hpp"
      "${CMAKE_SOURCE_DIR}/${dir}/*.cpp" "${CMAKE_SOURCE_DIR}/${dir}/*.cc")
    list(APPEND l10n_scanned ${found})
  endif()
endforeach()
list(SORT l10n_scanned)
list(JOIN l10n_scanned "\n" l10n_list)
string(REPLACE "${CMAKE_SOURCE_DIR}/" "" l10n_list "${l10n_list}")
# Written only when the list changes.
file(CONFIGURE OUTPUT "${l10n_out}/scanned_sources.txt" CONTENT "${l10n_list}\n" @ONLY)

set(l10n_generated
  "${l10n_out}/core_base/generated/l10n/s_getters.inc"
  "${l10n_out}/s_getters.cpp"
  "${l10n_out}/message_tables.cpp")
set(l10n_generated_cpp "${l10n_out}/s_getters.cpp" "${l10n_out}/message_tables.cpp")
set(l10n_own_args)
foreach(package IN LISTS l10n_own_packages)
  string(REGEX REPLACE "_module$" "" short "${package}")
  list(APPEND l10n_generated
    "${l10n_out}/${package}/generated/l10n/${short}_texts.h"
    "${l10n_out}/texts_${package}.cpp")
  list(APPEND l10n_generated_cpp "${l10n_out}/texts_${package}.cpp")
  list(APPEND l10n_own_args --own ${package})
endforeach()
add_custom_command(
  OUTPUT ${l10n_generated}
  COMMAND core_base_l10n_gen "${l10n_out}" --root "${CMAKE_SOURCE_DIR}"
          --sources "${l10n_out}/scanned_sources.txt" ${l10n_own_args} ${l10n_tables}
  DEPENDS core_base_l10n_gen ${l10n_tables} "${l10n_out}/scanned_sources.txt" ${l10n_scanned}
  COMMENT "Generating message getters and tables from ${l10n_dir}/intl"
  VERBATIM)
# Each generated source compiles on its own, so a new text compiles one of them.
set_source_files_properties(${l10n_generated_cpp} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
# Other packages include l10n.h and their own texts header before they compile.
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
