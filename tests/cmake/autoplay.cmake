# The shipped stage list must be clearable: the computer player plays every stage of it with the
# default number of seeds, and the test fails on any stage it never clears.
if(TARGET koromu)
  add_test(NAME prove_shipped_stages COMMAND koromu --prove-stages --data ${CMAKE_BINARY_DIR})
  set_tests_properties(prove_shipped_stages PROPERTIES TIMEOUT 600)
endif()
