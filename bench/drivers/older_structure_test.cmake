# simrun and vlr-project open a database of an older structure as the program
# does: upgraded through the template, the old file kept beside it as
# NAME.dat15, as private as it was.
#   cmake -DSIMRUN=... -DVLR_PROJECT=... -DFIXTURE=Bahnhof15.vlr -DDATA_DIR=... -DWORK_DIR=... -P this
set(ENV{VELMAROT_DATA_DIR} ${DATA_DIR})
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

function(expect_upgraded name)
  if(NOT EXISTS ${WORK_DIR}/${name}.dat15)
    message(FATAL_ERROR "${name}.dat15 was not kept")
  endif()
  file(READ ${FIXTURE} old)
  file(READ ${WORK_DIR}/${name}.dat15 kept)
  if(NOT kept STREQUAL old)
    message(FATAL_ERROR "${name}.dat15 is not the old file")
  endif()
  file(READ ${WORK_DIR}/${name}.vlr new)
  if(NOT new MATCHES "<ROWDATA><ROW [^>]*Version=\"17\"")
    message(FATAL_ERROR "${name}.vlr was not upgraded")
  endif()
  execute_process(COMMAND stat -c %a ${WORK_DIR}/${name}.dat15 OUTPUT_VARIABLE mode OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT mode STREQUAL "600")
    message(FATAL_ERROR "${name}.dat15 has the permissions ${mode}, not those of the old file (600)")
  endif()
endfunction()

foreach(name Sim Export)
  file(COPY_FILE ${FIXTURE} ${WORK_DIR}/${name}.vlr)
  execute_process(COMMAND chmod 600 ${WORK_DIR}/${name}.vlr)
endforeach()

# The run itself is refused for the fixture's data (a wagon without axle
# distances); what counts is that the file was opened and the run set up.
execute_process(COMMAND ${SIMRUN} ${WORK_DIR}/Sim.vlr --case 30 --mode 0
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT out MATCHES "case 30 mode 0:")
  message(FATAL_ERROR "simrun did not open the file:\n${out}${err}")
endif()
expect_upgraded(Sim)

execute_process(COMMAND ${VLR_PROJECT} export ${WORK_DIR}/Export.vlr --project 10 ${WORK_DIR}/Out.vlr
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "vlr-project failed (${rc}):\n${out}${err}")
endif()
expect_upgraded(Export)
file(REMOVE_RECURSE ${WORK_DIR})
