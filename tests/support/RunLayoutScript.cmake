# Runs a layout script at one frame size: the script's own steps after a `size` step, through
# RunHostScript.cmake, so a `checklayout` fault fails the test.
#   cmake -DDESKTOP=<exe> -DSCRIPT=<file> -DWORKDIR=<dir> -DSIZE=<WxH> -P RunLayoutScript.cmake
if(NOT DEFINED SIZE)
  message(FATAL_ERROR "RunLayoutScript.cmake needs -DSIZE=WxH")
endif()
file(READ ${SCRIPT} steps)
set(sized ${WORKDIR}-script/layout-${SIZE}.script)
file(WRITE ${sized} "size ${SIZE}\n${steps}")
set(SCRIPT ${sized})
include(${CMAKE_CURRENT_LIST_DIR}/RunHostScript.cmake)
