# Plays one of the bonus screens' scripts (CASE: daily_bonus, store, leaderboard, overlay) over a fresh
# data folder and checks what it printed (seed 7, a first launch).
if(CASE STREQUAL "daily_bonus")
  # The nine of clubs, 90 coins on the first launch's 120, the day taken and nothing left held.
  set(EXPECT_MATCHES
      "\"frame\": \"clubs_9.png\""
      "\"text\": \"210\""
      "\"NUMBER_OF_COINS\":210"
      "\"PENDING_CREDIT\":0"
      "\"TODAY\":15,\"TODAY_DATE\":20240315")
elseif(CASE STREQUAL "store")
  # Failed: nothing; cancelled: 88; the next day posted: 88; the follow reward: 50.
  set(EXPECT_MATCHES
      "after failed share\n[^\n]*\"NUMBER_OF_COINS\":120,[^\n]*\"TOTAL_SHARES\":0"
      "after cancelled share\n[^\n]*\"NUMBER_OF_COINS\":208,[^\n]*\"TOTAL_SHARES\":1"
      "after posted share and follow\n[^\n]*\"LAST_SHARE_DATE\":20240616,[^\n]*\"NUMBER_OF_COINS\":346,[^\n]*\"SHOW_FB\":false,[^\n]*\"TOTAL_SHARES\":2"
      "QMLOG onSharedFailed"
      "QMLOG onSharedCancel"
      "QMLOG onSharedSuccess"
      "openURL: https://www.facebook.com/")
elseif(CASE STREQUAL "leaderboard")
  set(EXPECT_MATCHES
      "\"text\": \"Coin balance\""
      "\"text\": \"Total winnings: Asian Stud\""
      "plugins GameService: show leaderboard coin_balance"
      "plugins GameService: show leaderboard single_win"
      "plugins GameService: show achievements"
      "plugins GameService: show leaderboard total_win_asp")
elseif(CASE STREQUAL "overlay")
  # The overlay is still there after the refused close, gone after the second; the table shows 170.
  set(EXPECT_MATCHES
      "still open\n{\n *\"type\": \"Menu\",\n *\"tag\": 410"
      "closed\n"
      "\"text\": \"170\""
      "\"NUMBER_OF_COINS\":170")
else()
  message(FATAL_ERROR "RunBonusScript.cmake: unknown CASE ${CASE}")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/../support/RunHostScript.cmake)
