# Helpers that give every target of the project the same shape.
#
#   pavu_add_package(NAME core_module DEPS Qt6::Core ...)
#       one static library from packages/<NAME>/src/**/*.cpp; include root is
#       packages/, so headers read #include "core_base/src/base/either.h".
#   pavu_add_package_test(NAME core_module DEPS ...)
#       one GoogleTest executable from packages/<NAME>/test/*.cpp, cases
#       discovered by CTest.
#   pavu_target_defaults(target)
#       warnings (errors for our own code) and the common include roots.
#   pavu_speed_up(target LIBRARY|BASE|TEST|FUZZ)
#       the shared precompiled header and the unity build; both package helpers and
#       pavu_add_test_executable call it, so a new package or test file needs no step of its own.
#
# Cold-build cost: every package library reuses one precompiled header (pavu_pch_library, or
# pavu_pch_base for widget-free ones), every test executable another (pavu_pch_test), the fuzz
# targets a third built with their sanitizer (pavu_pch_fuzz), and their sources compile in unity
# batches.
# -DPAVU_PCH=OFF -DPAVU_UNITY=OFF gives the plain build (each file on its own includes).

option(PAVU_PCH "Precompiled headers shared by the package and test targets" ON)
option(PAVU_UNITY "Unity builds of the package and test targets" ON)
# 128: a batch compiles the headers and the templates its files share once; 16 against 8 saved
# about a fifth of a cold build, 32 against 16 about a seventh of a package's, two erp_module
# batches of 32 compiled as one of 64 took about a seventh less CPU, and two erp_module or
# pos_module batches of 64 as one of 128 took about an eighth less, at 2 GB of memory.
set(PAVU_UNITY_BATCH 128 CACHE STRING "Source files per unity batch")
# Test programs: two batches of 32 pos_module tests compiled as one of 64 took a fifth less CPU, and
# 80 against 64 (two batches instead of three of the pos_module, erp_module and data_module tests)
# a sixteenth less, at up to 2.7 GB.
set(PAVU_TEST_UNITY_BATCH 80 CACHE STRING "Source files per unity batch of a test program")

function(pavu_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
    -Wno-missing-field-initializers)
  # GCC 12's flow warnings at -O2/-O3 report standard-library string, vector and variant copies
  # that are fine (its known false positives), the more so under the sanitizers' instrumentation;
  # optimised and sanitizer builds keep them as warnings only. Debug builds, which CI runs, stay
  # strict.
  # clang: typeid(*pointer) is meant to look at the object, and a Qt model's own removeColumns or
  # insertColumns hiding the base overloads is intended.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_compile_options(${target} PRIVATE -Wno-potentially-evaluated-expression -Wno-overloaded-virtual)
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE
      $<$<OR:$<NOT:$<CONFIG:Debug>>,$<BOOL:${PAVU_SANITIZE}>>:-Wno-error=maybe-uninitialized -Wno-error=restrict
        -Wno-error=array-bounds -Wno-error=stringop-overflow -Wno-error=stringop-overread>)
  endif()
  target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/packages" "${PROJECT_SOURCE_DIR}")
  # Blocs and cubits have an emit() member, so Qt's "emit" keyword is off everywhere (signals are
  # sent with Q_EMIT); one setting for all targets also lets them share one precompiled header.
  target_compile_definitions(${target} PUBLIC QT_NO_EMIT)
endfunction()

# The heavy headers nearly every file pays for; only library headers, no header of ours, so
# the precompiled header stays valid whatever the package.
set(PAVU_PCH_LIBRARY_HEADERS
  <algorithm> <chrono> <cstdint> <functional> <map> <memory> <optional> <set> <string>
  <string_view> <unordered_map> <utility> <variant> <vector>
  <QByteArray> <QDateTime> <QDebug> <QList> <QObject> <QPointer> <QString> <QVariant>
  <QWidget> <QCoro/QCoroTask> <nlohmann/json.hpp> "${PROJECT_SOURCE_DIR}/cmake/pch/json_instances.h")
# Widget-free packages get the same header without <QWidget>, so a widget type they use unseen
# fails to compile instead of coming in through the shared header.
set(PAVU_PCH_BASE_HEADERS ${PAVU_PCH_LIBRARY_HEADERS})
list(REMOVE_ITEM PAVU_PCH_BASE_HEADERS <QWidget>)
# Tests add Qt Test and the widgets most of them drive: each unity batch of tests parsed Qt Test
# alone for one to two seconds.
set(PAVU_PCH_TEST_HEADERS ${PAVU_PCH_LIBRARY_HEADERS}
  <filesystem> <fstream> <QDir> <QFile> <QTemporaryDir> <QElapsedTimer> <QTimer>
  <QApplication> <QImage> <QLabel> <QLineEdit> <QPushButton> <QScrollArea> <QScrollBar> <QVBoxLayout>
  <QSignalSpy> <QTest> <gmock/gmock.h> <gtest/gtest.h>)

# The targets that own the two precompiled headers; the others reuse them (REUSE_FROM), which
# works because every target has the same compile options and the headers read no macro of ours.
function(pavu_pch_host name kind)
  if(TARGET ${name})
    return()
  endif()
  find_package(QCoro6 REQUIRED COMPONENTS Core)
  find_package(nlohmann_json REQUIRED)
  set(source "${PROJECT_BINARY_DIR}/pavu_pch/${name}.cpp")
  if(NOT EXISTS "${source}")
    file(WRITE "${source}" "// Compiles the precompiled header ${name}; empty on purpose.\n")
  endif()
  add_library(${name} STATIC "${source}")
  pavu_target_defaults(${name})
  # Every user links Qt6::Core (QT_CORE_LIB, QT_NO_DEBUG outside Debug); of the others only the
  # include folders: a definition the owner has and a user lacks (QT_GUI_LIB ...) would make GCC
  # reject the header, so the owner defines no more than every user does.
  target_link_libraries(${name} PRIVATE Qt6::Core)
  set(libraries Qt6::Gui Qt6::Widgets QCoro6::Core nlohmann_json::nlohmann_json)
  set(headers ${PAVU_PCH_LIBRARY_HEADERS})
  if(kind STREQUAL "BASE")
    set(libraries QCoro6::Core nlohmann_json::nlohmann_json)
    set(headers ${PAVU_PCH_BASE_HEADERS})
  elseif(kind STREQUAL "TEST")
    list(APPEND libraries GTest::gtest GTest::gmock)
    set(headers ${PAVU_PCH_TEST_HEADERS})
    # Every test program links Qt Widgets, Qt Test and Qt Network (pavu_test_main); Qt Test reads
    # their definitions to declare its widget and network helpers.
    target_link_libraries(${name} PRIVATE Qt6::Widgets Qt6::Test Qt6::Network)
    target_compile_options(${name} PRIVATE $<TARGET_PROPERTY:GTest::gtest,INTERFACE_COMPILE_OPTIONS>)
    pavu_test_debug_level(${name})
  elseif(kind STREQUAL "FUZZ")
    # Clang takes a precompiled header only under the same sanitizer flags.
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  endif()
  foreach(library IN LISTS libraries)
    target_include_directories(${name} SYSTEM PRIVATE $<TARGET_PROPERTY:${library},INTERFACE_INCLUDE_DIRECTORIES>)
  endforeach()
  target_precompile_headers(${name} PRIVATE ${headers})
endfunction()

# Test code is built without debug information even with PAVU_DEBUG_LINES: about a fifth of its
# compile time, and a failing test names its file and line anyway. The sanitizer build keeps the
# line tables everywhere, its reports need them.
function(pavu_test_debug_level target)
  if(NOT PAVU_SANITIZE)
    target_compile_options(${target} PRIVATE $<$<CONFIG:Debug>:-g0>)
  endif()
endfunction()

# The JSON code the precompiled headers declare compiled (cmake/pch/json_instances.h).
function(pavu_json_instances)
  if(TARGET pavu_json_instances)
    return()
  endif()
  find_package(nlohmann_json REQUIRED)
  add_library(pavu_json_instances STATIC "${PROJECT_SOURCE_DIR}/cmake/pch/json_instances.cpp")
  pavu_target_defaults(pavu_json_instances)
  target_link_libraries(pavu_json_instances PUBLIC nlohmann_json::nlohmann_json)
endfunction()

function(pavu_speed_up target kind)
  if(PAVU_PCH)
    if(kind STREQUAL "TEST")
      set(host pavu_pch_test)
    elseif(kind STREQUAL "BASE")
      set(host pavu_pch_base)
    elseif(kind STREQUAL "FUZZ")
      set(host pavu_pch_fuzz)
    else()
      set(host pavu_pch_library)
    endif()
    pavu_pch_host(${host} ${kind})
    target_precompile_headers(${target} REUSE_FROM ${host})
    pavu_json_instances()
    target_link_libraries(${target} PRIVATE pavu_json_instances)
    # The shared header holds Qt Core: a package that uses no Qt still needs its includes and
    # definitions for the header to be taken.
    target_link_libraries(${target} PRIVATE Qt6::Core)
  endif()
  if(PAVU_UNITY)
    set(batch ${PAVU_UNITY_BATCH})
    if(kind STREQUAL "TEST")
      set(batch ${PAVU_TEST_UNITY_BATCH})
    endif()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
    # GCC takes the .cpp files of a batch for headers and would flag every test fixture and
    # file-local type they use; in a plain build the warning stays on.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
    # A batch includes its files by absolute path; __FILE__ (asserts, Qt's log context, test
    # failures) is written from the source root instead, so clones at other paths share ccache.
    target_compile_options(${target} PRIVATE "-fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=")
  endif()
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

# Every AUTOMOC target under `dir` runs moc through the project's wrapper (cmake/pavu_moc.sh.in);
# a Windows host runs moc itself.
function(pavu_light_moc dir)
  if(CMAKE_HOST_WIN32)
    return()
  endif()
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(automoc ${target} AUTOMOC)
    if(automoc)
      set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE "${PROJECT_BINARY_DIR}/pavu_moc.sh")
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    pavu_light_moc("${subdirectory}")
  endforeach()
endfunction()

function(pavu_add_subdirectory_if_present dir)
  if(EXISTS "${PROJECT_SOURCE_DIR}/${dir}/CMakeLists.txt")
    add_subdirectory("${PROJECT_SOURCE_DIR}/${dir}")
  endif()
endfunction()

# Data code uses no widgets, and the build holds it to that: cmake/widget_free comes before Qt's
# own folders and stands in for the headers that every Qt Gui and Qt Widgets header includes
# first, so including one stops the build, also when it comes through a linked target's folders.
function(pavu_widget_free target)
  target_include_directories(${target} BEFORE PRIVATE "${PROJECT_SOURCE_DIR}/cmake/widget_free")
endfunction()

# Sources: every .cpp under src/, plus Qt's moc for headers that declare Q_OBJECT.
# WIDGET_FREE: the package's code may include no header of Qt Gui or Qt Widgets.
function(pavu_add_package)
  cmake_parse_arguments(P "MOC;WIDGET_FREE" "NAME" "DEPS;PRIVATE_DEPS;SOURCES" ${ARGN})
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
  if(P_WIDGET_FREE)
    pavu_widget_free(${P_NAME})
    pavu_speed_up(${P_NAME} BASE)
  else()
    pavu_speed_up(${P_NAME} LIBRARY)
  endif()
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
# offscreen platform), registered with CTest one suite per test (see pavu_list_suites.cmake).
function(pavu_add_test_executable target)
  cmake_parse_arguments(P "" "" "DEPS;SOURCES;ENVIRONMENT" ${ARGN})
  add_executable(${target} ${P_SOURCES})
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
  pavu_moc_follows_sources(${target} "${P_SOURCES}")
  pavu_target_defaults(${target})
  pavu_speed_up(${target} TEST)
  pavu_test_debug_level(${target})
  target_link_libraries(${target} PRIVATE ${P_DEPS} pavu_test_main)
  pavu_register_test_suites(${target}
    "QT_QPA_PLATFORM=offscreen;PAVU_SOURCE_DIR=${PROJECT_SOURCE_DIR};PAVU_BINARY_DIR=${PROJECT_BINARY_DIR};${P_ENVIRONMENT}")
endfunction()

# The suites are listed when the program is linked; CTest reads the list through a stub that
# reports a program not built yet instead of silently running nothing.
function(pavu_register_test_suites target environment)
  set(ctest_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  set(properties_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suite_properties.txt")
  file(CONFIGURE OUTPUT "${properties_file}" CONTENT "ENVIRONMENT [==[${environment}]==] TIMEOUT 600")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND "${CMAKE_COMMAND}" "-DEXECUTABLE=$<TARGET_FILE:${target}>" "-DTARGET=${target}"
            "-DCTEST_FILE=${ctest_file}" "-DPROPERTIES_FILE=${properties_file}"
            -P "${PROJECT_SOURCE_DIR}/cmake/pavu_list_suites.cmake"
    VERBATIM)
  set(stub "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake")
  file(CONFIGURE OUTPUT "${stub}" CONTENT
"if(EXISTS [==[${ctest_file}]==])
  include([==[${ctest_file}]==])
else()
  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${stub}")
endfunction()
