#pragma once

// A window program started where no display can be reached (over ssh without X forwarding,
// from a service) would otherwise end in Qt's abort, with advice to reinstall. Where the
// platform Qt will use needs a display and none is named, this prints one line saying so on
// standard error, naming the variables that choose it, and ends the program with exit status
// 1. Platforms without a display (QT_QPA_PLATFORM=offscreen, minimal, vnc, eglfs, ...) start as
// always, as does Windows, which always has its desktop.
void ExitUnlessDisplayAvailable(const char* programPath);
