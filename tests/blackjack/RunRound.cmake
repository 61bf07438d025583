# Plays round.script over a fresh data folder (seed 7): box 1 (25 and a Pair of 5) and box 2 (25)
# stand against the dealer; 120 - 55 at the deal, 165 after the settlement, and the statistics hold
# the round.
# The faces in the order the script prints them (seed 7).
set(EXPECT_MATCHES
    "\"frame\": \"clubs_4\\.png\".*\"frame\": \"hearts_king\\.png\".*\"frame\": \"clubs_jack\\.png\".*\"frame\": \"hearts_4\\.png\".*\"frame\": \"clubs_8\\.png\".*\"frame\": \"clubs_6\\.png\".*\"frame\": \"diamonds_9\\.png\""
    "\"scene\": 14, \"phase\": \"deciding\", \"balance\": 65"
    "\"scene\": 14, \"phase\": \"betting\", \"balance\": 165, \"pending\": 0"
    "\"text\": \"[0-9]+(/[0-9]+)?\""
    "\"NUMBER_OF_COINS\":165[,}]"
    "\"GAMES_PLAYED\":1[,}]"
    "\"TOTAL_BJ\":-5[,}]"
    "\"LARGEST_SINGLE\":100[,}]"
    "\"OPEN_ROUND\":0[,}]")
include(${CMAKE_CURRENT_LIST_DIR}/../support/RunHostScript.cmake)
