#pragma once
// SDL's offscreen video with fonts, for tests that draw through the real window layer.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace koromu {

inline void StartOffscreenVideo() {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
}

inline void StopOffscreenVideo() {
  TTF_Quit();
  SDL_Quit();
}

}  // namespace koromu
