/*
 * Builds the drawing as text in one buffer, each group code and its value on lines of their own.
 * The constructor opens the ENTITIES section, points and texts append to it, and Finish closes it.
 * Without a sink the header is put in front last, when the handle count is known; with one,
 * StreamTo must come before the first entity, because it writes the header first and takes the
 * handle seed from the announced count.
 */
#include "common/DxfWriter.h"

#include "platform/CodePage.h"
#include "platform/Numbers.h"

#include <cstdio>

namespace common {

DxfWriter::DxfWriter() {
    for (const char *line : {" 0", "SECTION", " 2", "ENTITIES"})
        Line(line);
}

void DxfWriter::Line(const char *text) {
    m_out += text;
    m_out += "\r\n";
}

void DxfWriter::Text(const CString &text) {
    m_out += platform::ToGbk(text);
    m_out += "\r\n";
}

void DxfWriter::Fixed(double value) {
    platform::AppendFixed(m_out, value, 4);
    m_out += "\r\n";
}

std::string DxfWriter::NextHandle() {
    char handle[16];
    std::snprintf(handle, sizeof handle, "%X", ++m_nHandle);
    return handle;
}

void DxfWriter::Point(const CString &layer, int colour, double x, double y, double z) {
    Line(" 0");
    Line("POINT");
    Line("  5");
    Line(NextHandle().c_str());
    Line("  8");
    Text(layer);
    Line(" 62");
    m_out += std::to_string(colour) + "\r\n";
    Line(" 10");
    Fixed(x);
    Line(" 20");
    Fixed(y);
    Line(" 30");
    Fixed(z);
    ++m_nEntities;
    PassFull();
}

void DxfWriter::Text(const CString &layer, double x, double y, double z, double height, const CString &text) {
    Line("  0");
    Line("TEXT");
    Line("  5");
    Line(NextHandle().c_str());
    Line("  8");
    Text(layer);
    Line(" 10");
    Fixed(x);
    Line(" 20");
    Fixed(y);
    Line(" 30");
    if (z == 0.0)
        Line("0.0");
    else
        Fixed(z);
    Line(" 40");
    // A whole height is printed without decimals, any other with four: 2.0 gives 2, 2.5 gives
    // 2.5000.
    platform::AppendFixed(m_out, height, height == double(int(height)) ? 0 : 4);
    m_out += "\r\n";
    Line("1");
    Text(text);
    ++m_nEntities;
    PassFull();
}

std::string DxfWriter::Header(unsigned seed) {
    // The buffer is moved aside so that Line can build the header in it; the old content then
    // follows the header.
    std::string entities = std::move(m_out);
    m_out.clear();
    for (const char *line :
         {"  0", "SECTION", "  2", "HEADER", "  9", "$ACADVER", "  1", "AC1009", "  9", "$DWGCODEPAGE", "  3",
          "ANSI_936", "  9", "$HANDLING", " 70", "1", "  9", "$HANDSEED", "  5"})
        Line(line);
    char handle[16];
    std::snprintf(handle, sizeof handle, "%X", seed);
    Line(handle);
    Line("  0");
    Line("ENDSEC");
    std::string header = std::move(m_out);
    m_out.clear();
    return header + entities;
}

void DxfWriter::StreamTo(Sink sink, unsigned entities) {
    m_sink = std::move(sink);
    // With 10 entities announced on a new writer the handles run from 1 to A and the seed is B;
    // more entities than announced would reach the seed.
    m_out = Header(m_nHandle + entities + 1);
    m_out.reserve(BlockBytes + 4096);
}

void DxfWriter::PassFull() {
    if (!m_sink || m_out.size() < BlockBytes)
        return;
    // After one refusal the sink is not called again, but the buffer is still emptied, so memory
    // stays bounded.
    m_bSinkFailed = m_bSinkFailed || !m_sink(m_out);
    m_out.clear();
}

std::string DxfWriter::Finish() {
    Line(" 0");
    Line("ENDSEC");
    Line(" 0");
    Line("EOF");
    std::string drawing;
    if (m_sink) {
        m_bSinkFailed = m_bSinkFailed || !m_sink(m_out);
        m_out.clear();
        m_sink = nullptr;
    } else {
        // The header goes in front now that the last handle is known: $HANDSEED is the next one free, so
        // that a reader that adds entities gives them handles of their own.
        drawing = Header(m_nHandle + 1);
    }
    m_out.clear();
    m_nHandle = 0;
    m_nEntities = 0;
    return drawing;
}

} // namespace common
