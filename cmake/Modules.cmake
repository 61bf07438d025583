# One helper adds a room: a static library with its public headers, an alias,
# the project warnings and, when TESTS are given, its own GoogleTest executable.

add_library(project_warnings INTERFACE)
target_compile_options(project_warnings INTERFACE -Wall -Wextra)
if(HT_WERROR)
  target_compile_options(project_warnings INTERFACE -Werror)
endif()

add_library(project_sanitizers INTERFACE)
if(HT_SANITIZE)
  target_compile_options(project_sanitizers INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(project_sanitizers INTERFACE -fsanitize=address,undefined)
endif()
if(HT_FUZZ)
  # Coverage for libFuzzer in every library; the fuzz targets add the fuzzer's own main.
  # pointer-overflow stays recoverable so fuzz/ubsan.supp can excuse the JSON library's own case.
  target_compile_options(project_sanitizers INTERFACE -fsanitize=fuzzer-no-link,address,undefined
    -fno-omit-frame-pointer -fno-sanitize-recover=undefined -fsanitize-recover=pointer-overflow)
  target_link_options(project_sanitizers INTERFACE -fsanitize=address,undefined)
endif()

# ht_module(NAME SOURCES a.cpp ... [DEPS lib ...] [TESTS t.cpp ...] [TEST_DEPS lib ...])
function(ht_module name)
  cmake_parse_arguments(M "" "" "SOURCES;DEPS;TESTS;TEST_DEPS" ${ARGN})
  add_library(${name} STATIC ${M_SOURCES})
  add_library(ht::${name} ALIAS ${name})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
  target_link_libraries(${name} PUBLIC ${M_DEPS} project_sanitizers PRIVATE project_warnings)
  if(M_TESTS)
    ht_tests(${name}_tests SOURCES ${M_TESTS} DEPS ${name} ${M_TEST_DEPS})
  endif()
endfunction()

# ht_tests(NAME SOURCES t.cpp ... DEPS lib ...): a GoogleTest executable under CTest.
function(ht_tests name)
  cmake_parse_arguments(T "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gtest_main GTest::gmock project_warnings project_sanitizers)
  target_compile_definitions(${name} PRIVATE HT_SOURCE_DIR="${PROJECT_SOURCE_DIR}" HT_BINARY_DIR="${PROJECT_BINARY_DIR}")
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)
endfunction()
