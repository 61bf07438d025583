# Plays round.script over a fresh data folder (seed 7): hand 1 (Ante 25) holds A K Q and plays, hand 3
# (Ante 5) folds; the dealer's pair of twos qualifies. The straight wins its Ante, Play and Ante bonus
# (75), the fold loses 5: 120 - 30 + 100 = 190, and the statistics hold the round.
# The faces in the order the script prints them (seed 7).
set(EXPECT_MATCHES
    "\"frame\": \"clubs_ace\\.png\".*\"frame\": \"hearts_queen\\.png\".*\"frame\": \"clubs_king\\.png\".*\"frame\": \"diamonds_4\\.png\".*\"frame\": \"clubs_6\\.png\".*\"frame\": \"diamonds_3\\.png\".*\"frame\": \"spades_2\\.png\".*\"frame\": \"hearts_2\\.png\".*\"frame\": \"clubs_9\\.png\""
    "\"scene\": 11, \"phase\": \"deciding\", \"balance\": 90"
    "\"scene\": 11, \"phase\": \"betting\", \"balance\": 190, \"pending\": 0"
    "\"NUMBER_OF_COINS\":190[,}]"
    "\"GAMES_PLAYED\":1[,}]"
    "\"TOTAL_3C\":70[,}]"
    "\"LARGEST_SINGLE\":75[,}]"
    "\"OPEN_ROUND\":0[,}]")
include(${CMAKE_CURRENT_LIST_DIR}/../support/RunHostScript.cmake)
