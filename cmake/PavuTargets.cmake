# Helpers that give every target of the project the same shape.
#
#   pavu_add_package(NAME core_module DEPS Qt6::Core ...)
#       one static library from packages/<NAME>/src/**/*.cpp; include root is
#       packages/, so headers read #include "core_module/src/base/either.h".
#   pavu_add_package_test(NAME core_module DEPS ...)
#       one GoogleTest executable from packages/<NAME>/test/*.cpp, cases
#       discovered by CTest.
#   pavu_target_defaults(target)
#       warnings (errors for our own code) and the common include roots.

function(pavu_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
    -Wno-missing-field-initializers)
  target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/packages" "${PROJECT_SOURCE_DIR}")
endfunction()

# With Ninja, moc is not run again when a re-glob adds a header declaring Q_OBJECT (the link then
# misses its vtable): when a target's source list changed since the last configure, its moc stamp
# is dropped so moc runs again.
function(pavu_moc_follows_sources target sources)
  list(SORT sources)
  string(REPLACE ";" "\n" listing "${sources}")
  set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt")
  if(EXISTS "${list_file}")
    file(READ "${list_file}" previous)
    if(NOT previous STREQUAL "${listing}\n")
      file(REMOVE "${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp")
    endif()
  endif()
  file(CONFIGURE OUTPUT "${list_file}" CONTENT "${listing}\n")
endfunction()

function(pavu_add_subdirectory_if_present dir)
  if(EXISTS "${PROJECT_SOURCE_DIR}/${dir}/CMakeLists.txt")
    add_subdirectory("${PROJECT_SOURCE_DIR}/${dir}")
  endif()
endfunction()

# Sources: every .cpp under src/, plus Qt's moc for headers that declare Q_OBJECT.
function(pavu_add_package)
  cmake_parse_arguments(P "MOC" "NAME" "DEPS;PRIVATE_DEPS;SOURCES" ${ARGN})
  set(dir "${PROJECT_SOURCE_DIR}/packages/${P_NAME}")
  if(P_SOURCES)
    set(sources ${P_SOURCES})
  else()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/src/*.cpp" "${dir}/src/*.h")
  endif()
  add_library(${P_NAME} STATIC ${sources})
  set_target_properties(${P_NAME} PROPERTIES AUTOMOC ON)
  pavu_moc_follows_sources(${P_NAME} "${sources}")
  pavu_target_defaults(${P_NAME})
  target_link_libraries(${P_NAME} PUBLIC ${P_DEPS} PRIVATE ${P_PRIVATE_DEPS})
endfunction()

function(pavu_add_package_test)
  if(NOT PAVU_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(P "" "NAME" "DEPS;SOURCES" ${ARGN})
  set(dir "${PROJECT_SOURCE_DIR}/packages/${P_NAME}")
  if(P_SOURCES)
    set(sources ${P_SOURCES})
  else()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/test/*.cpp" "${dir}/test/*.h")
  endif()
  if(NOT sources)
    return()
  endif()
  pavu_add_test_executable(${P_NAME}_test SOURCES ${sources} DEPS ${P_NAME} ${P_DEPS})
endfunction()

# One test executable, linked with the shared test main (Qt application under the
# offscreen platform), its cases registered with CTest.
function(pavu_add_test_executable target)
  cmake_parse_arguments(P "" "" "DEPS;SOURCES;ENVIRONMENT" ${ARGN})
  add_executable(${target} ${P_SOURCES})
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
  pavu_moc_follows_sources(${target} "${P_SOURCES}")
  pavu_target_defaults(${target})
  target_link_libraries(${target} PRIVATE ${P_DEPS} pavu_test_main)
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;PAVU_SOURCE_DIR=${PROJECT_SOURCE_DIR};PAVU_BINARY_DIR=${PROJECT_BINARY_DIR};${P_ENVIRONMENT}"
               TIMEOUT 120)
endfunction()
