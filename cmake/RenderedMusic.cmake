# The eight tracks as the Linux window's synthesiser plays them, for the builds that have no
# FluidSynth of their own (the page, Windows): Debian's FluidSynth with the same soundfont and
# settings (cmake/SynthSettings.cmake), then Ogg Vorbis for SDL2_mixer. render_music(FOLDER VAR)
# writes FOLDER/Mofu0.ogg to Mofu7.ogg and sets VAR to them; SOUNDFONT names the soundfont.
find_program(FLUIDSYNTH fluidsynth REQUIRED)
find_program(OGGENC oggenc REQUIRED)
set(SOUNDFONT /usr/share/sounds/sf2/TimGM6mb.sf2)
if(NOT EXISTS ${SOUNDFONT})
  message(FATAL_ERROR "${SOUNDFONT} is missing (scripts/setup.sh installs it)")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/SynthSettings.cmake)
# The settings are read when configuring: a change to them configures anew.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${SYNTH_SETTINGS})

function(render_music folder var)
  koromu_synth_arguments(synth_arguments)
  koromu_synth_commands(synth_commands)
  set(synth_config ${CMAKE_BINARY_DIR}/music/synth.cfg)
  file(CONFIGURE OUTPUT ${synth_config} CONTENT "${synth_commands}\n")
  set(outputs "")
  foreach(n RANGE 0 7)
    set(wav ${CMAKE_BINARY_DIR}/music/Mofu${n}.wav)
    add_custom_command(OUTPUT ${folder}/Mofu${n}.ogg
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/music ${folder}
      COMMAND ${FLUIDSYNTH} -q -n -i ${synth_arguments} -f ${synth_config} -F ${wav} ${SOUNDFONT} ${CMAKE_SOURCE_DIR}/Dat/Mofu${n}.mid
      COMMAND ${OGGENC} -Q -o ${folder}/Mofu${n}.ogg ${wav}
      COMMAND ${CMAKE_COMMAND} -E remove ${wav}
      DEPENDS ${CMAKE_SOURCE_DIR}/Dat/Mofu${n}.mid ${SOUNDFONT} ${SYNTH_SETTINGS}
      COMMENT "Rendering Mofu${n}.mid")
    list(APPEND outputs ${folder}/Mofu${n}.ogg)
  endforeach()
  set(${var} ${outputs} PARENT_SCOPE)
endfunction()
