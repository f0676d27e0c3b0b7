// The wait cursor for the length of a scope: made, the busy cursor shows over the program's windows;
// destroyed (or Restore), the previous cursor comes back. Nested ones stack.
#pragma once

class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor &) = delete;
    CWaitCursor &operator=(const CWaitCursor &) = delete;
    void Restore();
    // The number of wait cursors showing now.
    static int Depth();

private:
    bool m_showing = false;
};
