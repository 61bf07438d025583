# Plays round.script over a fresh data folder: ace and four up, RAISE, a two between them pays 4 to 1
# on the ante and the raise (240 won, both stakes back), and the round is recorded.
set(EXPECT_MATCHES "\"scene\": 13, \"phase\": \"betting\", \"balance\": 90"
    "\"scene\": 13, \"phase\": \"deciding\", \"balance\": 90"
    "\"frame\": \"clubs_ace.png\"" "\"frame\": \"diamonds_4.png\"" "\"frame\": \"spades_2.png\""
    "\"balance\": 360" "\"GAMES_PLAYED\":1[,}]" "\"NUMBER_OF_COINS\":360[,}]" "\"TOTAL_RDP\":240[,}]"
    "\"LARGEST_SINGLE\":240[,}]" "\"OPEN_ROUND\":0[,}]")
include(${CMAKE_CURRENT_LIST_DIR}/../support/RunHostScript.cmake)
