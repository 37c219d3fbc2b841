// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editing/frame_adjuster.h"
#include "editing/picture_adjuster.h"
#include "editing/selection_mark.h"
#include "editing/split_adjuster.h"
#include "editing/text_adjuster.h"

namespace tessaly {

class CollageSession;

// The overlays of one canvas. Each lives as long as the canvas; the editor only binds,
// unbinds, routes events and paints.
struct EditorOverlays {
    explicit EditorOverlays(CollageSession& session)
        : frameAdjuster(session)
        , pictureAdjuster(session)
        , selectionMark(session)
        , splitAdjuster(session)
        , textAdjuster(session) {}

    FrameAdjuster frameAdjuster;
    PictureAdjuster pictureAdjuster;
    SelectionMark selectionMark;
    SplitAdjuster splitAdjuster;
    TextAdjuster textAdjuster;
};

} // namespace tessaly
