// Receiver decoding: one GGA sentence or one BESTPOSA log decoded into the solution and converted to the
// project's grid, as the main frame does for every position line (classification by tag included), beside
// a naive parse of the same line (checksum, split into strings, strtod; no grid) and the plainest one (the
// fields read where they stand); a whole stream of a million GGA sentences or BESTPOSA logs, handed over in
// the chunks the receiver link reads, framed, checked and decoded into the solution, beside a plain program
// that cuts the same chunks into lines with memchr and reads the same fields with strtod; and a whole
// process that decodes a million GGA sentences from a file beside gpsd's gpsdecode over the same file.
#include "bench/BenchRatios.h"
#include "tests/receiver/FakeDecodeContext.h"

#include "platform/CodePage.h"
#include "points/CReceiverState.h"
#include "receiver/CLineFramer.h"
#include "receiver/CReceiverParser.h"
#include "receiver/CReceiverParserFront.h"
#include "receiver/ReceiverLineKind.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

extern char **environ;

namespace {

// A fixed RTK epoch near Wuhan and a real OEM7 log. The project is on the Xi'an 80 ellipsoid; with
// transforms on, its seven parameters, four parameters and height surface all apply (the slowest path),
// otherwise the position is only projected.
const wchar_t *const kGga =
    L"$GPGGA,021530.00,3035.5680,N,11418.3300,E,4,18,0.7,28.512,M,-12.345,M,1.0,0000*5E";
const wchar_t *const kBestpos =
    L"#BESTPOSA,COM1,0,83.5,FINESTEERING,2163,329760.000,02400000,b1f6,65535;SOL_COMPUTED,SINGLE,"
    L"51.15043874397,-114.03066788586,1097.6822,-17.0000,WGS84,1.3648,1.1806,3.1112,\"\",0.000,0.000,18,18,"
    L"18,0,"
    L"00,02,11,01*c3194e35";

void SetUpProject(FakeDecodeContext &context, double centralMeridian, bool transforms) {
    CCoordSysParam &r = context.record;
    r.szdDa = 6378140.0;
    r.szdDf = 298.257;
    r.szdCenter = centralMeridian;
    if (!transforms)
        return;
    r.nSevenPar = 1;
    r.szddx = -120.5;
    r.szddy = 95.2;
    r.szddz = 60.1;
    r.szdWx = 1e-6;
    r.szdWy = -2e-6;
    r.szdWz = 3e-6;
    r.szddK = 4e-6;
    r.nDifang = 1;
    r.szdCx1 = 12.5;
    r.szdCy1 = -8.25;
    r.szdCa1 = 1e-5;
    r.szdCk1 = 1.00001;
    r.nNiheMode = 1;
    r.szdNiheA0 = 0.5;
    r.szdNiheA1 = 1e-6;
}

std::string Narrow(const wchar_t *text) {
    std::string s;
    for (; *text; ++text)
        s += char(*text);
    return s;
}

void DecodeLine(benchmark::State &state, const wchar_t *text, int receiverType, double centralMeridian) {
    FakeDecodeContext context;
    context.nReceiverType = receiverType;
    context.dTimeZone = 8;
    SetUpProject(context, centralMeridian, state.range(0) != 0);
    CReceiverParser parser(context);
    CGnssSolution solution;
    const std::string bytes = Narrow(text);
    const std::string_view line = bytes;
    ReceiverLineKind kind = ClassifyReceiverLine(line, receiverType);
    if (!DecodeReceiverLine(parser, kind, line, solution) || solution.dX == 0.0)
        state.SkipWithError("the line was not decoded");
    for (auto _ : state) {
        DecodeReceiverLine(parser, ClassifyReceiverLine(line, receiverType), line, solution);
        benchmark::DoNotOptimize(solution.dX);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_GgaToGrid(benchmark::State &state) {
    DecodeLine(state, kGga, 0, 114.0);
}
void BM_BestposaToGrid(benchmark::State &state) {
    DecodeLine(state, kBestpos, 1, -114.0);
}

// --- the naive peer: the line as the receiver sends it, checked, split into strings, read by strtod ---

std::vector<std::string> SplitNaive(const std::string &text) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1)
        fields.push_back(text.substr(start, comma - start));
    fields.push_back(text.substr(start));
    return fields;
}

double NaiveDegreeMinutes(const std::string &field) {
    const double value = std::strtod(field.c_str(), nullptr);
    const double degrees = double(int(value / 100.0));
    return degrees + (value - degrees * 100.0) / 60.0;
}

struct NaivePosition {
    double lat = 0, lon = 0, height = 0, undulation = 0, hdop = 0, seconds = 0;
    int quality = 0, sats = 0, week = 0;
};

bool NaiveGga(const std::string &line, NaivePosition &p) {
    const std::size_t dollar = line.find('$'), star = line.find('*');
    if (dollar == std::string::npos || star == std::string::npos || star + 3 > line.size())
        return false;
    unsigned sum = 0;
    for (std::size_t i = dollar + 1; i < star; ++i)
        sum ^= static_cast<unsigned char>(line[i]);
    if (std::strtoul(line.substr(star + 1, 2).c_str(), nullptr, 16) != sum)
        return false;
    const std::vector<std::string> f = SplitNaive(line.substr(dollar + 1, star - dollar - 1));
    if (f.size() < 14)
        return false;
    p.seconds = std::strtod(f[1].c_str(), nullptr);
    p.lat = NaiveDegreeMinutes(f[2]) * (f[3] == "S" ? -1 : 1);
    p.lon = NaiveDegreeMinutes(f[4]) * (f[5] == "W" ? -1 : 1);
    p.quality = std::atoi(f[6].c_str());
    p.sats = std::atoi(f[7].c_str());
    p.hdop = std::strtod(f[8].c_str(), nullptr);
    p.height = std::strtod(f[9].c_str(), nullptr);
    p.undulation = std::strtod(f[11].c_str(), nullptr);
    return true;
}

// The plainest naive parse of the same sentence: one pass over its bytes for the checksum that notes
// where each field starts, each number then read by strtod or atoi where it stands (no copy of the line or
// of a field, no check of a field beyond what those functions do, no grid).
bool PlainGga(const std::string &line, NaivePosition &p) {
    constexpr int kFields = 15;
    const char *at = std::strchr(line.c_str(), '$');
    if (!at)
        return false;
    const char *field[kFields];
    int count = 0;
    unsigned sum = 0;
    field[count++] = ++at;
    for (; *at && *at != '*'; ++at) {
        sum ^= static_cast<unsigned char>(*at);
        if (*at == ',' && count < kFields)
            field[count++] = at + 1;
    }
    if (*at != '*' || std::strtoul(at + 1, nullptr, 16) != sum || count < 14)
        return false;
    const auto degreeMinutes = [](const char *text) {
        const double value = std::strtod(text, nullptr);
        const double degrees = double(int(value / 100.0));
        return degrees + (value - degrees * 100.0) / 60.0;
    };
    p.seconds = std::strtod(field[1], nullptr);
    p.lat = degreeMinutes(field[2]) * (*field[3] == 'S' ? -1 : 1);
    p.lon = degreeMinutes(field[4]) * (*field[5] == 'W' ? -1 : 1);
    p.quality = std::atoi(field[6]);
    p.sats = std::atoi(field[7]);
    p.hdop = std::strtod(field[8], nullptr);
    p.height = std::strtod(field[9], nullptr);
    p.undulation = std::strtod(field[11], nullptr);
    return true;
}

bool NaiveBestposa(const std::string &line, NaivePosition &p) {
    const std::size_t hash = line.find('#'), star = line.find('*');
    if (hash == std::string::npos || star == std::string::npos)
        return false;
    std::uint32_t crc = 0;
    for (std::size_t i = hash + 1; i < star; ++i) {
        crc ^= static_cast<unsigned char>(line[i]);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1u) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    if (std::strtoul(line.substr(star + 1).c_str(), nullptr, 16) != crc)
        return false;
    const std::vector<std::string> f = SplitNaive(line.substr(hash + 1, star - hash - 1));
    if (f.size() < 21)
        return false;
    p.week = std::atoi(f[5].c_str());
    p.seconds = std::strtod(f[6].c_str(), nullptr);
    p.lat = std::strtod(f[11].c_str(), nullptr);
    p.lon = std::strtod(f[12].c_str(), nullptr);
    p.height = std::strtod(f[13].c_str(), nullptr);
    p.undulation = std::strtod(f[14].c_str(), nullptr);
    p.hdop = std::strtod(f[16].c_str(), nullptr);
    p.sats = std::atoi(f[20].c_str());
    return true;
}

void NaiveLine(benchmark::State &state, const wchar_t *text,
               bool (*parse)(const std::string &, NaivePosition &)) {
    const std::string line = Narrow(text);
    NaivePosition p;
    if (!parse(line, p))
        state.SkipWithError("the line was not parsed");
    for (auto _ : state) {
        parse(line, p);
        benchmark::DoNotOptimize(p);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_NaiveGgaParse(benchmark::State &state) {
    NaiveLine(state, kGga, NaiveGga);
}
void BM_PlainGgaParse(benchmark::State &state) {
    NaiveLine(state, kGga, PlainGga);
}
void BM_NaiveBestposaParse(benchmark::State &state) {
    NaiveLine(state, kBestpos, NaiveBestposa);
}

// --- whole streams of a million lines, handed over as the serial port gives them ---

constexpr int kStreamLines = 1000000;
constexpr std::size_t kSerialChunk = 512; // what one read of the receiver link takes

// A rover walking north a tenth of a second an epoch, each sentence with its checksum, ended by CR LF.
const std::string &GgaStream() {
    static const std::string stream = [] {
        std::string bytes;
        char body[160], line[200];
        for (int i = 0; i < kStreamLines; ++i) {
            const int second = i / 10 % 86400;
            std::snprintf(body, sizeof body,
                          "GPGGA,%02d%02d%02d.%d0,30%07.4f,N,11418.3300,E,4,18,0.7,%.3f,M,-12.345,M,1.0,0000",
                          second / 3600, second / 60 % 60, second % 60, i % 10, 35.0 + (i % 10000) * 1e-4,
                          28.0 + (i % 1000) * 1e-3);
            unsigned sum = 0;
            for (const char *c = body; *c; ++c)
                sum ^= static_cast<unsigned char>(*c);
            bytes.append(line, std::size_t(std::snprintf(line, sizeof line, "$%s*%02X\r\n", body, sum)));
        }
        return bytes;
    }();
    return stream;
}

// The same walk as BESTPOSA logs, each with its CRC-32 (worked bit by bit here), ended by CR LF.
const std::string &BestposaStream() {
    static const std::string stream = [] {
        std::string bytes;
        char body[400], line[440];
        for (int i = 0; i < kStreamLines; ++i) {
            std::snprintf(body, sizeof body,
                          "BESTPOSA,COM1,0,83.5,FINESTEERING,2163,%.3f,02400000,b1f6,65535;SOL_COMPUTED,"
                          "NARROW_INT,%.11f,-114.03066788586,%.4f,-17.0000,WGS84,0.0148,0.0106,0.0312,"
                          "\"\",1.000,0.000,18,18,18,0,00,02,11,01",
                          329760.0 + i * 0.1, 51.15043874397 + (i % 10000) * 1e-9,
                          1097.6822 + (i % 1000) * 1e-4);
            std::uint32_t crc = 0;
            for (const char *c = body; *c; ++c) {
                crc ^= static_cast<unsigned char>(*c);
                for (int bit = 0; bit < 8; ++bit)
                    crc = (crc & 1u) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
            }
            bytes.append(line,
                         std::size_t(std::snprintf(line, sizeof line, "#%s*%08x\r\n", body, unsigned(crc))));
        }
        return bytes;
    }();
    return stream;
}

double MaxOf(const std::vector<double> &v) {
    return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end());
}

// The project's Gauss-Krueger projection (no parameters) of a central meridian.
void SetUpProjection(CCoordTransform &transform, double centralMeridian) {
    FakeDecodeContext context;
    SetUpProject(context, centralMeridian, false);
    const CCoordSysParam &r = context.record;
    transform.SetEllipsoid(r.szdDa, r.szdDf);
    transform.SetProjection(r.szlTx, r.szlTy, r.szdCenter, r.szdTk, r.szdTlon, r.szdTHigh);
}

// A program that hands each chunk to the receiver's line framer: Run for one pass over the whole stream,
// or Restart and then Take for each piece of it in order (a line cut by a piece's end is kept until the
// rest comes). Program::TakeLine(framer) takes each line the framer gives and says whether it was decoded.
template <typename Program> class FramedProgram {
public:
    long Run(std::string_view stream) {
        Restart();
        return Take(stream);
    }
    void Restart() { m_framer = receiver::CLineFramer(); }
    long Take(std::string_view piece) {
        const auto *bytes = reinterpret_cast<const BYTE *>(piece.data());
        long decoded = 0;
        for (std::size_t at = 0; at < piece.size(); at += kSerialChunk)
            m_framer.Feed(bytes + at, std::min(kSerialChunk, piece.size() - at),
                          [&] { decoded += static_cast<Program &>(*this).TakeLine(m_framer); });
        return decoded;
    }

private:
    receiver::CLineFramer m_framer;
};

// Ours: each line the framer gives (its bytes) through the tag classification and the decoder into the
// solution and the project's grid (projection only), as Quarno's main frame takes the lines of its
// receiver link.
class OursProgram : public FramedProgram<OursProgram> {
public:
    OursProgram(int receiverType, double centralMeridian) : m_receiverType(receiverType) {
        m_context.nReceiverType = receiverType;
        m_context.dTimeZone = 8;
        SetUpProject(m_context, centralMeridian, false);
    }
    int TakeLine(const receiver::CLineFramer &framer) {
        const std::string_view line = framer.Bytes();
        const bool decoded =
            DecodeReceiverLine(m_parser, ClassifyReceiverLine(line, m_receiverType), line, m_solution);
        benchmark::DoNotOptimize(m_solution.dX);
        return decoded;
    }

private:
    FakeDecodeContext m_context;
    CReceiverParser m_parser{m_context};
    CGnssSolution m_solution;
    int m_receiverType;
};

// Korvel: each line as its main frame takes it (without the screens): the test for bytes beyond ASCII and
// for an identification line, the front's classification and decoder into the receiver state, for a
// position the status text and the projection to the grid (Gauss-Krueger on the project's ellipsoid, no
// parameters), for a GGA line its bytes kept.
class KorvelProgram : public FramedProgram<KorvelProgram> {
public:
    explicit KorvelProgram(double centralMeridian) {
        SetUpProjection(m_transform, centralMeridian);
        m_front.SetTimeZone(8);
    }
    int TakeLine(const receiver::CLineFramer &framer) {
        const std::string_view line = framer.LineView();
        if (line.empty())
            return 0;
        const bool identification = CReceiverParserFront::IsAsciiLine(line)
                                        ? line.find("GPXXX") != std::string_view::npos
                                        : platform::FromGbk(line).Find(L"GPXXX") >= 0;
        int code = 0;
        if (identification || !m_front.DispatchLine(line, &m_state, &code))
            return 0;
        if (code == CReceiverParserFront::Gga) {
            m_lastGga.assign(line);
        } else if (code == CReceiverParserFront::BestPos) {
            m_transform.GaussForward(m_state.dLat, m_state.dLon, m_state.dX, m_state.dY);
            m_state.strSolution = m_front.GetStatusText(m_state.strSolution);
        }
        benchmark::DoNotOptimize(m_state.dX);
        return 1;
    }

private:
    CReceiverParserFront m_front;
    CReceiverState m_state;
    CCoordTransform m_transform;
    std::string m_lastGga;
};

void OursStream(benchmark::State &state, const std::string &stream, int receiverType,
                double centralMeridian) {
    OursProgram ours(receiverType, centralMeridian);
    for (auto _ : state) {
        if (ours.Run(stream) != kStreamLines) {
            state.SkipWithError("not every line was decoded");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kStreamLines);
}

// The plain program: the chunks cut into lines at each LF found by memchr (a line cut by a chunk's end
// kept in pending until the rest comes), each line handed to a parse that reads its fields where they
// stand.
template <typename Parse> long PlainStream(std::string_view stream, std::string &pending, Parse parse) {
    long taken = 0;
    for (std::size_t at = 0; at < stream.size(); at += kSerialChunk) {
        const char *p = stream.data() + at;
        const char *const end = p + std::min(kSerialChunk, stream.size() - at);
        while (p < end) {
            const char *lf = static_cast<const char *>(std::memchr(p, '\n', std::size_t(end - p)));
            if (!lf) {
                pending.append(p, end);
                break;
            }
            if (pending.empty()) {
                taken += parse(p, lf);
            } else {
                pending.append(p, lf);
                taken += parse(pending.data(), pending.data() + pending.size());
                pending.clear();
            }
            p = lf + 1;
        }
    }
    return taken;
}

// The fields of a record found in one pass between its opener and its '*' (at most kFields); the
// exclusive-or of those bytes on the way for a sentence.
struct PlainFields {
    static constexpr int kFields = 24;
    const char *field[kFields];
    int count = 0;
    const char *star = nullptr;
};

bool PlainGgaRange(const char *begin, const char *end, NaivePosition &p) {
    const char *at = static_cast<const char *>(std::memchr(begin, '$', std::size_t(end - begin)));
    if (!at)
        return false;
    PlainFields f;
    unsigned sum = 0;
    f.field[f.count++] = ++at;
    for (; at < end && *at != '*'; ++at) {
        sum ^= static_cast<unsigned char>(*at);
        if (*at == ',' && f.count < PlainFields::kFields)
            f.field[f.count++] = at + 1;
    }
    if (at + 3 > end || std::strtoul(at + 1, nullptr, 16) != sum || f.count < 14)
        return false;
    const auto degreeMinutes = [](const char *text) {
        const double value = std::strtod(text, nullptr);
        const double degrees = double(int(value / 100.0));
        return degrees + (value - degrees * 100.0) / 60.0;
    };
    p.seconds = std::strtod(f.field[1], nullptr);
    p.lat = degreeMinutes(f.field[2]) * (*f.field[3] == 'S' ? -1 : 1);
    p.lon = degreeMinutes(f.field[4]) * (*f.field[5] == 'W' ? -1 : 1);
    p.quality = std::atoi(f.field[6]);
    p.sats = std::atoi(f.field[7]);
    p.hdop = std::strtod(f.field[8], nullptr);
    p.height = std::strtod(f.field[9], nullptr);
    p.undulation = std::strtod(f.field[11], nullptr);
    return true;
}

// The reflected CRC-32 table a plain program builds once.
const std::array<std::uint32_t, 256> &PlainCrcTable() {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int bit = 0; bit < 8; ++bit)
                c = (c & 1u) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

bool PlainBestposaRange(const char *begin, const char *end, NaivePosition &p) {
    const char *hash = static_cast<const char *>(std::memchr(begin, '#', std::size_t(end - begin)));
    if (!hash)
        return false;
    const char *star = static_cast<const char *>(std::memchr(hash, '*', std::size_t(end - hash)));
    if (!star || star + 2 > end)
        return false;
    const std::array<std::uint32_t, 256> &table = PlainCrcTable();
    std::uint32_t crc = 0;
    for (const char *c = hash + 1; c < star; ++c)
        crc = table[(crc ^ static_cast<unsigned char>(*c)) & 0xFFu] ^ (crc >> 8);
    if (std::strtoul(star + 1, nullptr, 16) != crc)
        return false;
    PlainFields f;
    f.field[f.count++] = hash + 1;
    for (const char *c = hash + 1; c < star && f.count < PlainFields::kFields; ++c)
        if (*c == ',')
            f.field[f.count++] = c + 1;
    if (f.count < 21)
        return false;
    p.week = std::atoi(f.field[5]);
    p.seconds = std::strtod(f.field[6], nullptr);
    p.lat = std::strtod(f.field[11], nullptr);
    p.lon = std::strtod(f.field[12], nullptr);
    p.height = std::strtod(f.field[13], nullptr);
    p.undulation = std::strtod(f.field[14], nullptr);
    p.hdop = std::strtod(f.field[16], nullptr);
    p.sats = std::atoi(f.field[20]);
    return true;
}

// The Gauss-Krueger forward a plain program would write from the textbook: the meridian arc in powers of
// sin B (a0 B - sin B cos B (k0 + k2 sin^2 B + k4 sin^4 B + k6 sin^6 B)) and the series in the longitude
// difference l to l^6 for x and l^5 for y (N, t = tan B, eta^2 = e'^2 cos^2 B), the coefficients set once
// for the ellipsoid. Within 3 degrees of the central meridian it agrees with the exact projection to a
// millimetre; it is its own code, not ours, so that the peer pays for a grid of its own.
class PlainGaussKrueger {
public:
    PlainGaussKrueger(double semiMajor, double inverseFlattening, double centralMeridian,
                      double falseNorthing, double falseEasting)
        : m_a(semiMajor), m_meridian(centralMeridian), m_falseNorthing(falseNorthing),
          m_falseEasting(falseEasting) {
        const double f = 1.0 / inverseFlattening;
        m_e2 = f * (2.0 - f);
        m_ep2 = m_e2 / (1.0 - m_e2);
        const double e2 = m_e2, e4 = e2 * e2, e6 = e4 * e2, e8 = e6 * e2;
        // The meridian arc's series (Helmert's expansion of the integral in sin^2n B).
        const double m0 = m_a * (1.0 - e2);
        const double m2 = 1.5 * e2 * m0, m4 = 1.25 * e2 * m2, m6 = 7.0 / 6.0 * e2 * m4,
                     m8 = 9.0 / 8.0 * e2 * m6;
        const double a0 = m0 + m2 / 2.0 + 3.0 * m4 / 8.0 + 5.0 * m6 / 16.0 + 35.0 * m8 / 128.0;
        const double a2 = m2 / 2.0 + m4 / 2.0 + 15.0 * m6 / 32.0 + 7.0 * m8 / 16.0;
        const double a4 = m4 / 8.0 + 3.0 * m6 / 16.0 + 7.0 * m8 / 32.0;
        const double a6 = m6 / 32.0 + m8 / 16.0;
        const double a8 = m8 / 128.0;
        (void)e8;
        // X = a0 B - a2/2 sin 2B + a4/4 sin 4B - a6/6 sin 6B + a8/8 sin 8B, in powers of sin^2 B.
        m_a0 = a0;
        m_k0 = a2 - a4 + a6 - a8;
        m_k2 = 2.0 * a4 - 16.0 * a6 / 3.0 + 8.0 * a8;
        m_k4 = 16.0 * a6 / 3.0 - 16.0 * a8;
        m_k6 = 8.0 * a8;
    }
    // B, L in decimal degrees in; x northing, y easting in metres out.
    void Forward(double Bdeg, double Ldeg, double &x, double &y) const {
        constexpr double kRad = 3.14159265358979323846 / 180.0;
        const double B = Bdeg * kRad;
        const double l = (Ldeg - m_meridian) * kRad;
        const double s = std::sin(B), c = std::cos(B);
        const double s2 = s * s;
        const double X = m_a0 * B - s * c * (m_k0 + s2 * (m_k2 + s2 * (m_k4 + s2 * m_k6)));
        const double N = m_a / std::sqrt(1.0 - m_e2 * s2);
        const double t = s / c, t2 = t * t, t4 = t2 * t2;
        const double n2 = m_ep2 * c * c, n4 = n2 * n2;
        const double m = c * l, m2 = m * m;
        x = m_falseNorthing + X +
            N * t * m2 *
                (0.5 + m2 * ((5.0 - t2 + 9.0 * n2 + 4.0 * n4) / 24.0 + m2 * (61.0 - 58.0 * t2 + t4) / 720.0));
        y = m_falseEasting +
            N * m *
                (1.0 + m2 * ((1.0 - t2 + n2) / 6.0 +
                             m2 * (5.0 - 18.0 * t2 + t4 + 14.0 * n2 - 58.0 * n2 * t2) / 120.0));
    }

private:
    double m_a, m_meridian, m_falseNorthing, m_falseEasting;
    double m_e2 = 0, m_ep2 = 0, m_a0 = 0, m_k0 = 0, m_k2 = 0, m_k4 = 0, m_k6 = 0;
};

PlainGaussKrueger PlainProjection(double centralMeridian) {
    FakeDecodeContext context;
    SetUpProject(context, centralMeridian, false);
    const CCoordSysParam &r = context.record;
    return PlainGaussKrueger(r.szdDa, r.szdDf, r.szdCenter, r.szlTx, r.szlTy);
}

// The plain projection against ours over the stream's area (the positions a degree either side of it, on
// both sides of the meridian): the largest difference on either axis, in metres. The pair benches give up
// where it is over a millimetre, so that both sides give the same grid.
double PlainProjectionError(double centralMeridian, double lat, double lon) {
    const PlainGaussKrueger plain = PlainProjection(centralMeridian);
    CCoordTransform ours;
    SetUpProjection(ours, centralMeridian);
    double worst = 0.0;
    for (double dB = -1.0; dB <= 1.0; dB += 0.25)
        for (double dL = -1.0; dL <= 1.0; dL += 0.25) {
            double x1, y1, x2, y2;
            plain.Forward(lat + dB, lon + dL, x1, y1);
            ours.GaussForward(lat + dB, lon + dL, x2, y2);
            worst = std::max({worst, std::fabs(x1 - x2), std::fabs(y1 - y2)});
        }
    return worst;
}

// The plain program; with a central meridian, each position it reads also projected to the project's
// Gauss-Krueger grid by the plain projection above (the same ellipsoid and meridian, set once), so that
// both sides give the same output.
class PlainProgram {
public:
    using Parse = bool (*)(const char *, const char *, NaivePosition &);
    explicit PlainProgram(Parse parse, std::optional<double> gridMeridian = std::nullopt)
        : m_parse(parse), m_grid(gridMeridian.has_value()),
          m_projection(PlainProjection(gridMeridian.value_or(0.0))) {}
    // One pass over the whole stream; the lines read.
    long Run(std::string_view stream) {
        Restart();
        return Take(stream);
    }
    // A pass a piece at a time, as OursProgram's.
    void Restart() { m_pending.clear(); }
    long Take(std::string_view piece) {
        const long taken = PlainStream(piece, m_pending, [this](const char *b, const char *e) {
            if (!m_parse(b, e, m_position))
                return 0;
            if (m_grid)
                m_projection.Forward(m_position.lat, m_position.lon, m_north, m_east);
            return 1;
        });
        benchmark::DoNotOptimize(m_position);
        benchmark::DoNotOptimize(m_north);
        benchmark::DoNotOptimize(m_east);
        return taken;
    }

private:
    Parse m_parse;
    bool m_grid;
    NaivePosition m_position;
    PlainGaussKrueger m_projection;
    double m_north = 0.0, m_east = 0.0;
    std::string m_pending;
};

void PeerStream(benchmark::State &state, const std::string &stream, PlainProgram::Parse parse,
                std::optional<double> gridMeridian = std::nullopt) {
    PlainProgram plain(parse, gridMeridian);
    for (auto _ : state) {
        if (plain.Run(stream) != kStreamLines) {
            state.SkipWithError("not every line was parsed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kStreamLines);
}

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double MedianOf(std::vector<double> v) {
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

// Ours and the plain program in pairs, one whole pass each per iteration. The two passes are taken in
// turns, a slice of the stream (kPairSlice chunks, about a millisecond) of one then the same slice of the
// other, the one that goes first alternating from slice to slice, each side's processor time summed over
// its slices: a change in the speed of the machine (another process on the core or its sibling, a
// migration) falls on both sides of a pair alike instead of on the one pass that happened to run then.
// Counters: the medians of both sides' processor time (ms) and the median, smallest and largest ratio of
// the pairs.
constexpr std::size_t kPairSlice = 256 * kSerialChunk;

template <typename Ours, typename Plain>
void PairedPasses(benchmark::State &state, const std::string &stream, Ours &ours, Plain &plain) {
    std::vector<double> oursSeconds, plainSeconds, ratios;
    const auto timed = [](auto &program, std::string_view slice, double &seconds) {
        const double start = ThreadSeconds();
        const long lines = program.Take(slice);
        seconds += ThreadSeconds() - start;
        return lines;
    };
    bool oursFirst = true;
    for (auto _ : state) {
        double o = 0.0, p = 0.0;
        long oursLines = 0, plainLines = 0;
        ours.Restart();
        plain.Restart();
        for (std::size_t at = 0; at < stream.size(); at += kPairSlice) {
            const std::string_view slice = std::string_view(stream).substr(at, kPairSlice);
            if (oursFirst) {
                oursLines += timed(ours, slice, o);
                plainLines += timed(plain, slice, p);
            } else {
                plainLines += timed(plain, slice, p);
                oursLines += timed(ours, slice, o);
            }
            oursFirst = !oursFirst;
        }
        if (oursLines != kStreamLines || plainLines != kStreamLines) {
            state.SkipWithError("not every line was taken");
            break;
        }
        oursSeconds.push_back(o);
        plainSeconds.push_back(p);
        ratios.push_back(o / p);
    }
    state.counters["ours_ms"] = MedianOf(oursSeconds) * 1e3;
    state.counters["plain_ms"] = MedianOf(plainSeconds) * 1e3;
    state.counters["ratio_median"] = MedianOf(ratios);
    state.counters["ratio_min"] = ratios.empty() ? 0.0 : *std::min_element(ratios.begin(), ratios.end());
    state.counters["ratio_max"] = MaxOf(ratios);
}

// The plain program of a pair projects each position to the grid where ours does (Quarno for both kinds,
// Korvel for BESTPOSA), by its own Gauss-Krueger forward; a pair whose two grids differ by more than a
// millimetre over the stream's area is not run.
bool SameGrid(benchmark::State &state, double centralMeridian, double lat, double lon) {
    const double error = PlainProjectionError(centralMeridian, lat, lon);
    state.counters["grid_diff_mm"] = error * 1e3;
    if (error <= 1e-3)
        return true;
    state.SkipWithError("the plain projection differs from ours by more than a millimetre");
    return false;
}

void PairedStream(benchmark::State &state, const std::string &stream, int receiverType,
                  double centralMeridian, PlainProgram::Parse parse, double lat, double lon) {
    if (!SameGrid(state, centralMeridian, lat, lon))
        return;
    OursProgram ours(receiverType, centralMeridian);
    PlainProgram plain(parse, centralMeridian);
    PairedPasses(state, stream, ours, plain);
}

void KorvelPairedStream(benchmark::State &state, const std::string &stream, double centralMeridian,
                        PlainProgram::Parse parse, bool projects, double lat, double lon) {
    if (projects && !SameGrid(state, centralMeridian, lat, lon))
        return;
    KorvelProgram korvel(centralMeridian);
    PlainProgram plain(parse, projects ? std::optional<double>(centralMeridian) : std::nullopt);
    PairedPasses(state, stream, korvel, plain);
}

// The streams' areas: the GGA rover near Wuhan, the BESTPOSA receiver near Calgary.
constexpr double kGgaLat = 30.6, kGgaLon = 114.3, kBestposLat = 51.15, kBestposLon = -114.03;

void Pair_GgaStream(benchmark::State &state) {
    PairedStream(state, GgaStream(), 0, 114.0, PlainGgaRange, kGgaLat, kGgaLon);
}
void Pair_BestposaStream(benchmark::State &state) {
    PairedStream(state, BestposaStream(), 1, -114.0, PlainBestposaRange, kBestposLat, kBestposLon);
}

void Pair_KorvelGgaStream(benchmark::State &state) {
    KorvelPairedStream(state, GgaStream(), 114.0, PlainGgaRange, false, kGgaLat, kGgaLon);
}
void Pair_KorvelBestposaStream(benchmark::State &state) {
    KorvelPairedStream(state, BestposaStream(), -114.0, PlainBestposaRange, true, kBestposLat, kBestposLon);
}

void Ours_GgaStream(benchmark::State &state) {
    OursStream(state, GgaStream(), 0, 114.0);
}
void Peer_GgaStream(benchmark::State &state) {
    PeerStream(state, GgaStream(), PlainGgaRange);
}
void Peer_GgaStreamToGrid(benchmark::State &state) {
    PeerStream(state, GgaStream(), PlainGgaRange, 114.0);
}
void Ours_BestposaStream(benchmark::State &state) {
    OursStream(state, BestposaStream(), 1, -114.0);
}
void Peer_BestposaStream(benchmark::State &state) {
    PeerStream(state, BestposaStream(), PlainBestposaRange);
}
void Peer_BestposaStreamToGrid(benchmark::State &state) {
    PeerStream(state, BestposaStream(), PlainBestposaRange, -114.0);
}

// --- whole processes over a million GGA sentences ---

constexpr int kProcessLines = 1000000;
constexpr const char *kDecodeFileOption = "--decode-file";

// A million sentences of an RTK rover walking north, a second apart, each with its checksum.
const std::string &MillionLineFile() {
    static const std::string path = [] {
        const std::string file = (std::filesystem::temp_directory_path() / "bench_receiver_gga.txt").string();
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        char body[160];
        for (int i = 0; i < kProcessLines; ++i) {
            const int second = i % 86400;
            std::snprintf(
                body, sizeof body,
                "GPGGA,%02d%02d%02d.00,30%07.4f,N,11418.3300,E,4,18,0.7,28.512,M,-12.345,M,1.0,0000",
                second / 3600, second / 60 % 60, second % 60, 35.0 + (i % 10000) * 1e-4);
            unsigned sum = 0;
            for (const char *c = body; *c; ++c)
                sum ^= static_cast<unsigned char>(*c);
            char line[200];
            std::snprintf(line, sizeof line, "$%s*%02X\r\n", body, sum);
            out << line;
        }
        return file;
    }();
    return path;
}

// Ours as its own process: every line of the file through the tag classification and the decoder into
// the solution and the project's grid (projection only), as the main frame does; prints the count.
int DecodeFile(const char *path) {
    FakeDecodeContext context;
    context.nReceiverType = 0;
    context.dTimeZone = 8;
    SetUpProject(context, 114.0, false);
    CReceiverParser parser(context);
    CGnssSolution solution;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    long decoded = 0;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back(); // the receiver link hands lines over without their ends
        if (DecodeReceiverLine(parser, ClassifyReceiverLine(std::string_view(line), 0), line, solution))
            ++decoded;
    }
    std::printf("%ld\n", decoded);
    return decoded > 0 ? 0 : 1;
}

// Runs the program with the file as its standard input and its output thrown away; the wall-clock time.
double RunProcess(std::vector<std::string> args, const std::string &input) {
    std::vector<char *> argv;
    for (std::string &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1.0;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void TimeProcess(benchmark::State &state, const std::vector<std::string> &args) {
    const std::string &file = MillionLineFile();
    for (auto _ : state) {
        const double seconds = RunProcess(args, file);
        if (seconds < 0) {
            state.SkipWithError(("could not run " + args[0]).c_str());
            break;
        }
        state.SetIterationTime(seconds);
    }
    state.SetItemsProcessed(state.iterations() * kProcessLines);
}

void Ours_DecodeMillionLinesProcess(benchmark::State &state) {
    const std::string &file = MillionLineFile();
    TimeProcess(state, {std::filesystem::read_symlink("/proc/self/exe").string(), kDecodeFileOption, file});
}
void Peer_GpsdecodeMillionLinesProcess(benchmark::State &state) {
    if (access("/usr/bin/gpsdecode", X_OK) != 0) {
        state.SkipWithError("gpsdecode is not installed (Debian package gpsd-clients)");
        return;
    }
    TimeProcess(state, {"/usr/bin/gpsdecode"});
}

} // namespace

// Argument: 0 projection only, 1 seven parameters, four parameters and height surface.
BENCHMARK(BM_GgaToGrid)->Arg(0)->Arg(1);
BENCHMARK(BM_BestposaToGrid)->Arg(0)->Arg(1);
BENCHMARK(BM_NaiveGgaParse);
BENCHMARK(BM_PlainGgaParse);
BENCHMARK(BM_NaiveBestposaParse);
// Whole streams: seven repetitions, interleaved, their median and their slowest.
#define STREAM_BENCHMARK(name)                                                                               \
    BENCHMARK(name)->Unit(benchmark::kMillisecond)->Repetitions(7)->ComputeStatistics("max", MaxOf)
STREAM_BENCHMARK(Ours_GgaStream);
STREAM_BENCHMARK(Peer_GgaStream);
STREAM_BENCHMARK(Peer_GgaStreamToGrid);
STREAM_BENCHMARK(Ours_BestposaStream);
STREAM_BENCHMARK(Peer_BestposaStream);
STREAM_BENCHMARK(Peer_BestposaStreamToGrid);
// Pairs: seven pairs of passes in one run.
BENCHMARK(Pair_GgaStream)->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(Pair_BestposaStream)->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(Pair_KorvelGgaStream)->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(Pair_KorvelBestposaStream)->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(Ours_DecodeMillionLinesProcess)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(Peer_GpsdecodeMillionLinesProcess)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

int main(int argc, char **argv) {
    if (argc == 3 && std::strcmp(argv[1], kDecodeFileOption) == 0)
        return DecodeFile(argv[2]);
    return bench::RunWithRatios(argc, argv,
                                {{"BM_GgaToGrid/0", "BM_NaiveGgaParse"},
                                 {"BM_GgaToGrid/0", "BM_PlainGgaParse"},
                                 {"BM_BestposaToGrid/0", "BM_NaiveBestposaParse"},
                                 {"Ours_GgaStream/repeats:7", "Peer_GgaStream/repeats:7"},
                                 {"Ours_GgaStream/repeats:7", "Peer_GgaStreamToGrid/repeats:7"},
                                 {"Ours_BestposaStream/repeats:7", "Peer_BestposaStream/repeats:7"},
                                 {"Ours_BestposaStream/repeats:7", "Peer_BestposaStreamToGrid/repeats:7"},
                                 {"Ours_DecodeMillionLinesProcess/iterations:3/manual_time",
                                  "Peer_GpsdecodeMillionLinesProcess/iterations:3/manual_time"}});
}
