# Plays round.script over a fresh data folder and checks that it printed the faces of two hands and
# the dealer, that the table is back to betting, and that the round was recorded.
set(EXPECT_COUNT_PATTERN "\"frame\": \"(hearts|spades|diamonds|clubs)_[a-z0-9]+\\.png\"")
set(EXPECT_COUNT_AT_LEAST 15)
set(EXPECT_MATCHES "\"scene\": 12, \"phase\": \"betting\"" "\"GAMES_PLAYED\":1" "\"NUMBER_OF_COINS\":[0-9]+")
include(${CMAKE_CURRENT_LIST_DIR}/../support/RunHostScript.cmake)
