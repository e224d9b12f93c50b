#pragma once

// The windows are laid out for "MS Sans Serif" at 8 points, a Windows bitmap font that Linux
// systems do not have. This maps the name onto the closest font the system offers: Liberation
// Sans (metric-compatible with Arial, of about the same width at this size), else DejaVu Sans.
void InstallDesignFontSubstitutes();
