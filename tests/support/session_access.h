// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "session/collage_session.h"

namespace tessaly {

// Tests set up and inspect odd documents field by field; the program itself changes a
// collage only through the session's operations.
struct SessionTestAccess {
    static CollageDocument& document(CollageSession& s) { return s.doc; }
    // "Add Text" with the new caption left open to the test's changes.
    static Caption* addCaption(CollageSession& s, const QString& text) {
        return const_cast<Caption*>(s.addCaption(text));
    }
    static std::vector<PendingPhoto>& waitingPhotos(CollageSession& s) { return s.pendingPhotos; }
    static bool& refitPending(CollageSession& s) { return s.refillPending; }
};

// The session's document for a test to change in place.
inline CollageDocument& documentOf(CollageSession& s) {
    return SessionTestAccess::document(s);
}
inline const CollageDocument& documentOf(const CollageSession& s) {
    return s.document();
}

} // namespace tessaly
