# The Debian package of this build tree, made as ./package makes it and checked by Debian's own
# tools: lintian, desktop-file-validate and appstreamcli. Later tests use its unpacked contents.
if(TARGET koromu)
  set(PACKAGE_OUT ${CMAKE_CURRENT_BINARY_DIR}/package)
  set(PACKAGE_STAGING ${PACKAGE_OUT}/staging)
  add_test(NAME package_build COMMAND ${CMAKE_COMMAND} -DCPACK=${CMAKE_CPACK_COMMAND}
    -DCONFIG=${CMAKE_BINARY_DIR}/CPackConfig.cmake -DOUT=${PACKAGE_OUT}
    -P ${CMAKE_CURRENT_SOURCE_DIR}/package/build_package.cmake)
  set_tests_properties(package_build PROPERTIES FIXTURES_SETUP koromu_package LABELS package)

  add_test(NAME package_lintian COMMAND lintian --fail-on error,warning ${PACKAGE_OUT}/koromu.deb)
  add_test(NAME package_desktop_entry
    COMMAND desktop-file-validate ${PACKAGE_STAGING}/usr/share/applications/${KOROMU_APP_ID}.desktop)
  add_test(NAME package_metainfo
    COMMAND appstreamcli validate --no-net ${PACKAGE_STAGING}/usr/share/metainfo/${KOROMU_APP_ID}.metainfo.xml)
  add_test(NAME package_icons COMMAND ${CMAKE_COMMAND} -DICONS=${PACKAGE_STAGING}/usr/share/icons/hicolor
    "-DSIZES=${KOROMU_ICON_SIZES}" -P ${CMAKE_CURRENT_SOURCE_DIR}/package/check_icons.cmake)
  set_tests_properties(package_lintian package_desktop_entry package_metainfo package_icons
    PROPERTIES FIXTURES_REQUIRED koromu_package LABELS package)
endif()
