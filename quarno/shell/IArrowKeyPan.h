#pragma once

// The map view's pan by the arrow keys; the key still goes on to the focused window.
class IArrowKeyPan {
public:
    virtual ~IArrowKeyPan() = default;
    virtual void OnArrowKey(int virtualKey) = 0;
};
