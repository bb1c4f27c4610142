// JavaScript that the page's C++ links against (emcc --js-library). SDL's sound and
// timers call two functions of emcc's own library that are left out unless something
// asks for them (emcc's SDL port would): citrus_keep_sdl_helpers asks.
mergeInto(LibraryManager.library, {
  citrus_keep_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  citrus_keep_sdl_helpers: function() {},
});
