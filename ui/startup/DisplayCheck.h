#pragma once

// A window program started where no display can be reached (over ssh without X forwarding,
// from a service, with a DISPLAY left over from a session that has ended) would otherwise end
// in Qt's abort, with advice to reinstall. Where the platforms Qt will try need a display and
// none of theirs answers, this prints one line saying so on standard error, naming the
// variables that choose it and their values, and ends the program with exit status 1.
// Platforms without a display (QT_QPA_PLATFORM=offscreen, minimal, vnc, eglfs, ...) start as
// always, as does Windows, which always has its desktop.
void ExitUnlessDisplayAvailable(const char* programPath);
