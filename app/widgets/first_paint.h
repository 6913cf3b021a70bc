#pragma once

#include <QWidget>
#include <chrono>
#include <functional>
#include <optional>

namespace tavrin {

// Runs `action` once from the event loop, right after `window` has painted for the
// first time, so that work the first picture does not need keeps off its path. Should
// the window not be painted within `fallback` (shown on another desktop, say), the
// action runs then; without one it waits for the paint. Nothing runs if the window is
// destroyed first.
void afterFirstPaint(QWidget& window, std::function<void()> action,
                     std::optional<std::chrono::milliseconds> fallback);

} // namespace tavrin
