/*
 * Fades a window by setting its opacity on timer ticks, from the time elapsed. FadeIn and FadeOut
 * each give runFade a step, which it repeats until the step returns false. The property on the
 * window is their shared state: it names the direction now running, FadingOut reads it, and a fade
 * whose direction no longer matches it stops at its next tick.
 */
#include "base/widgets/fade.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <memory>

namespace zendrik::chrome {
namespace {

constexpr int kStepMs = 10;
constexpr const char* kFadeProperty = "zendrikFade";  // "in" or "out" while a fade runs

double alpha(const QWidget& window)
{
    return std::round(window.windowOpacity() * 255.0);
}

// Calls step(elapsed) every few milliseconds until it returns false.
template <typename Step>
void runFade(QWidget* window, const char* kind, Step step)
{
    window->setProperty(kFadeProperty, QString::fromLatin1(kind));
    // The timer is a child of the window, so it goes away with it and no tick reaches a destroyed
    // window.
    auto* timer = new QTimer(window);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(timer, &QTimer::timeout, window, [window, timer, clock, step, kind] {
        // The property is tested before the step, so a fade that was replaced does not touch the
        // opacity again. deleteLater is used because the timer is still emitting its signal here.
        if (window->property(kFadeProperty).toString() != QLatin1String(kind) || !step(clock->elapsed())) {
            timer->deleteLater();
            // Cleared only while it still names this fade; otherwise it belongs to the one that
            // took over.
            if (window->property(kFadeProperty).toString() == QLatin1String(kind))
                window->setProperty(kFadeProperty, QVariant());
        }
    });
    timer->start(kStepMs);
}

}  // namespace

int fadeInAlpha(long long elapsed, int total)
{
    if (total <= 0)
        return 255;
    // The factor 256 reaches full opacity just before the end: 199 of 200 ms gives 254.72, rounded
    // to 255.
    return std::min(255, static_cast<int>(std::lround(static_cast<double>(elapsed) / total * 256.0)));
}

int fadeOutAlpha(long long elapsed, int total)
{
    if (total <= 0)
        return 0;
    return std::max(0, static_cast<int>(std::lround(255.0 - static_cast<double>(elapsed) / total * 255.0)));
}

void FadeIn(QWidget* window, int milliseconds)
{
    const bool fadingOut = FadingOut(window);
    // A window caught during a fade-out goes on from here and starts again at opacity 0, not at
    // its present one.
    if (window->isVisible() && alpha(*window) != 0 && !fadingOut)
        return;
    // Set before show(), or the window would flash up at its old opacity.
    window->setWindowOpacity(0.0);
    window->show();
    runFade(window, "in", [window, milliseconds](long long elapsed) {
        const int value = fadeInAlpha(elapsed, milliseconds);
        window->setWindowOpacity(value / 255.0);
        return value < 255;
    });
}

void FadeOut(QWidget* window, int milliseconds)
{
    if (!window->isVisible() || alpha(*window) == 0 || FadingOut(window))
        return;
    runFade(window, "out", [window, milliseconds](long long elapsed) {
        const int value = fadeOutAlpha(elapsed, milliseconds);
        window->setWindowOpacity(value / 255.0);
        if (value > 0)
            return true;
        window->hide();
        return false;
    });
}

bool FadingOut(const QWidget* window)
{
    return window->property(kFadeProperty).toString() == QLatin1String("out");
}

}  // namespace zendrik::chrome
