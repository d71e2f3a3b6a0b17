# The shipped carrot count, assets/text/CarrotCountDump.txt, must match the levels (docs/levels.md,
# "Counting carrots"). After brimble is built, and again whenever a scene, a template, the build
# list or the file changes, the carrot-count tool runs headless and the build stops when the file
# disagrees with what it counts. The target update_carrot_count writes the file afresh.
file(GLOB CARROT_COUNT_INPUTS CONFIGURE_DEPENDS "${BRIMBLE_ASSETS_DIR}/scenes/*.json"
     "${BRIMBLE_ASSETS_DIR}/templates/*.json")
set(CARROT_COUNT_DIR "${CMAKE_BINARY_DIR}/carrot-count")
set(CARROT_COUNT_RUN
    "${CMAKE_COMMAND}" "-DBRIMBLE=$<TARGET_FILE:brimble>" "-DSOURCE_ROOT=${CMAKE_SOURCE_DIR}"
    "-DBUILD_ROOT=${CMAKE_BINARY_DIR}" "-DWORK=${CARROT_COUNT_DIR}")
set(CARROT_COUNT_SCRIPT "${CMAKE_SOURCE_DIR}/cmake/CheckCarrotCount.cmake")

set(stamp "${CARROT_COUNT_DIR}/checked")
add_custom_command(
  OUTPUT "${stamp}"
  COMMAND ${CARROT_COUNT_RUN} -DMODE=check "-DSTAMP=${stamp}" -P "${CARROT_COUNT_SCRIPT}"
  DEPENDS brimble ${CARROT_COUNT_INPUTS} "${BRIMBLE_ASSETS_DIR}/build.json"
          "${BRIMBLE_ASSETS_DIR}/text/CarrotCountDump.txt" "${CMAKE_SOURCE_DIR}/cmake/CountCarrots.script"
          "${CARROT_COUNT_SCRIPT}"
  COMMENT "Counting the carrots of every level against assets/text/CarrotCountDump.txt"
  VERBATIM)
add_custom_target(carrot_count_check ALL DEPENDS "${stamp}")

add_custom_target(update_carrot_count
  COMMAND ${CARROT_COUNT_RUN} -DMODE=update -P "${CARROT_COUNT_SCRIPT}"
  COMMENT "Writing assets/text/CarrotCountDump.txt from the levels"
  VERBATIM)
add_dependencies(update_carrot_count brimble)
