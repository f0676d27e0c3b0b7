#include "quarno/view/CAreaReportWriter.h"

#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace {

// Every piece of the report goes out in code page 936, at most this many bytes a piece.
constexpr std::size_t kPieceBytes = 500;

const wchar_t *const kTableHead =
    L"<table  width=\"95%%\"  border=\"1\" cellspacing=\"0\" bordercolor=\"#000000\" "
    L"style=\"border-collapse:collapse\">\r\n<caption><font color=\"#0F0000\" size=\"5\" "
    L"face=\"黑体\">%s</font></caption>\r\n";
// Written as it stands: the column widths keep their literal "%40", "%25" and "%15".
const wchar_t *const kColumnHeads =
    L"<tr>\r\n\t\t<th width = \"%40\"> 点名 </th>\r\n\t\t<th width = \"%25\"> "
    L"北坐标 </th>\r\n\t\t<th width = \"%25\"> 东坐标 </th>\r\n\t\t<th width "
    L"= \"%15\">高程</th>\r\n\t\t</tr>\r\n";
// A point row: "<tr>", then each of name, X, Y and H ("%.3f", a value that rounds to zero without its
// sign) centred in its cell, then "</tr>".
constexpr std::string_view kPointRowStart = "<tr>\r\n\t\t<td><div align=\"center\">";
constexpr std::string_view kPointCellBreak = "</div></td>\r\n\t\t<td><div align=\"center\">";
constexpr std::string_view kPointRowEnd = "</div></td>\r\n\t\t</tr>\r\n";
const wchar_t *const kItemRow = L"<tr>\r\n\t\t<th ><div align=\"center\">%s</div></th>\r\n\t\t<td ><div "
                                L"align=\"center\">%s</div></td>\r\n\t\t</tr>\r\n";
const wchar_t *const kResultCaption = L"Quarno面积计算成果";

void Put(std::string &out, const CString &piece) {
    out += platform::ToGbk(piece, kPieceBytes);
}

// The characters that mark up, and the references written for them.
constexpr struct {
    wchar_t character;
    const wchar_t *reference;
} kMarkupReferences[] = {{L'&', L"&amp;"}, {L'<', L"&lt;"}, {L'>', L"&gt;"}, {L'"', L"&quot;"}};

// A text as HTML reads it back: the characters that mark up written as references.
CString Escaped(const CString &text) {
    CString out;
    for (int i = 0; i < text.GetLength(); ++i) {
        const wchar_t c = text[i];
        const auto *const found = std::find_if(std::begin(kMarkupReferences), std::end(kMarkupReferences),
                                               [c](const auto &m) { return m.character == c; });
        if (found != std::end(kMarkupReferences))
            out += found->reference;
        else
            out += c;
    }
    return out;
}

// A report row straight to its bytes: every piece is ASCII but the name.
void PutPointRow(std::string &out, const AreaReportRow &row) {
    const std::size_t start = out.size();
    out += kPointRowStart;
    out += platform::ToGbk(Escaped(row.name), kPieceBytes);
    out += kPointCellBreak;
    platform::AppendFixed(out, row.x, 3);
    out += kPointCellBreak;
    platform::AppendFixed(out, row.y, 3);
    out += kPointCellBreak;
    platform::AppendFixed(out, row.h, 3);
    out += kPointRowEnd;
    if (out.size() - start > kPieceBytes)
        out.resize(start + kPieceBytes);
}

} // namespace

std::string CAreaReportWriter::Html() const {
    std::string out;
    out.reserve(200 * m_points.size() + 2048);
    // The code page is declared, so that a browser shows the Chinese as it is written.
    Put(out, L"<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=GBK\">\r\n"
             L"</head>\r\n<body background=\"background.jpg\">\r\n");
    CString piece;
    piece.Format(kTableHead, Escaped(m_strCaption));
    Put(out, piece);
    Put(out, kColumnHeads);
    for (const AreaReportRow &row : m_points)
        PutPointRow(out, row);
    Put(out, L"</table>\r\n");
    piece.Format(kTableHead, CString(kResultCaption));
    Put(out, piece);
    for (const CString &item : m_items) {
        const int comma = item.Find(L',');
        const CString label = comma < 0 ? item : item.Left(comma);
        const CString value = comma < 0 ? CString() : item.Mid(comma + 1);
        piece.Format(kItemRow, Escaped(label), Escaped(value));
        Put(out, piece);
    }
    Put(out, L"</table>\r\n");
    Put(out, L"</body>\r\n</html>\r\n");
    return out;
}

bool CAreaReportWriter::Write() const {
    return platform::SaveFileAtomically(m_strFileName, Html());
}
