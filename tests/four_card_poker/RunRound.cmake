# Plays round.script over a fresh data folder (seed 7): hand 1 (Ante 25) raises 2X on ace high and
# loses to the dealer's pair of twos (75), hand 3 (Ante 5) folds: 120 - 80 = 40, and the statistics
# hold the round.
# The faces in the order the script prints them (seed 7).
set(EXPECT_MATCHES
    "\"frame\": \"clubs_ace\\.png\".*\"frame\": \"hearts_queen\\.png\".*\"frame\": \"clubs_king\\.png\".*\"frame\": \"clubs_4\\.png\".*\"frame\": \"hearts_3\\.png\".*\"frame\": \"diamonds_4\\.png\".*\"frame\": \"clubs_6\\.png\".*\"frame\": \"diamonds_3\\.png\".*\"frame\": \"clubs_3\\.png\".*\"frame\": \"spades_7\\.png\".*\"frame\": \"spades_2\\.png\".*\"frame\": \"hearts_2\\.png\".*\"frame\": \"spades_king\\.png\".*\"frame\": \"hearts_5\\.png\".*\"frame\": \"clubs_9\\.png\""
    "\"scene\": 12, \"phase\": \"betting\", \"balance\": 40, \"pending\": 0"
    "\"NUMBER_OF_COINS\":40[,}]"
    "\"GAMES_PLAYED\":1[,}]"
    "\"TOTAL_4C\":-80[,}]"
    "\"LARGEST_SINGLE\":0[,}]"
    "\"OPEN_ROUND\":0[,}]")
include(${CMAKE_CURRENT_LIST_DIR}/../support/RunHostScript.cmake)
