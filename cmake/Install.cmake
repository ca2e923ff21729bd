# `cmake --install` lays the game out the Debian way, relative to the prefix: the program in
# games/, its data in share/games/koromu/Dat (found from the program's folder as
# ../share/games/koromu/Dat), and the desktop's menu entry, icons, metadata, manual, copyright and changelog.
set(KOROMU_APP_ID io.github.koromu.Koromu)
set(KOROMU_SUMMARY "Falling blob puzzle with chains and stages")
set(KOROMU_ICON_SIZES 16 32 48 64 128 256)
set(packaging ${CMAKE_SOURCE_DIR}/packaging)
set(generated ${CMAKE_BINARY_DIR}/packaging)

include(cmake/ReleaseDate.cmake)

# One description, in paragraphs, for the package and the metadata.
file(READ ${packaging}/description.txt description)
string(STRIP "${description}" description)
string(REPLACE "\n\n" "</p>\n    <p>" description_xml "${description}")
set(KOROMU_DESCRIPTION_XML "    <p>${description_xml}</p>\n")

# The copyright file carries the licence as written in LICENSE, below its title.
file(READ ${CMAKE_SOURCE_DIR}/LICENSE licence)
string(REGEX REPLACE "^MIT License\n\n" "" licence "${licence}")
string(STRIP "${licence}" licence)
string(REPLACE "\n" "\n " licence "${licence}")
string(REPLACE "\n \n" "\n .\n" licence "${licence}")
set(KOROMU_LICENSE_TEXT "License: Expat\n ${licence}")

configure_file(${packaging}/koromu.metainfo.xml.in ${generated}/${KOROMU_APP_ID}.metainfo.xml @ONLY)
configure_file(${packaging}/koromu.6.in ${generated}/koromu.6 @ONLY)
configure_file(${packaging}/copyright.in ${generated}/copyright @ONLY)

# Debian keeps manuals and changelogs compressed, without time stamps.
set(compressed ${generated}/koromu.6.gz ${generated}/changelog.gz)
add_custom_command(OUTPUT ${compressed}
  COMMAND gzip -9nc ${generated}/koromu.6 > ${generated}/koromu.6.gz
  COMMAND gzip -9nc ${packaging}/changelog > ${generated}/changelog.gz
  DEPENDS ${generated}/koromu.6 ${packaging}/changelog
  COMMENT "Compressing the manual and the changelog")
add_custom_target(koromu_papers ALL DEPENDS ${compressed})

install(TARGETS koromu RUNTIME DESTINATION games)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/Dat/ DESTINATION share/games/koromu/Dat
  FILES_MATCHING PATTERN MofuStage.dat PATTERN "*.wav" PATTERN "*.mid")
install(FILES ${packaging}/koromu.desktop DESTINATION share/applications RENAME ${KOROMU_APP_ID}.desktop)
foreach(size ${KOROMU_ICON_SIZES})
  install(FILES ${CMAKE_SOURCE_DIR}/assets/hicolor/koromu-${size}.png
    DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME koromu.png)
endforeach()
install(FILES ${generated}/${KOROMU_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${generated}/koromu.6.gz DESTINATION share/man/man6)
install(FILES ${generated}/copyright ${generated}/changelog.gz DESTINATION share/doc/koromu)
