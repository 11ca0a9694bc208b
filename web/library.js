// Pulls in the runtime helpers that SDL's audio calls from its inline JavaScript, which the linker cannot
// see: the audio context's resume on the first gesture, and dynCall for the mixing callback.
mergeInto(LibraryManager.library, {
  cogwork_web_keep_audio_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  cogwork_web_keep_audio_helpers: function () {},
});
