# Plays round.script over a fresh data folder and checks that it printed the faces of two hands and
# the dealer, and that the round was recorded.
set(EXPECT_COUNT_PATTERN "\"frame\": \"((hearts|spades|diamonds|clubs)_[a-z0-9]+|joker)\\.png\"")
set(EXPECT_COUNT_AT_LEAST 15)
set(EXPECT_MATCHES "\"GAMES_PLAYED\":1" "\"NUMBER_OF_COINS\":[0-9]+" "\"OPEN_ROUND\":0")
include(${CMAKE_CURRENT_LIST_DIR}/../support/RunHostScript.cmake)
