// A writer of DXF drawings in the programs' simple form: a header that names the drawing's version and
// code page (AutoCAD R12, code page 936, so that readers take Chinese labels as they are), one ENTITIES
// section of points and texts, and the end of file. Group codes are written as the handheld did (" 0",
// "  8", " 10", ...); readers take them by their number. Every entity gets its own handle from one counter,
// counted up from 1 in hexadecimal, and the header's $HANDSEED lies past the last one: a reader that keys
// entities by handle (ezdxf's audit and recover) would otherwise give unhandled entities numbers already
// taken and drop them.
//
//   common::DxfWriter dxf;
//   dxf.Point(L"0", 4, 500.0, 300.0, 12.0);          // x east, y north, z height; metres
//   dxf.Text(L"0", 502.5, 300.0, 0.0, 2.0, L"P1");
//   platform::SaveFileAtomically(path, dxf.Finish());
#pragma once

#include "platform/CString.h"

#include <functional>
#include <string>
#include <string_view>

namespace common {

class DxfWriter {
public:
    // Starts the drawing: the opening of the ENTITIES section (the header is put in front by Finish).
    DxfWriter();

    // A POINT on the layer in the colour number (AutoCAD's colour index) at (x, y, z); printed with four
    // decimals, with its own handle.
    void Point(const CString &layer, int colour, double x, double y, double z);
    // A TEXT of the height on the layer, its insertion point at (x, y) and elevation z (printed "0.0" when
    // it is 0), with its own handle.
    void Text(const CString &layer, double x, double y, double z, double height, const CString &text);

    // Closes the section and the file and hands out the whole drawing (code page 936, CR LF); the writer
    // is then empty. After StreamTo the drawing has gone to the sink and nothing is handed out.
    std::string Finish();

    // Before the first entity: the drawing goes to sink a block of about a megabyte at a time as it is
    // made, the header first, so that its memory stays a block however large the drawing. entities is
    // the number of entities that will be written ($HANDSEED lies past them). False once the sink refused
    // a block (the rest is then dropped).
    using Sink = std::function<bool(std::string_view block)>;
    void StreamTo(Sink sink, unsigned entities);
    bool SinkFailed() const { return m_bSinkFailed; }

    // The number of entities written.
    int EntityCount() const { return m_nEntities; }

private:
    void Line(const char *text);
    void Text(const CString &text);
    void Fixed(double value);
    std::string NextHandle();
    std::string Header(unsigned seed);
    void PassFull();

    static constexpr std::size_t BlockBytes = 1 << 20;

    std::string m_out;
    Sink m_sink;
    bool m_bSinkFailed = false;
    unsigned m_nHandle = 0;
    int m_nEntities = 0;
};

} // namespace common
