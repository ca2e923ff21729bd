# The music synthesiser's settings as the fluidsynth command takes them (-r RATE -o NAME=VALUE ...,
# and the interpolation as a command of its shell, from a file given with -f), read from their one
# definition, src/sdl/synth_settings.h, which the window's synthesiser is made with: every
# rendering of the tracks at build time sounds as the window plays them.
set(SYNTH_SETTINGS ${CMAKE_CURRENT_LIST_DIR}/../src/sdl/synth_settings.h)

function(koromu_synth_arguments out)
  file(STRINGS ${SYNTH_SETTINGS} rate REGEX "kMusicFramesPerSecond = [0-9]+")
  file(STRINGS ${SYNTH_SETTINGS} settings REGEX "^ *{\"[a-z.-]+\", \"[^\"]*\"},")
  if(NOT rate OR NOT settings)
    message(FATAL_ERROR "${SYNTH_SETTINGS} names no rate or no settings in the form this file reads")
  endif()
  string(REGEX MATCH "= ([0-9]+)" rate "${rate}")
  set(rate ${CMAKE_MATCH_1})
  set(arguments -r ${rate})
  foreach(setting ${settings})
    string(REGEX REPLACE "^ *{\"([a-z.-]+)\", \"([^\"]*)\"},.*" "\\1=\\2" setting "${setting}")
    list(APPEND arguments -o ${setting})
  endforeach()
  set(${out} ${arguments} PARENT_SCOPE)
endfunction()

# The interpolation as the fluidsynth shell's commands (interp, interpc), one a line.
function(koromu_synth_commands out)
  set(commands "")
  foreach(name SynthInterpolation DrumChannel DrumInterpolation)
    file(STRINGS ${SYNTH_SETTINGS} line REGEX "k${name} = [0-9]+;")
    if(NOT line)
      message(FATAL_ERROR "${SYNTH_SETTINGS} names no k${name} in the form this file reads")
    endif()
    string(REGEX MATCH "= ([0-9]+)" line "${line}")
    set(${name} ${CMAKE_MATCH_1})
  endforeach()
  set(${out} "interp ${SynthInterpolation}\ninterpc ${DrumChannel} ${DrumInterpolation}" PARENT_SCOPE)
endfunction()
