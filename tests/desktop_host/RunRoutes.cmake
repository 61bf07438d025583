# Plays routes.script: each tile's tap reaches its table, in the script's order.
set(scenes 13 9 14 12 15 11 13 11 12 14 9 15)
set(order "")
foreach(scene IN LISTS scenes)
  string(APPEND order "\"scene\": ${scene}, .*")
endforeach()
set(EXPECT_MATCHES "${order}")
include(${CMAKE_CURRENT_LIST_DIR}/../support/RunHostScript.cmake)
