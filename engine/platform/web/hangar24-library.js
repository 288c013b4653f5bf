// Page functions that SDL's own page code calls (its audio resumes the browser's sound after a touch):
// the toolchain brings them along when it builds SDL itself, so this build names them.
mergeInto(LibraryManager.library, {
  hangar24_sdl_page_functions__deps: ["$autoResumeAudioContext", "$dynCall"],
  hangar24_sdl_page_functions: function () {},
});
