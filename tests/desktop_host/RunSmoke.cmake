# Runs the desktop executable headless over a fresh data folder and checks that it printed a scene.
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
if(NOT out MATCHES "\"type\": \"Scene\"")
  message(FATAL_ERROR "no scene in the tree output:\n${out}\n${err}")
endif()
if(NOT EXISTS ${WORKDIR}/data)
  message(FATAL_ERROR "the data folder was not created")
endif()
