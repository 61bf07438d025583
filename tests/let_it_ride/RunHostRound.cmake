# Plays tests/let_it_ride/host_round.script through the headless desktop over a fresh data folder
# and checks the cards it drew and the balance after the round (seed 7, a first launch).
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
foreach(expected
    "hand 1 card 1 clubs_king.png"
    "community card 2 hearts_10.png"
    "round over, balance 104"
    "\"NUMBER_OF_COINS\": *104")
  if(NOT out MATCHES "${expected}")
    message(FATAL_ERROR "missing \"${expected}\" in the output:\n${out}\n${err}")
  endif()
endforeach()
