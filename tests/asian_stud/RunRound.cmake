# Plays round.script over a fresh data folder (seed 7): hand 1 (Ante 25, Bonus 5) plays its three
# jacks, hand 3 (Ante 5) folds: 120 + 40 = 160, and the statistics hold the round.
# The faces in the order the script prints them (seed 7).
set(EXPECT_MATCHES
    "\"frame\": \"spades_jack\\.png\".*\"frame\": \"diamonds_jack\\.png\".*\"frame\": \"clubs_jack\\.png\".*\"frame\": \"hearts_5\\.png\".*\"frame\": \"diamonds_2\\.png\".*\"frame\": \"clubs_queen\\.png\".*\"frame\": \"diamonds_9\\.png\".*\"frame\": \"hearts_8\\.png\".*\"frame\": \"clubs_8\\.png\".*\"frame\": \"clubs_7\\.png\".*\"frame\": \"hearts_king\\.png\".*\"frame\": \"spades_6\\.png\".*\"frame\": \"clubs_ace\\.png\".*\"frame\": \"hearts_2\\.png\".*\"frame\": \"hearts_6\\.png\""
    "\"NUMBER_OF_COINS\":160[,}]"
    "\"GAMES_PLAYED\":1[,}]"
    "\"TOTAL_ASP\":40[,}]"
    "\"LARGEST_SINGLE\":45[,}]"
    "\"OPEN_ROUND\":0[,}]")
include(${CMAKE_CURRENT_LIST_DIR}/../support/RunHostScript.cmake)
