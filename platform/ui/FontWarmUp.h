#pragma once

// The fonts of a program's first texts made ready while its first window is built.
//
// The first text drawn in a font costs the start the font's look-up: Qt's font database (the whole font list
// from fontconfig), the fonts that stand in for the characters the font lacks, and the font file's tables
// that the character-by-character layout reads. Qt keeps the first two for the whole process whichever
// thread asks first, and so does the layout with the tables; a thread of their own asks for them right after
// the window system is up, while the main thread builds the first window, which then finds them ready (or
// waits for the one being read). What Qt keeps per thread (font engines, glyphs) is still made by the main
// thread at its first text.

#include "platform/ui/DialogTemplate.h"

#include <QFont>

#include <memory>
#include <string>

namespace platform {

class FontWarmUp {
public:
    // Starts the thread, which reads Qt's font database at once. Made after the application object, and
    // gone before it.
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp &) = delete;
    FontWarmUp &operator=(const FontWarmUp &) = delete;

    // Has the running warm-up, if any, look a font up for the characters of a text drawn in it.
    static void Add(const QFont &font, std::wstring text);
    // The same for the font of a dialog or form made from a template and the template's texts (on the main
    // thread, before the controls are made).
    static void AddTemplate(const DialogTemplate &t);

    struct State;

private:
    std::shared_ptr<State> m_state;
};

} // namespace platform
