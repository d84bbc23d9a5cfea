#include "shell/sound/media_playback.h"

#include <QByteArray>
#include <QtGlobal>

#include <gst/gst.h>

#include <memory>

namespace zendrik::sound {
namespace {

// What the player links when it is made and when it opens a file (core, base and good
// plugins), and what a .wav file and the audio output need.
constexpr const char* kElements[] = {
    "queue",  "input-selector", "fakesink",     "filesrc",   "typefind",      "audioconvert", "audioresample",
    "volume", "videoconvert",   "uridecodebin", "decodebin", "autoaudiosink", "wavparse",
};

struct ErrorFree {
    void operator()(GError* error) const { g_error_free(error); }
};
struct ObjectUnref {
    void operator()(gpointer object) const { gst_object_unref(object); }
};

bool probe()
{
    const QByteArray backend = qgetenv("QT_MEDIA_BACKEND");
    if (!backend.isEmpty() && backend != "gstreamer")
        return true;
    GError* raw = nullptr;
    const bool started = gst_init_check(nullptr, nullptr, &raw);
    const std::unique_ptr<GError, ErrorFree> error(raw);
    if (!started)
        return false;
    for (const char* name : kElements) {
        const std::unique_ptr<GstElementFactory, ObjectUnref> factory(gst_element_factory_find(name));
        if (!factory)
            return false;
    }
    return true;
}

}  // namespace

bool mediaPlaybackAvailable()
{
    static const bool available = probe();
    return available;
}

}  // namespace zendrik::sound
