# Plays tests/let_it_ride/host_round.script over a fresh data folder and checks the cards it drew and
# the balance after the round (seed 7, a first launch).
set(EXPECT_MATCHES
    "hand 1 card 1 clubs_king.png"
    "community card 2 dealt face down"
    "card turned hearts_10.png"
    "round over, balance 104"
    "\"NUMBER_OF_COINS\": *104")
include(${CMAKE_CURRENT_LIST_DIR}/../support/RunHostScript.cmake)
