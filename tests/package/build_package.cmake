# Makes the Debian package of the build tree CONFIG describes, as ./package does, into OUT:
# OUT/koromu.deb, and its contents unpacked under OUT/staging.
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${CPACK} --config ${CONFIG} -B ${OUT}/cpack
  RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cpack failed:\n${log}")
endif()
file(GLOB debs ${OUT}/cpack/koromu_*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "cpack made ${count} packages, not one:\n${log}")
endif()
file(RENAME ${debs} ${OUT}/koromu.deb)
execute_process(COMMAND dpkg-deb -x ${OUT}/koromu.deb ${OUT}/staging RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "dpkg-deb cannot unpack ${OUT}/koromu.deb")
endif()
