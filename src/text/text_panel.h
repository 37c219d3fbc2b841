#pragma once

namespace tessaly {

// A text item on the page. Only its box takes part in layouts; everything else about the
// text lives with the text item's own drawing.
class CTextPanel {
public:
    virtual ~CTextPanel() = default;

    float x = 5, y = 5, width = 0, height = 0;
};

} // namespace tessaly
