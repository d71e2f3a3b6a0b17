# The allocation counter of the benchmarks, shared with the tests that check a steady frame
# allocates nothing. Linking it replaces operator new in that program, so only those link it.
if(NOT TARGET allocation_counter)
  add_library(allocation_counter OBJECT "${CMAKE_SOURCE_DIR}/bench/AllocationCounter.cpp")
  target_compile_options(allocation_counter PRIVATE ${BRIMBLE_WARNINGS})
  target_include_directories(allocation_counter PUBLIC "${CMAKE_SOURCE_DIR}")
endif()
