# The smoke run of the real app: it printed a scene and created its data folder.
set(EXPECT_MATCHES "\"type\": \"Scene\"")
set(EXPECT_PATHS data)
include(${CMAKE_CURRENT_LIST_DIR}/../support/RunHostScript.cmake)
