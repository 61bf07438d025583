# Runs a script through the headless desktop over a fresh data folder and checks what it printed.
#   cmake -DDESKTOP=<exe> -DSCRIPT=<file> -DWORKDIR=<dir> [expectations] -P RunHostScript.cmake
#   SIZE                  (optional) the frame size, WxH, given as --size
#   LANGUAGE              (optional) the device language (en fr it de es ru ja), given as --language
# Expectations (a wrapper script may set them and include this file instead):
#   EXPECT_MATCHES        regular expressions the output must each match (a list: $<SEMICOLON> in add_test)
#   EXPECT_COUNT_PATTERN  a regular expression, with EXPECT_COUNT_AT_LEAST: how often it must match at least
#   EXPECT_PATHS          paths under WORKDIR that must exist afterwards
foreach(required DESKTOP SCRIPT WORKDIR)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "RunHostScript.cmake needs -D${required}=...")
  endif()
endforeach()

set(size_args)
if(DEFINED SIZE)
  set(size_args --size ${SIZE})
endif()

if(DEFINED LANGUAGE)
  list(APPEND size_args --language ${LANGUAGE})
endif()

file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})
execute_process(
  COMMAND ${DESKTOP} --headless --quiet ${size_args} --data-dir ${WORKDIR}/data --script ${SCRIPT}
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "desktop exited with ${rc}\n${err}")
endif()

foreach(expected IN LISTS EXPECT_MATCHES)
  if(NOT out MATCHES "${expected}")
    message(FATAL_ERROR "missing \"${expected}\" in the output:\n${out}\n${err}")
  endif()
endforeach()

if(DEFINED EXPECT_COUNT_PATTERN)
  string(REGEX MATCHALL "${EXPECT_COUNT_PATTERN}" found "${out}")
  list(LENGTH found count)
  if(count LESS EXPECT_COUNT_AT_LEAST)
    message(FATAL_ERROR "expected \"${EXPECT_COUNT_PATTERN}\" at least ${EXPECT_COUNT_AT_LEAST} times, "
                        "found ${count}:\n${out}")
  endif()
endif()

foreach(path IN LISTS EXPECT_PATHS)
  if(NOT EXISTS ${WORKDIR}/${path})
    message(FATAL_ERROR "${WORKDIR}/${path} was not created")
  endif()
endforeach()
