# Runs the fuzz target for SECONDS over CORPUS, seeded (each run) with the XML files of SEEDS and
# MORE_SEEDS: cmake -DFUZZER=… -DCORPUS=… -DSEEDS=… [-DMORE_SEEDS=…] -DSECONDS=30 -P run_fuzz.cmake
file(MAKE_DIRECTORY ${CORPUS})
file(GLOB seeds ${SEEDS}/*.xml ${MORE_SEEDS}/*.xml)
foreach(seed ${seeds})
  file(COPY ${seed} DESTINATION ${CORPUS})
endforeach()
execute_process(COMMAND ${FUZZER} -max_total_time=${SECONDS} -max_len=65536 -timeout=10 -rss_limit_mb=2048
  -print_final_stats=1 ${CORPUS} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the fuzz target found a fault (exit ${rc}); the input is in the working folder")
endif()
