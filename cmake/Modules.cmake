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

# ht_table(NAME RULES a.cpp ... [RULES_TESTS t.cpp ...] SCREEN b.cpp ... [SCREEN_TESTS t.cpp ...]
#          [SCREEN_DEPS lib ...] [SCREEN_TEST_DEPS lib ...]): a table folder's two rooms. NAME_rules holds
# the engine-free rules, so its tests link the rules alone; NAME is the screen over the rules and the
# table kit, whose tests get the sandbox and the scripted host. Test files name a path below
# tests/NAME/ (or an absolute one).
function(ht_table name)
  cmake_parse_arguments(T "" "" "RULES;RULES_TESTS;SCREEN;SCREEN_TESTS;SCREEN_DEPS;SCREEN_TEST_DEPS" ${ARGN})
  ht_table_tests(rules_tests ${name} ${T_RULES_TESTS})
  ht_module(${name}_rules SOURCES ${T_RULES} DEPS cards TESTS ${rules_tests})
  ht_table_screen(${name} RULES ${name}_rules SOURCES ${T_SCREEN} TESTS ${T_SCREEN_TESTS}
    DEPS ${T_SCREEN_DEPS} TEST_DEPS ${T_SCREEN_TEST_DEPS})
endfunction()

# ht_table_screen(NAME RULES rules_target SOURCES a.cpp ... [TESTS t.cpp ...] [DEPS lib ...]
#                 [TEST_DEPS lib ...]): a table's screen over rules that another screen may share.
function(ht_table_screen name)
  cmake_parse_arguments(S "" "RULES" "SOURCES;TESTS;DEPS;TEST_DEPS" ${ARGN})
  ht_table_tests(tests ${name} ${S_TESTS})
  ht_module(${name} SOURCES ${S_SOURCES} DEPS ${S_RULES} table_kit shell_core engine plugins ${S_DEPS}
    TESTS ${tests} TEST_DEPS test_support desktop_host ${S_TEST_DEPS})
endfunction()

# ht_table_tests(OUT NAME t.cpp ...): the test files of table NAME as absolute paths in OUT.
function(ht_table_tests out name)
  set(paths)
  foreach(file IN LISTS ARGN)
    cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY ${PROJECT_SOURCE_DIR}/tests/${name} OUTPUT_VARIABLE path)
    list(APPEND paths ${path})
  endforeach()
  set(${out} ${paths} PARENT_SCOPE)
endfunction()
