#pragma once
// Whether the media backend can play a sound on this machine, found out without making a
// player: Qt's GStreamer player crashes in its constructor when the GStreamer elements it
// links are missing (as on a machine without the GStreamer plugin packages).

namespace zendrik::sound {

// Probed once per process; false when a GStreamer element the player or a .wav needs is
// missing, or GStreamer cannot start. Another backend chosen with QT_MEDIA_BACKEND is taken
// to work.
bool mediaPlaybackAvailable();

}  // namespace zendrik::sound
