# Runs the carrot-count tool headless over the source tree's assets and compares what it writes
# with assets/text/CarrotCountDump.txt (MODE=check), or copies it there (MODE=update).
# Inputs: BRIMBLE (the game), SOURCE_ROOT, BUILD_ROOT, WORK (a folder of its own), STAMP (check).
set(shipped "${SOURCE_ROOT}/assets/text/CarrotCountDump.txt")
set(counted "${WORK}/CarrotCountDump.txt")
set(regenerate "regenerate with: cmake --build ${BUILD_ROOT} --target update_carrot_count")

# A fresh save store: a count stored by an earlier run must not stand in for this one's.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(
  COMMAND "${BRIMBLE}" --headless --scene CountAllCarrots --script "${SOURCE_ROOT}/cmake/CountCarrots.script"
          --assets "${SOURCE_ROOT}/assets" --data-dir "${WORK}/data" --out "${WORK}"
  RESULT_VARIABLE status
  OUTPUT_FILE "${WORK}/run.log"
  ERROR_FILE "${WORK}/run.log")
if(NOT status EQUAL 0 OR NOT EXISTS "${counted}")
  file(STRINGS "${WORK}/run.log" errors REGEX "^(error|exception): ")
  list(TRANSFORM errors PREPEND "\n  ")
  list(JOIN errors "" errors)
  message(FATAL_ERROR "The carrot count did not finish (exit status ${status}; the run's log: ${WORK}/run.log)."
                      "${errors}\nIf the levels need more frames, raise the quit frame of cmake/CountCarrots.script.")
endif()

if(MODE STREQUAL "update")
  file(COPY_FILE "${counted}" "${shipped}")
  message(STATUS "Wrote ${shipped}")
  return()
endif()

# Reads a carrot-count file as the game does: "LEVEL:CARROTS" lines up to the first one that is not.
function(read_carrot_count file out_prefix)
  set(levels "")
  if(EXISTS "${file}")
    file(STRINGS "${file}" lines)
    foreach(line IN LISTS lines)
      if(NOT line MATCHES "^[ \t]*(-?[0-9]+)[ \t]*:[ \t]*(-?[0-9]+)[ \t\r]*$")
        break()
      endif()
      list(APPEND levels ${CMAKE_MATCH_1})
      set(${out_prefix}_${CMAKE_MATCH_1} ${CMAKE_MATCH_2} PARENT_SCOPE)
    endforeach()
  endif()
  set(${out_prefix}_levels ${levels} PARENT_SCOPE)
endfunction()

read_carrot_count("${counted}" now)
read_carrot_count("${shipped}" file)
set(problems "")
foreach(level IN LISTS now_levels)
  if(NOT DEFINED file_${level})
    list(APPEND problems "level ${level} has ${now_${level}} carrots, the file has no line for it")
  elseif(NOT file_${level} EQUAL now_${level})
    list(APPEND problems "level ${level} has ${now_${level}} carrots, the file says ${file_${level}}")
  endif()
endforeach()
foreach(level IN LISTS file_levels)
  if(NOT DEFINED now_${level})
    list(APPEND problems "the file lists level ${level}, which is not a level of the build")
  endif()
endforeach()
file(READ "${counted}" now_text)
set(file_text "")
if(EXISTS "${shipped}")
  file(READ "${shipped}" file_text)
endif()
if(NOT problems AND NOT now_text STREQUAL file_text)
  list(APPEND problems "its text differs from what the tool writes (order, spacing or line ends)")
endif()
if(problems)
  list(JOIN problems "; " problems)
  message(FATAL_ERROR "assets/text/CarrotCountDump.txt is stale: ${problems}; ${regenerate}")
endif()
file(TOUCH "${STAMP}")
