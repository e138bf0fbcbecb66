#pragma once

#include <QGuiApplication>
#include <QString>

namespace tracuu {

// Whether Qt runs the program on one of its Wayland platforms ("wayland",
// "wayland-egl", ...): there the compositor places windows, and cursors and
// the platform's teardown behave as Wayland's do.
inline bool isWaylandPlatform(const QString &platformName = QGuiApplication::platformName())
{
    return platformName.startsWith(QLatin1String("wayland"));
}

} // namespace tracuu
