# Compiler, linker and cache settings shared by every target of the build.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE Debug CACHE STRING "Build type" FORCE)
endif()
# The sanitizer build (scripts/test-asan, its own build folder): every target, precompiled headers
# included, gets the same flags, so ccache keeps its results apart from the plain build's.
option(PAVU_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
# Debug builds are for tests: without debug information the libraries compile about an eighth
# quicker, and a crash's backtrace still names the functions. A debugging session turns the line
# tables on; the sanitizer build always has them, its reports need them.
option(PAVU_DEBUG_LINES "Line tables in the Debug build" OFF)
if(PAVU_DEBUG_LINES OR PAVU_SANITIZE)
  set(PAVU_DEBUG_INFO -g1)
else()
  set(PAVU_DEBUG_INFO -g0)
endif()
set(CMAKE_CXX_FLAGS_DEBUG "-O0 ${PAVU_DEBUG_INFO}" CACHE STRING "" FORCE)
set(CMAKE_C_FLAGS_DEBUG "-O0 ${PAVU_DEBUG_INFO}" CACHE STRING "" FORCE)
if(PAVU_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# A unity batch of test code takes up to about 2.7 GB while it compiles: Ninja runs no more
# compiles at once than the memory holds, whatever the number of cores.
cmake_host_system_information(RESULT PAVU_MEMORY_MB QUERY TOTAL_PHYSICAL_MEMORY)
math(EXPR PAVU_COMPILE_JOBS "${PAVU_MEMORY_MB} / 3072")
if(PAVU_COMPILE_JOBS LESS 1)
  set(PAVU_COMPILE_JOBS 1)
endif()
set_property(GLOBAL APPEND PROPERTY JOB_POOLS pavu_compile=${PAVU_COMPILE_JOBS})
set(CMAKE_JOB_POOL_COMPILE pavu_compile)
set(CMAKE_JOB_POOL_PRECOMPILE_HEADER pavu_compile)

find_program(PAVU_CCACHE ccache)
if(PAVU_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER "${PAVU_CCACHE}")
  set(CMAKE_CXX_COMPILER_LAUNCHER "${PAVU_CCACHE}")
endif()

# The shipped build (any but Debug) puts each function and object in a section of its own, so the
# app's link can leave out what nothing reaches and lay out together what the start-up touches
# (tallo_win/CMakeLists.txt).
if(NOT MSVC)
  add_compile_options($<$<NOT:$<CONFIG:Debug>>:-ffunction-sections> $<$<NOT:$<CONFIG:Debug>>:-fdata-sections>)
endif()

find_program(PAVU_MOLD mold)
if(PAVU_MOLD)
  add_link_options(-fuse-ld=mold)
else()
  find_program(PAVU_LLD ld.lld)
  if(PAVU_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

# The package libraries are thin archives: they name their object files instead of copying
# them, which kept a second copy of every object (about 0.9 GB) in a build folder.
if(NOT MSVC)
  foreach(lang C CXX)
    set(CMAKE_${lang}_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
    set(CMAKE_${lang}_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
  endforeach()
endif()

# Qt is needed by nearly everything; find it once here.
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets Network Test)
# Qt Test would put the absolute source and build folders on every test's command line
# (QT_TESTCASE_SOURCEDIR/BUILDDIR, read only by QFINDTESTDATA and QTEST_MAIN, which no test
# uses); with them a fresh clone at another path could not reuse ccache's results.
set_property(TARGET Qt6::Test PROPERTY INTERFACE_COMPILE_DEFINITIONS QT_TESTLIB_LIB)
set(CMAKE_AUTOMOC OFF)
# AUTOMOC runs moc through cmake/pavu_moc.sh.in, which reads a plain header without the headers it
# includes (pavu_light_moc, at the end of the top-level CMakeLists.txt).
get_target_property(PAVU_QT_MOC Qt6::moc LOCATION)
configure_file("${CMAKE_CURRENT_LIST_DIR}/pavu_moc.sh.in" "${PROJECT_BINARY_DIR}/pavu_moc.sh" @ONLY
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
