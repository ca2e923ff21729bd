# The installer beside the zip, koromu-VERSION-setup.exe (packaging/windows/koromu.nsi): Debian's
# makensis with its 64-bit Unicode stubs, from the zip's folder once its programs are stripped.
find_program(MAKENSIS makensis REQUIRED)
set(KOROMU_SETUP_NAME koromu-${PROJECT_VERSION}-setup.exe CACHE INTERNAL "The installer's name")
set(KOROMU_SETUP ${CMAKE_BINARY_DIR}/${KOROMU_SETUP_NAME})
add_custom_target(koromu_setup ALL
  COMMAND ${MAKENSIS} -V2 -INPUTCHARSET UTF8 -DVERSION=${PROJECT_VERSION} -DFOLDER=${folder} -DICON=${KOROMU_ICON}
          -DOUTFILE=${KOROMU_SETUP} ${CMAKE_SOURCE_DIR}/packaging/windows/koromu.nsi
  BYPRODUCTS ${KOROMU_SETUP}
  COMMENT "Making ${KOROMU_SETUP_NAME}")
add_dependencies(koromu_setup koromu_zip)
