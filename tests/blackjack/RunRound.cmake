# Plays round.script over a fresh data folder and checks that it printed the faces of two boxes and
# the dealer with their totals, that betting reopened, and that the round was recorded.
set(EXPECT_COUNT_PATTERN "\"frame\": \"(hearts|spades|diamonds|clubs)_[a-z0-9]+\\.png\"")
set(EXPECT_COUNT_AT_LEAST 6)
set(EXPECT_MATCHES "\"text\": \"[0-9]+(/[0-9]+)?\"" "\"phase\": \"betting\", \"balance\": [0-9]+" "\"GAMES_PLAYED\":1"
                   "\"NUMBER_OF_COINS\":[0-9]+")
include(${CMAKE_CURRENT_LIST_DIR}/../support/RunHostScript.cmake)
