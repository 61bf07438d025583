# Plays round.script with the desktop executable over a fresh data folder and checks that it printed
# the dealt faces and the balance.
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})
execute_process(
  COMMAND ${DESKTOP} --headless --quiet --data-dir ${WORKDIR}/data --script ${SCRIPT}
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "desktop exited with ${rc}\n${err}")
endif()
string(REGEX MATCHALL "\"frame\": \"(hearts|spades|diamonds|clubs)_[a-z0-9]+\\.png\"" faces "${out}")
list(LENGTH faces count)
if(count LESS 9)
  message(FATAL_ERROR "expected the faces of two hands and the dealer, found ${count}:\n${out}")
endif()
if(NOT out MATCHES "\"GAMES_PLAYED\":1" OR NOT out MATCHES "\"NUMBER_OF_COINS\":[0-9]+")
  message(FATAL_ERROR "the round was not recorded:\n${out}")
endif()
