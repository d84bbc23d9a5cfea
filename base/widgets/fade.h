#pragma once
// Fading a window in and out by its opacity. The steps follow the elapsed time, so a
// busy moment makes a fade shorter, never longer; they run on a timer, so the caller
// goes on at once and nothing else runs inside a fade.

class QWidget;

namespace zendrik::chrome {

// The alpha (0..255) after `elapsed` of `total` milliseconds.
int fadeInAlpha(long long elapsed, int total);   // round(elapsed / total * 256), at most 255
int fadeOutAlpha(long long elapsed, int total);  // round(255 - elapsed / total * 255), at least 0

// Nothing happens when the window is visible and not fully transparent. Otherwise it
// is made transparent, shown, and brought to full opacity over the time.
void FadeIn(QWidget* window, int milliseconds);

// Nothing happens unless the window is visible and not fully transparent. Otherwise
// its opacity goes down to 0 over the time, then it is hidden. A fade-in started
// meanwhile takes over.
void FadeOut(QWidget* window, int milliseconds);

// True while a fade-out of the window runs.
bool FadingOut(const QWidget* window);

}  // namespace zendrik::chrome
