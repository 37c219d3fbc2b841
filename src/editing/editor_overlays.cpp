#include "editing/editor_overlays.h"

#include "session/canvas.h"

namespace tessaly {

EditorOverlays makeEditorOverlays(Canvas&) {
    return {};
}

} // namespace tessaly
