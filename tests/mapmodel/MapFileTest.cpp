/*
 * Checks the binary map file in both directions: maps built in memory are saved and compared with
 * bytes laid out by hand, and hand-made bytes are loaded and compared with the entities, survey
 * points and global view they should give. The file is a header, seven counted groups of entities
 * in type order, then the counted survey points. Much of the rest covers input that is cut short,
 * oversized or out of range, which must end in a defined exception or be left out and reported.
 * Archive buffer sizes are varied so that records fall both inside a buffer and across its end.
 */
#include "mapmodel/CArc.h"
#include "mapmodel/CCircle.h"
#include "mapmodel/CDian.h"
#include "mapmodel/CKzd.h"
#include "mapmodel/CLine.h"
#include "mapmodel/CMapFile.h"
#include "mapmodel/CPline.h"
#include "mapmodel/CText.h"
#include "mapmodel/MapRecordIO.h"

#include "ByteBuilder.h"
#include "MapTestSupport.h"

#include "platform/CArchive.h"
#include "platform/CMemFile.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace {

// The store and the point list belong to the fixture, while scale, origin and the next pair number
// are globals that saving and loading also use. A test that loads twice has to reset whichever of
// these it checks.
class MapFile : public MapStateTest {
protected:
    CMapEntityStore store;
    CSurveyPointArray points;

    std::string Save() {
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        CMapFile::Write(ar, store, points);
        // The archive buffers its output, so it must be closed before the file's bytes are taken;
        // otherwise the tail would be absent.
        ar.Close();
        return file.Data();
    }

    // Reads into the fixture's store and list as they stand, without emptying them first, so tests
    // that count what was loaded call RemoveAll beforehand. The buffer argument sets how much the
    // archive reads ahead.
    CMapFile::LeftOut Load(const std::string &bytes, bool insert = false, int buffer = 4096) {
        CMemFile file(bytes);
        CArchive ar(&file, CArchive::load, buffer);
        return CMapFile::Read(ar, store, points, insert);
    }

    template <typename T> T &Add() {
        auto entity = std::make_unique<T>();
        // The reference is taken before the pointer is moved into the store. It names the heap
        // object itself, so the test can go on filling in fields after the entity has been added.
        T &ref = *entity;
        ref.m_nFlags = 1;
        store.Add(std::move(entity));
        return ref;
    }
};

// The 54-byte header: version, float scale, left, top, four reserved doubles.
ByteBuilder Header(double scale, double left, double top, std::uint16_t version = 2006) {
    ByteBuilder b;
    // The sizes add up to 2 + 4 + 8 + 8 + 4 * 8 = 54 bytes. The scale is the one value here kept
    // as a float; the origin stays a double.
    b.u16(version).f32(float(scale)).f64(left).f64(top).f64(0).f64(0).f64(0).f64(0);
    return b;
}

// The common entity header: code, layer, flags.
ByteBuilder &EntityHeader(ByteBuilder &b, double code, std::uint16_t layer, std::uint16_t flags) {
    // These 12 bytes open the record of each entity type, and the sizes checked below include
    // them.
    return b.f64(code).u16(layer).u16(flags);
}

TEST_F(MapFile, EmptyMapIsSeventyTwoBytes) {
    SetMapping(0.5, 1234.5, 6789.25);
    ByteBuilder expected = Header(0.5, 1234.5, 6789.25);
    ASSERT_EQ(expected.size(), 54u);
    // Seven 16-bit counts, one per entity type, and a 32-bit survey point count bring the file to
    // 54 + 14 + 4 = 72 bytes. Later tests use 72 as the base size.
    for (int type = 1; type <= 7; ++type)
        expected.u16(0);
    expected.u32(0);
    const std::string bytes = Save();
    EXPECT_EQ(bytes.size(), 72u);
    EXPECT_EQ(bytes, expected.bytes());
}

TEST_F(MapFile, EveryRecordIsWrittenByteForByteInTypeOrder) {
    SetMapping(2.0, 100.0, 900.0);
    // Added out of type order: the file still runs type 1 to 7.
    CLine &line = Add<CLine>();
    line.m_dCode = 700001;
    line.m_nLayer = 0;
    line.m_start = {11.0, 12.0, 13.25};
    line.m_end = {14.0, 15.0, 16.5};
    CDian &dian = Add<CDian>();
    dian.m_dCode = 143411;
    dian.m_nLayer = 5;
    dian.m_dEast = 500.125;
    dian.m_dNorth = 600.5;
    dian.m_dHeight = 12.3; // narrowed to a float
    dian.m_dRotation = 45.0;
    CKzd &kzd = Add<CKzd>();
    kzd.m_dCode = 131100;
    kzd.m_nLayer = 3;
    kzd.m_dEast = 1.0;
    kzd.m_dNorth = 2.0;
    kzd.m_dHeight = 3.0;
    kzd.m_strName = L"B 15";
    CPline &pline = Add<CPline>();
    pline.m_dCode = 200001;
    // Fit, reverse and closed are neighbouring 16-bit fields in the record; the 2 for the fit
    // shows that it is written first.
    pline.m_nLayer = 7;
    pline.m_nFit = 2;
    pline.m_nReverse = 1;
    pline.m_nClosed = 1;
    PlineVertex v;
    v.east = 10.0;
    v.north = 20.0;
    v.height = 30.0;
    v.bulge = 0.5;
    v.second = 9.0;
    pline.AddVertex(v);
    v.east = 40.0;
    v.bulge = 0.0;
    v.second = 0.0;
    pline.AddVertex(v);
    CCircle &circle = Add<CCircle>();
    circle.m_dCode = 400001;
    circle.m_nLayer = 2;
    circle.m_p1 = {1, 2, 3};
    circle.m_p2 = {4, 5, 6};
    circle.m_p3 = {7, 8, 9};
    circle.m_nReverse = 1;
    CArc &arc = Add<CArc>();
    arc.m_dCode = 500001;
    arc.m_nLayer = 4;
    arc.m_p1 = {10, 20, 30};
    arc.m_p2 = {40, 50, 60};
    arc.m_p3 = {70, 80, 90};
    arc.m_nReverse = 3;
    CText &text = Add<CText>();
    text.m_dCode = 600001;
    text.m_nLayer = 1;
    text.m_dEast = 5.0;
    text.m_dNorth = 6.0;
    text.m_dHeight = 2.5;
    text.m_dAngle = 30.0;
    text.m_strText = L"注记A";
    CSurveyPoint sp;
    sp.number = 12;
    sp.attribute = 1;
    sp.east = 101.0;
    sp.north = 202.0;
    sp.height = -10000.0;
    sp.code = L"DK";
    sp.name = L"P12";
    points.Add(sp);

    ByteBuilder e = Header(2.0, 100.0, 900.0);
    std::size_t mark = e.size();
    e.u16(1);
    EntityHeader(e, 143411, 5, 1).f64(500.125).f64(600.5).f32(12.3f).f32(45.0f);
    // Taking off 2 leaves out the group's own count, so 36 is the record alone: the 12-byte
    // header, two doubles and two floats.
    EXPECT_EQ(e.size() - mark - 2, 36u);
    mark = e.size();
    e.u16(1);
    EntityHeader(e, 131100, 3, 1).f64(1).f64(2).f32(3).str(u"B 15");
    // A text is a 16-bit count of units followed by two bytes for each unit, here 34 fixed bytes
    // and four units.
    EXPECT_EQ(e.size() - mark - 2, 34u + 2 * 4);
    mark = e.size();
    e.u16(1);
    // The order is fit, reverse, closed, then a 32-bit vertex count, which makes 22 bytes. Each
    // vertex adds 36: four doubles and a float height.
    EntityHeader(e, 200001, 7, 1).u16(2).u16(1).u16(1).u32(2);
    e.f64(10).f64(20).f32(30).f64(0.5).f64(9);
    e.f64(40).f64(20).f32(30).f64(0).f64(0);
    EXPECT_EQ(e.size() - mark - 2, 22u + 2 * 36);
    mark = e.size();
    e.u16(1);
    EntityHeader(e, 400001, 2, 1).f64(1).f64(2).f32(3).f64(4).f64(5).f32(6).f64(7).f64(8).f32(9).u16(1);
    EXPECT_EQ(e.size() - mark - 2, 74u);
    e.u16(1);
    EntityHeader(e, 500001, 4, 1)
        .f64(10)
        .f64(20)
        .f32(30)
        .f64(40)
        .f64(50)
        .f32(60)
        .f64(70)
        .f64(80)
        .f32(90)
        .u16(3);
    mark = e.size();
    e.u16(1);
    EntityHeader(e, 600001, 1, 1).f64(5).f64(6).f32(2.5f).f32(30.0f).str(u"注记A");
    EXPECT_EQ(e.size() - mark - 2, 38u + 2 * 3);
    mark = e.size();
    e.u16(1);
    EntityHeader(e, 700001, 0, 1).f64(11).f64(12).f32(13.25f).f64(14).f64(15).f32(16.5f);
    EXPECT_EQ(e.size() - mark - 2, 52u);
    e.u32(1);
    // A survey point keeps its height as a double, unlike the entities, and its code comes before
    // its name. Number and attribute take 16 bits each.
    e.u16(12).u16(1).f64(101).f64(202).f64(-10000).str(u"DK").str(u"P12");

    EXPECT_EQ(Save(), e.bytes());
}

TEST_F(MapFile, ReadingRestoresEntitiesWithFloatPrecisionAndSurveyPoints) {
    ByteBuilder b = Header(0.25, 10.0, 20.0);
    b.u16(2);
    EntityHeader(b, 143411, 5, 1).f64(500.125).f64(600.5).f32(12.3f).f32(45.0f);
    EntityHeader(b, 143412, 6, 0).f64(700).f64(800).f32(1).f32(2);
    // Empty groups for types 2 to 5. Their counts must be present, because a reader finds a group
    // by its place in the sequence alone.
    b.u16(0).u16(0).u16(0).u16(0);
    b.u16(1);
    EntityHeader(b, 600001, 1, 1).f64(5).f64(6).f32(2.5f).f32(30.0f).str(u"注记A");
    b.u16(0);
    b.u32(3);
    b.u16(7).u16(1).f64(1).f64(2).f64(3).str(u"").str(u"A");
    // 40000 does not fit a signed 16-bit number and comes back as -25536.
    b.u16(40000).u16(2).f64(1).f64(2).f64(-10000).str(u"c").str(u"B");
    b.u16(9).u16(1).f64(1).f64(2).f64(3).str(u"").str(u"C");

    g_nLastPointNumber = 99;
    Load(b.bytes());
    EXPECT_EQ(g_dMapScale, 0.25);
    EXPECT_EQ(g_dMapLeft, 10.0);
    EXPECT_EQ(g_dMapTop, 20.0);
    ASSERT_EQ(store.GetLastIndex(MapEntityDian), 1);
    const auto *dian = static_cast<const CDian *>(store.GetEntity(MapEntityDian, 0));
    EXPECT_EQ(dian->m_dCode, 143411.0);
    EXPECT_EQ(dian->m_nLayer, 5);
    EXPECT_EQ(float(dian->m_dHeight), 12.3f); // the float the file keeps
    // Merely widening the float would give 12.300000190734863.
    EXPECT_EQ(dian->m_dHeight, 12.3);         // read as the decimal it was written for
    EXPECT_EQ(dian->m_dRotation, 45.0);
    // The second record was written with flags 0, so the value must come from the file and not
    // from a default.
    EXPECT_EQ(store.GetEntity(MapEntityDian, 1)->m_nFlags, 0);
    const auto *text = static_cast<const CText *>(store.GetEntity(MapEntityText, 0));
    EXPECT_EQ(text->m_strText, CString(L"注记A"));
    ASSERT_EQ(points.GetSize(), 3);
    EXPECT_EQ(points[1].number, 40000 - 65536); // the low 16 bits, signed
    EXPECT_EQ(points[1].attribute, 2);
    EXPECT_EQ(points[1].height, -10000.0);
    EXPECT_EQ(points[0].name, CString(L"A"));
    // The 99 set before the load gives way to a number taken from the points read.
    EXPECT_EQ(g_nLastPointNumber, 9);
}

TEST_F(MapFile, DeletedEntitiesAreNeitherCountedNorWritten) {
    for (int i = 0; i < 3; ++i) {
        CDian &d = Add<CDian>();
        d.m_dEast = 100.0 + i;
        d.m_dNorth = 200.0;
    }
    static_cast<CDian *>(store.GetEntity(MapEntityDian, 1))->m_nDeleted = 1;
    const std::string bytes = Save();
    EXPECT_EQ(bytes.size(), 72u + 2 * 36);
    store.RemoveAll();
    Load(bytes);
    ASSERT_EQ(store.GetLastIndex(MapEntityDian), 1);
    // With the middle one gone, the third entity moves up to index 1, so its east of 102 is found
    // there.
    EXPECT_EQ(static_cast<CDian *>(store.GetEntity(MapEntityDian, 1))->m_dEast, 102.0);
}

TEST_F(MapFile, OlderVersionHasTwentyByteVerticesAndIsSavedAsTheCurrentOne) {
    ByteBuilder b = Header(1.0, 0.0, 0.0, 2005);
    b.u16(0).u16(0);
    b.u16(1);
    EntityHeader(b, 200001, 7, 1).u16(1).u16(0).u16(0).u32(3);
    // A 2005 vertex has two doubles and a float, 20 bytes, with no bulge or second value. Read at
    // the current 36 bytes, the later records would be out of step.
    b.f64(10).f64(20).f32(1);
    b.f64(0).f64(30).f32(2); // east 0: dropped
    b.f64(40).f64(50).f32(3);
    for (int i = 0; i < 4; ++i)
        b.u16(0);
    b.u32(0);
    Load(b.bytes());
    const auto *line = static_cast<const CPline *>(store.GetEntity(MapEntityPline, 0));
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->GetVertexCount(), 2);
    EXPECT_EQ(line->m_vertices[1].east, 40.0);
    EXPECT_EQ(line->m_vertices[1].bulge, 0.0);
    EXPECT_EQ(line->m_nKind, 1);
    const std::string saved = Save();
    // 2006 is 0x07D6, stored low byte first.
    EXPECT_EQ(saved.substr(0, 2), std::string("\xD6\x07", 2));
    // The two vertices that were kept are now written at 36 bytes each, after the 22 fixed bytes
    // of the polyline.
    EXPECT_EQ(saved.size(), 72u + 22 + 2 * 36);
}

TEST_F(MapFile, PolylineWhoseVerticesAreAllAtZeroIsReadEmpty) {
    ByteBuilder b = Header(1.0, 0.0, 0.0);
    b.u16(0).u16(0).u16(1);
    EntityHeader(b, 1, 0, 1).u16(1).u16(0).u16(0).u32(2);
    // One coordinate within a millionth of zero is enough to drop a vertex: here the east is
    // 0.0000005 while the north is 5, and in the next vertex the north is -0.000001 while the east
    // is 5.
    b.f64(0.0000005).f64(5).f32(0).f64(0).f64(0);
    b.f64(5).f64(-0.000001).f32(0).f64(0).f64(0);
    for (int i = 0; i < 4; ++i)
        b.u16(0);
    b.u32(0);
    Load(b.bytes());
    EXPECT_EQ(static_cast<const CPline *>(store.GetEntity(MapEntityPline, 0))->GetVertexCount(), 0);
}

TEST_F(MapFile, InsertShiftsPairNumbersPastTheDocumentsOwnAndSkipsSurveyPoints) {
    FeatureCodeRecord paired;
    paired.code = 143411;
    paired.kind = 12; // kind -12: paired line
    g_lineCodes.push_back(paired);

    ByteBuilder b = Header(3.0, 7.0, 8.0);
    b.u16(0).u16(0).u16(2);
    // The second 16-bit field, m_nReverse, holds the pair number for lines of this kind. The
    // inserted map uses 2 and 3.
    EntityHeader(b, 143411, 10, 1).u16(1).u16(2).u16(0).u32(1).f64(10).f64(20).f32(0).f64(0).f64(0);
    EntityHeader(b, 143411, 10, 1).u16(1).u16(3).u16(0).u32(1).f64(10).f64(20).f32(0).f64(0).f64(0);
    for (int i = 0; i < 4; ++i)
        b.u16(0);
    b.u32(1);
    b.u16(77).u16(1).f64(1).f64(2).f64(3).str(u"").str(u"X");

    CSurveyPoint own;
    own.number = 5;
    points.Add(own);
    g_nLastPointNumber = 5;
    // Pair numbers start at 2, so a document whose next number is 5 shifts the inserted ones by 5
    // - 2 = 3: 2 becomes 5, 3 becomes 6, and the next free number is 7. Without the shift,
    // inserted lines could share a number with lines already in the document.
    g_nNextPairNumber = 5;
    Load(b.bytes(), true);
    ASSERT_EQ(store.GetLastIndex(MapEntityPline), 1);
    EXPECT_EQ(static_cast<const CPline *>(store.GetEntity(MapEntityPline, 0))->m_nReverse, 5);
    EXPECT_EQ(static_cast<const CPline *>(store.GetEntity(MapEntityPline, 1))->m_nReverse, 6);
    EXPECT_EQ(g_nNextPairNumber, 7);
    EXPECT_EQ(g_dMapScale, 3.0); // the mapping is taken also when inserting
    EXPECT_EQ(points.GetSize(), 1);
    // The inserted map's point 77 is neither added nor allowed to move the document's point
    // numbering.
    EXPECT_EQ(g_nLastPointNumber, 5);

    // A full load starts from 2 and keeps the numbers.
    store.RemoveAll();
    points.RemoveAll();
    // With the next number at its starting value the shift is 2 - 2 = 0, so the file's numbers
    // stand and the next free one is 4.
    g_nNextPairNumber = 2;
    Load(b.bytes());
    EXPECT_EQ(static_cast<const CPline *>(store.GetEntity(MapEntityPline, 0))->m_nReverse, 2);
    EXPECT_EQ(static_cast<const CPline *>(store.GetEntity(MapEntityPline, 1))->m_nReverse, 3);
    EXPECT_EQ(g_nNextPairNumber, 4);
    EXPECT_EQ(g_nLastPointNumber, 77);
}

TEST_F(MapFile, CircleAndArcTakeTheirKindFromTheCodeTable) {
    FeatureCodeRecord rec;
    rec.code = 400001;
    // The table holds 10 and the entity gets -10, just as 12 stands for kind -12 with the paired
    // line. The file itself stores no kind, so it has to be looked up on load.
    rec.kind = 10;
    g_lineCodes.push_back(rec);
    CCircle &circle = Add<CCircle>();
    circle.m_dCode = 400001;
    CArc &arc = Add<CArc>();
    arc.m_dCode = 123;
    const std::string bytes = Save();
    store.RemoveAll();
    Load(bytes);
    EXPECT_EQ(static_cast<const CCircle *>(store.GetEntity(MapEntityCircle, 0))->m_nKind, -10);
    // Code 123 is not in the table, and the arc falls back to kind 1.
    EXPECT_EQ(static_cast<const CArc *>(store.GetEntity(MapEntityArc, 0))->m_nKind, 1);
}

TEST_F(MapFile, EveryTruncationRaisesEndOfFile) {
    CDian &d = Add<CDian>();
    d.m_dEast = 1;
    CKzd &k = Add<CKzd>();
    k.m_strName = L"名";
    CPline &p = Add<CPline>();
    p.AddVertex(PlineVertex{0, 0, 5, 5, 5});
    Add<CText>().m_strText = L"t";
    CSurveyPoint sp;
    sp.name = L"n";
    points.Add(sp);
    const std::string full = Save();
    // The loop stops one byte short of the full length, so each cut falls inside data the reader
    // still needs, be it the header, a count, a record or a text. Fresh containers for each length
    // keep partly read entities from piling up.
    for (std::size_t length = 0; length < full.size(); ++length) {
        CMapEntityStore s;
        CSurveyPointArray pts;
        CMemFile file(full.substr(0, length));
        CArchive ar(&file, CArchive::load);
        try {
            CMapFile::Read(ar, s, pts, false);
            ADD_FAILURE() << "no error at length " << length;
        } catch (const CArchiveException &e) {
            EXPECT_EQ(e.m_cause, CArchiveException::endOfFile) << length;
        }
    }
}

TEST_F(MapFile, TextsOfMoreThan32767UnitsAreABadFormat) {
    Add<CText>().m_strText = CString(std::wstring(32767, L'a'));
    // A text of 32767 units is the longest one allowed, so this save and load must go through
    // without an exception.
    const std::string longest = Save();
    Load(longest);
    // The same map with one unit more: the count's high bit is the sign of the format's 16-bit count.
    const std::string count = "\xFF\x7F";
    const std::size_t at = longest.find(count + "a");
    ASSERT_NE(at, std::string::npos);
    std::string tooLong = longest;
    tooLong.replace(at, 2, "\x00\x80");
    tooLong.insert(at + 2, std::string("a\0", 2));
    CMapEntityStore s;
    CSurveyPointArray pts;
    CMemFile file(tooLong);
    CArchive ar(&file, CArchive::load);
    EXPECT_THROW(CMapFile::Read(ar, s, pts, false), CArchiveException);
}

TEST_F(MapFile, HugeCountsInAShortFileEndAtTheEndOfTheData) {
    ByteBuilder b = Header(1.0, 0.0, 0.0);
    b.u16(0).u16(0).u16(1);
    // The polyline announces 4294967295 vertices, but the data ends after 16 bytes of the first.
    // The reader must fail at the end of the data; making room for the announced count first would
    // ask for well over 100 GB.
    EntityHeader(b, 1, 0, 1).u16(1).u16(0).u16(0).u32(0xFFFFFFFF).f64(1).f64(2);
    EXPECT_THROW(Load(b.bytes()), CArchiveException);

    ByteBuilder c = Header(1.0, 0.0, 0.0);
    for (int i = 0; i < 7; ++i)
        c.u16(0);
    // The same with the survey point count, where not one record follows.
    c.u32(0xFFFFFFFF);
    EXPECT_THROW(Load(c.bytes()), CArchiveException);
}

TEST_F(MapFile, NegativeCountsReadNothing) {
    ByteBuilder b = Header(1.0, 1.0, 2.0);
    // As a signed 16-bit count 0x8000 is -32768. The group counts as empty, and reading goes on
    // with the next count.
    b.u16(0x8000);
    for (int i = 0; i < 6; ++i)
        b.u16(0);
    b.u32(0);
    Load(b.bytes());
    EXPECT_EQ(store.GetLastIndex(MapEntityDian), -1);
    EXPECT_EQ(g_dMapLeft, 1.0);
}

// A scale no view can take, or a view origin off any map (one flipped exponent bit makes 500000 m
// 6.7e159 m), is left out and said: the view stays where it was, the map's entities still load. The edges
// of the range are taken.
TEST_F(MapFile, AViewScaleOrOriginNoViewCanShowIsLeftOutAndKeepsTheView) {
    const double bad[][3] = {{0.0, 0.0, 0.0},         {-1.0, 0.0, 0.0},        {std::nan(""), 0.0, 0.0},
                             {HUGE_VAL, 0.0, 0.0},    {1e12, 0.0, 0.0},        {1e-9, 0.0, 0.0},
                             {2.0, 6.7e159, 2500000}, {2.0, 500000, 1e18},     {2.0, -1e10, 0.0},
                             {2.0, HUGE_VAL, 0.0},    {2.0, 0.0, std::nan("")}};
    for (const auto &view : bad) {
        SCOPED_TRACE(testing::Message() << view[0] << " " << view[1] << " " << view[2]);
        // This view differs from each bad one, so a value taken from the file by mistake would
        // show in the checks below.
        SetMapping(4.0, 10.0, 20.0);
        store = CMapEntityStore();
        ByteBuilder b = Header(view[0], view[1], view[2]);
        // One entity follows the header, to show that refusing the view does not put the reader
        // out of step with the rest of the file.
        b.u16(1);
        EntityHeader(b, 143411, 5, 1).f64(7.0).f64(8.0).f32(12.3f).f32(45.0f);
        for (int i = 0; i < 6; ++i)
            b.u16(0);
        b.u32(0);
        const CMapFile::LeftOut leftOut = Load(b.bytes());
        EXPECT_TRUE(leftOut.view);
        EXPECT_EQ(leftOut.points, 0);
        EXPECT_EQ(store.GetLastIndex(MapEntityDian), 0);
        EXPECT_EQ(g_dMapScale, 4.0);
        EXPECT_EQ(g_dMapLeft, 10.0);
        EXPECT_EQ(g_dMapTop, 20.0);
    }
    for (const double scale : {1e6, 1e-6}) {
        ByteBuilder near = Header(scale, -999999999.0, 39500000.0);
        for (int i = 0; i < 7; ++i)
            near.u16(0);
        near.u32(0);
        EXPECT_FALSE(Load(near.bytes()).view);
        EXPECT_EQ(float(g_dMapScale), float(scale));
        // The float nearest to 1e-6 is about 9.99999997e-7, just below the limit. The scale must
        // nevertheless be accepted and come back as the decimal 1e-6.
        EXPECT_EQ(g_dMapScale, scale);
        EXPECT_EQ(g_dMapLeft, -999999999.0);
        EXPECT_EQ(g_dMapTop, 39500000.0);
    }
}

TEST_F(MapFile, GarbageNeverCrashesOrHangs) {
    // The fixed seed makes a failing round repeat on the next run.
    std::mt19937 rng(12345);
    for (int round = 0; round < 200; ++round) {
        // A valid header comes first, so that the random bytes, up to 399 of them, are taken for
        // counts and records and not refused at the version. Reading to the end or raising
        // CArchiveException are both accepted; another exception type fails the test.
        std::string bytes = Header(1.0, 0.0, 0.0).bytes();
        const int extra = int(rng() % 400);
        for (int i = 0; i < extra; ++i)
            bytes += char(rng() & 0xFF);
        CMapEntityStore s;
        CSurveyPointArray pts;
        CMemFile file(bytes);
        CArchive ar(&file, CArchive::load);
        try {
            CMapFile::Read(ar, s, pts, false);
        } catch (const CArchiveException &) {
        }
    }
}

TEST_F(MapFile, MoreThan32767EntitiesOfOneTypeAreRefusedBeforeWriting) {
    // One more than a signed 16-bit count can hold.
    for (int i = 0; i < 32768; ++i)
        Add<CDian>();
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    try {
        CMapFile::Write(ar, store, points);
        FAIL() << "saved 32768 points";
    } catch (const CMapFileException &e) {
        EXPECT_EQ(e.m_cause, CMapFileException::tooManyEntities);
        EXPECT_EQ(e.m_nEntityType, MapEntityDian);
    }
    // Closing flushes the archive, so anything written before the exception would now be in the
    // file. An empty file shows that the counts are checked before the header goes out.
    ar.Close();
    EXPECT_TRUE(file.Data().empty());

    // One of them deleted: 32767 live entities fit.
    store.GetEntity(MapEntityDian, 0)->m_nDeleted = 1;
    EXPECT_EQ(Save().size(), 72u + 32767u * 36);
}

TEST_F(MapFile, TextsLongerThan32767UnitsAreRefused) {
    CText &text = Add<CText>();
    text.m_strText = CString(L'x', 32767);
    EXPECT_NO_THROW(Save());
    text.m_strText = CString(L'x', 32768);
    EXPECT_THROW(Save(), CMapFileException);
    // A character beyond U+FFFF takes two units: 16 383 of them fit, 16 384 do not.
    text.m_strText = CString(std::wstring(16383, wchar_t(0x1F600)));
    EXPECT_NO_THROW(Save());
    text.m_strText = CString(std::wstring(16384, wchar_t(0x1F600)));
    EXPECT_THROW(Save(), CMapFileException);
    // The entity's text is made valid again, so the refusal below can come from the point name
    // alone.
    text.m_strText = L"";
    CSurveyPoint sp;
    sp.name = CString(L'y', 40000);
    points.Add(sp);
    try {
        Save();
        FAIL() << "saved a long point name";
    } catch (const CMapFileException &e) {
        EXPECT_EQ(e.m_cause, CMapFileException::textTooLong);
        // Entity types run from 1 to 7, which leaves 0 to mean a survey point.
        EXPECT_EQ(e.m_nEntityType, 0);
    }
}

// The texts a map file may hold for a survey point, as UTF-16 units: typed ones, a pair beyond the BMP,
// and units that pair with nothing.
const std::u16string kPointTexts[] = {
    u"",
    u"P1",
    u"界址点JD",
    std::u16string{0xD83D, 0xDE00},
    std::u16string{0xD800},
    std::u16string{0xDC00, u'a'},
    std::u16string{0xDE00, 0xD83D},
    std::u16string{0xD800, 0xD800, 0xDC00},
    std::u16string(32767, u'x'),
};

// What ReadMapString gives for a text of these units.
CString ReadAsMapString(const std::u16string &units) {
    // Sending the units through the map's own text reader gives the expected string for unpaired
    // surrogates too, without spelling out here what they turn into.
    ByteBuilder b;
    b.str(units);
    CMemFile file(b.bytes());
    CArchive ar(&file, CArchive::load);
    return ReadMapString(ar);
}

TEST_F(MapFile, SurveyPointsAreReadAsTheirTextsAreAndWrittenBackByteForByte) {
    const std::size_t n = std::size(kPointTexts);
    ByteBuilder b = Header(1.0, 0.0, 0.0, kMapFileVersion);
    for (int type = 1; type <= kMapEntityTypeCount; ++type)
        b.u16(0);
    b.u32(std::uint32_t(n));
    // The name is the text after the code's, wrapping round at the end, so each text is used once
    // as a code and once as a name next to a different neighbour.
    for (std::size_t i = 0; i < n; ++i)
        b.u16(std::uint16_t(i + 1))
            .u16(1)
            .f64(500000.5 + double(i))
            .f64(3000000.25)
            .f64(kNoHeight)
            .str(kPointTexts[i])
            .str(kPointTexts[(i + 1) % n]);
    // Records lying whole in the read-ahead and records crossing its end alike.
    for (const int buffer : {16, 4096, kMapFileReadBuffer}) {
        SCOPED_TRACE(buffer);
        points.RemoveAll();
        Load(b.bytes(), false, buffer);
        ASSERT_EQ(points.GetSize(), int(n));
        for (std::size_t i = 0; i < n; ++i) {
            SCOPED_TRACE(i);
            const CSurveyPoint p = points[int(i)];
            EXPECT_EQ(p.number, int(i + 1));
            EXPECT_EQ(p.east, 500000.5 + double(i));
            EXPECT_EQ(p.code.str(), ReadAsMapString(kPointTexts[i]).str());
            EXPECT_EQ(p.name.str(), ReadAsMapString(kPointTexts[(i + 1) % n]).str());
        }
        EXPECT_EQ(g_nLastPointNumber, int(n));
        // Equal bytes after a load and a save mean that surrogates pairing with nothing pass
        // through unchanged.
        EXPECT_EQ(Save(), b.bytes());
    }
}

// Points without a code or a name leave the text store empty: nothing is copied into it.
TEST_F(MapFile, SurveyPointsWithoutTextsAreReadIntoAnEmptyList) {
    ByteBuilder b = Header(1.0, 0.0, 0.0, kMapFileVersion);
    for (int type = 1; type <= kMapEntityTypeCount; ++type)
        b.u16(0);
    b.u32(2);
    // The east is built from the number, so point 9 must show 500009 and a mix-up of records would
    // be seen.
    for (std::uint16_t number : {7, 9})
        b.u16(number).u16(1).f64(500000.0 + number).f64(3000000.0).f64(12.5).u16(0).u16(0);
    for (const int buffer : {16, kMapFileReadBuffer}) {
        points.RemoveAll();
        Load(b.bytes(), false, buffer);
        ASSERT_EQ(points.GetSize(), 2) << buffer;
        EXPECT_EQ(points[1].number, 9);
        EXPECT_EQ(points[1].east, 500009.0);
        EXPECT_TRUE(points[1].name.IsEmpty());
        EXPECT_EQ(Save(), b.bytes());
    }
}

// A survey point's code or name count of 32 768 or more is a broken file, wherever the record lies.
TEST_F(MapFile, SurveyPointTextCountsBeyond32767AreABadFormat) {
    // The 16-byte buffer splits the record, while 1 << 20 bytes hold the whole file of about 65
    // KB, so the count is checked on both ways of reading.
    for (const int buffer : {16, 1 << 20})
        for (const bool inName : {false, true}) {
            ByteBuilder b = Header(1.0, 0.0, 0.0, kMapFileVersion);
            for (int type = 1; type <= kMapEntityTypeCount; ++type)
                b.u16(0);
            b.u32(1).u16(1).u16(1).f64(1.0).f64(2.0).f64(3.0);
            if (inName)
                b.u16(0);
            // The 65536 bytes this count asks for are really there. The exception therefore comes
            // from the count itself and not from running out of data.
            b.u16(0x8000).raw(std::string(2 * 0x8000, 'a'));
            if (!inName)
                b.u16(0);
            points.RemoveAll();
            EXPECT_THROW(Load(b.bytes(), false, buffer), CArchiveException) << buffer << " " << inName;
            // The fields ahead of the bad text were readable, yet no half-read point may end up in
            // the list.
            EXPECT_EQ(points.GetSize(), 0);
        }
}

// A survey point whose east, north or height is not a number or lies off any map is left out and counted,
// whether its record lies whole in the read-ahead or crosses its end; the points around it load with their
// texts, and a point at the edge of the range is taken.
TEST_F(MapFile, SurveyPointsOffAnyMapAreLeftOutAndCounted) {
    // The last value lies just beyond -1e9, the edge of the range; the others are not numbers,
    // infinite or far outside.
    const double far[] = {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e18, -1.0000001e9};
    for (const int buffer : {16, kMapFileReadBuffer})
        for (int field = 0; field < 3; ++field)
            for (const double value : far) {
                SCOPED_TRACE(testing::Message() << buffer << " " << field << " " << value);
                double place[3] = {500000.0, 4300000.0, 50.0};
                // One field at a time is spoiled while the other two stay plausible, so each of
                // them has to be checked on its own.
                place[field] = value;
                ByteBuilder b = Header(1.0, 0.0, 0.0, kMapFileVersion);
                for (int type = 1; type <= kMapEntityTypeCount; ++type)
                    b.u16(0);
                b.u32(3).u16(1).u16(1).f64(1.0).f64(2.0).f64(3.0).str(u"JD").str(u"P1");
                b.u16(9).u16(1).f64(place[0]).f64(place[1]).f64(place[2]).str(u"JD").str(u"P9");
                b.u16(2).u16(1).f64(4.0).f64(5.0).f64(6.0).str(u"TZ").str(u"P2");
                points.RemoveAll();
                const CMapFile::LeftOut leftOut = Load(b.bytes(), false, buffer);
                EXPECT_EQ(leftOut.points, 1);
                EXPECT_FALSE(leftOut.view);
                ASSERT_EQ(points.GetSize(), 2);
                EXPECT_EQ(points[0].name.str(), L"P1");
                EXPECT_EQ(points[1].name.str(), L"P2");
                EXPECT_EQ(points[1].code.str(), L"TZ");
                // JD, P1, TZ and P2 make 8 units. Any more would mean that the texts of the point
                // left out stayed behind in the store.
                EXPECT_EQ(points.GetTextStoreUnits(), 8u);
                // The number follows the last point kept; the 9 of the point left out must not
                // count.
                EXPECT_EQ(g_nLastPointNumber, 2);
            }
    ByteBuilder edge = Header(1.0, 0.0, 0.0, kMapFileVersion);
    for (int type = 1; type <= kMapEntityTypeCount; ++type)
        edge.u16(0);
    // Exactly -1e9 and 1e9 are inside the range, and so is the height that stands for no height.
    edge.u32(1).u16(1).u16(1).f64(-1e9).f64(1e9).f64(kNoHeight).str(u"JD").str(u"P1");
    points.RemoveAll();
    EXPECT_EQ(Load(edge.bytes()).points, 0);
    ASSERT_EQ(points.GetSize(), 1);
    EXPECT_EQ(points.GetEast(0), -1e9);
    EXPECT_EQ(points.GetNorth(0), 1e9);
}

TEST_F(MapFile, SurveyPointsAreWrittenAsEachPointWritesItselfWhateverTheirTexts) {
    const std::wstring texts[] = {L"",
                                  L"P1000000",
                                  L"界址点",
                                  L"a\U0001F600",
                                  std::wstring{wchar_t(0xD800)},
                                  std::wstring{wchar_t(0xD83D), wchar_t(0xDE00)},
                                  std::wstring{L'z', wchar_t(0x110000)},
                                  std::wstring(32767, L'y')};
    // Saved before any point is added. Without its last 4 bytes, the point count of 0, this is the
    // part of the file that comes before the points.
    const std::string empty = Save();
    std::string expected = empty.substr(0, empty.size() - 4);
    {
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        // Eight texts as code against the same eight as name make 64 points. The count is written
        // here by hand and the records by WriteSurveyPoint, so the map's save must give the same
        // bytes as writing the points one by one.
        ar << DWORD(std::size(texts) * std::size(texts));
        for (const std::wstring &code : texts)
            for (const std::wstring &name : texts) {
                CSurveyPoint p;
                // The size is taken before Add, which numbers the points from 1.
                p.number = int(points.GetSize()) + 1;
                p.attribute = 12;
                p.code = CString(code);
                p.name = CString(name);
                p.east = 1.5;
                p.north = -2.5;
                p.height = 3.25;
                points.Add(p);
                CMapFile::WriteSurveyPoint(ar, p);
            }
        ar.Close();
        expected += file.Data();
    }
    EXPECT_EQ(Save(), expected);
}

// A survey point record byte for byte, whatever its texts hold, through write buffers that a record
// does not fit (16 bytes), that records cross (4 KiB) and that the map's save uses.
TEST_F(MapFile, SurveyPointRecordsKeepEveryTextAcrossAnyBuffer) {
    // On a 32-bit wchar_t each of these is one character but two units: 32766 units in all, and
    // the letter a added in the last case fills the count exactly to 32767.
    const std::wstring faces(16383, wchar_t(0x1F600));
    const std::u16string faceUnits = [&] {
        std::u16string units;
        for (std::size_t i = 0; i < faces.size(); ++i)
            units += u"\U0001F600";
        return units;
    }();
    const struct Case {
        const char *what;
        std::wstring code, name;
        std::u16string codeUnits, nameUnits;
    } cases[] = {
        {"empty texts", L"", L"", u"", u""},
        {"Chinese", L"控制", L"测量点A", u"控制", u"测量点A"},
        {"beyond U+FFFF", L"\U0001F600", L"点\U00020000", u"\U0001F600", u"点\U00020000"},
        {"beyond U+10FFFF, negative, a lone surrogate", std::wstring{wchar_t(0x110000), wchar_t(-5)},
         std::wstring{wchar_t(0xDC00), L'x'}, u"\uFFFD\uFFFD", u"\xDC00x"},
        {"32 767 units each", faces + L"a", std::wstring(32767, L'b'), faceUnits + u"a",
         std::u16string(32767, u'b')},
    };
    for (const Case &c : cases) {
        CSurveyPoint sp;
        sp.number = 40000; // the low 16 bits
        sp.attribute = 12;
        sp.east = 500000.125;
        sp.north = -2.5;
        sp.height = kNoHeight;
        sp.code = c.code;
        sp.name = c.name;
        ByteBuilder record;
        record.u16(40000).u16(12).f64(500000.125).f64(-2.5).f64(-10000.0).str(c.codeUnits).str(c.nameUnits);
        for (const int buffer : {16, 4096, kMapFileBuffer}) {
            CMemFile file;
            CArchive ar(&file, CArchive::store, buffer);
            // Three records in a row make the end of a buffer fall at different places within a
            // record.
            for (int i = 0; i < 3; ++i)
                CMapFile::WriteSurveyPoint(ar, sp);
            ar.Close();
            EXPECT_EQ(file.Data(), record.bytes() + record.bytes() + record.bytes())
                << c.what << ", buffer " << buffer;
        }
    }
}

// A code or name of more than 32 767 units is refused before any of its record is written.
TEST_F(MapFile, SurveyPointTextsBeyondTheCountAreRefusedWritingNothing) {
    const struct Case {
        const char *what;
        std::wstring code, name;
    } cases[] = {
        {"a name of 32 768 letters", L"JD", std::wstring(32768, L'x')},
        {"a code of 16 384 faces", std::wstring(16384, wchar_t(0x1F600)), L"P1"},
    };
    for (const Case &c : cases) {
        CSurveyPoint sp;
        sp.code = c.code;
        sp.name = c.name;
        CMemFile file;
        CArchive ar(&file, CArchive::store, kMapFileBuffer);
        try {
            CMapFile::WriteSurveyPoint(ar, sp);
            ADD_FAILURE() << c.what << " was written";
        } catch (const CMapFileException &e) {
            EXPECT_EQ(e.m_cause, CMapFileException::textTooLong) << c.what;
            EXPECT_EQ(e.m_nEntityType, 0) << c.what;
        }
        // Close flushes whatever was buffered, so the number and coordinates would show up here if
        // they had been written ahead of the length check.
        ar.Close();
        EXPECT_TRUE(file.Data().empty()) << c.what;
    }
}

} // namespace

namespace {

// A height of at most six significant digits (every such decimal survives the float the map keeps, FLT_DIG)
// comes back from the map as the decimal written, not as the float's binary value (35.119998931884766 for
// 35.12), which a field showing it to %.15g, or any figure beyond the float's digits, shows as another
// number. Any float read comes back as a value that is the same float again, so a map saved again keeps
// its bytes. Decimals and floats drawn from a seed printed with a failure.
TEST(MapHeight, AHeightKeptAsAFloatComesBackAsTheDecimalWrittenAndSavesAsTheSameFloat) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    for (int i = 0; i < 2000; ++i) {
        // d.ddddd times a power of ten from 1e-3 to 1e5, either sign.
        char decimal[64];
        // One digit from 1 to 9, five decimals and an exponent from -3 to 5 give exactly six
        // significant digits, the most that a float is sure to return.
        std::snprintf(decimal, sizeof decimal, "%s%d.%05de%d", random() % 2 ? "-" : "", int(random() % 9 + 1),
                      int(random() % 100000), int(random() % 9) - 3);
        const double written = std::strtod(decimal, nullptr);
        CMemFile out;
        {
            CArchive ar(&out, CArchive::store);
            WriteMapFloat(ar, written);
            // Random bits taken as a float also give infinities, NaNs and very small values, which
            // no decimal above would produce. This one is written straight to the archive, so its
            // bytes are known before ReadMapFloat and WriteMapFloat handle them.
            std::uint32_t raw = random();
            float any = 0.0f;
            std::memcpy(&any, &raw, sizeof any);
            ar << any;
            ar.Close();
        }
        CMemFile in(out.Data());
        CArchive ar(&in, CArchive::load);
        const double read = ReadMapFloat(ar);
        EXPECT_EQ(read, written) << decimal;
        const double other = ReadMapFloat(ar);
        // The same four bytes when written again (a NaN stays a NaN).
        CMemFile again;
        CArchive back(&again, CArchive::store);
        WriteMapFloat(back, other);
        back.Close();
        // The first four bytes are the decimal's float; the random one follows at offset 4.
        const std::string bytes = out.Data().substr(4, 4);
        if (std::isnan(other))
            EXPECT_TRUE(std::isnan(double(float(other))));
        else
            EXPECT_EQ(again.Data(), bytes) << other;
    }
}

} // namespace
