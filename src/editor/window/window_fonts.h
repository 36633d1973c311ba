#pragma once

#include <QFont>
#include <QStringList>

#include "draw/map_strips.h"

// The window's fonts, chosen for its fixed layout instead of the host's default, which differs
// from host to host: every caption at the design's 8 points (11 pixels high) must fit the room
// the design gives it. A narrow sans-serif leaves every caption whole beside its control, and
// the fixed-pitch face has the metrics of the design's "Courier New". Both come with Debian's
// fonts-liberation, which scripts/install-deps installs.
inline constexpr const char* design_font_family = "Liberation Sans Narrow";
inline constexpr const char* fixed_pitch_font_family = "Liberation Mono";

QFont design_font();
QFont fixed_pitch_font();

// The window's font families that are not installed; Qt would show another face in their place,
// whose metrics may cut captions.
QStringList missing_window_fonts();
