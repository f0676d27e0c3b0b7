// The undo log's item layout against bytes written by hand from the record table.
#include "quarno/shell/UndoRecord.h"
#include "mapmodel/CArc.h"
#include "mapmodel/CCircle.h"
#include "mapmodel/CDian.h"
#include "mapmodel/CKzd.h"
#include "mapmodel/CLine.h"
#include "mapmodel/CPline.h"
#include "mapmodel/CText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Takes ints so that values above 127, such as 0xF0, can stand in a braced list without a
// narrowing error, and appends byte by byte so that embedded zeros are kept.
std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values)
        s.push_back(char(v));
    return s;
}

} // namespace

// Fixes the order, width and little-endian form of each field: 4 + 4 + 2 + 4 x 8 + 4 = 46 bytes.
TEST(UndoRecord, PointItemHasTheDocumentedBytes) {
    CDian point;
    point.m_nLayer = 5;
    point.m_dCode = 2.0;
    point.m_dEast = 1.0;
    point.m_dNorth = 2.0;
    point.m_dHeight = 3.0;
    // Logged as a 4-byte float; 0.5 is exact in that width, so the expected bytes involve no
    // rounding.
    point.m_dRotation = 0.5;
    std::string item;
    AppendUndoItem(item, {1, 2}, point);

    const std::string expected = Bytes({1, 0, 0, 0,   2, 0, 0,    0,    // type 1, index 2
                                        5, 0,                           // layer
                                        0, 0, 0, 0,   0, 0, 0,    0x40, // code 2.0
                                        0, 0, 0, 0,   0, 0, 0xF0, 0x3F, // east 1.0
                                        0, 0, 0, 0,   0, 0, 0,    0x40, // north 2.0
                                        0, 0, 0, 0,   0, 0, 0x08, 0x40, // height 3.0
                                        0, 0, 0, 0x3F});                // rotation 0.5f
    EXPECT_EQ(item, expected);
}

TEST(UndoRecord, ControlPointNameIsCountedAndTerminated) {
    CKzd kzd;
    kzd.m_strName = L"AB";
    std::string item;
    AppendUndoItem(item, {2, 0}, kzd);
    // Asserted first because substr(42) throws on an item shorter than 42 bytes.
    ASSERT_EQ(item.size(), 48u + 2 * 2);
    // The count is in characters and leaves out the terminator: 4 bytes of count, 2 x 2 of name
    // and 2 of zero fill bytes 42 to 51.
    EXPECT_EQ(item.substr(42), Bytes({2, 0, 0, 0, 'A', 0, 'B', 0, 0, 0}));
}

TEST(UndoRecord, ItemLengthsFollowTheLayoutOfEachType) {
    CPline pline;
    pline.m_vertices.resize(3);
    CKzd kzd;
    kzd.m_strName = L"点12";
    CText text;
    text.m_strText = L"ABCDE";
    CDian dian;
    CCircle circle;
    CArc arc;
    CLine line;
    // Expected lengths are written out as fixed part plus variable part, so a polyline of 3
    // vertices must take 30 + 40 x 3 = 150 bytes.
    struct Case {
        const CMapEntity *entity;
        std::size_t length;
    } cases[] = {
        {&dian, 46}, {&kzd, 48 + 2 * 3},  {&pline, 30 + 40 * 3}, {&circle, 94},
        {&arc, 94},  {&text, 48 + 2 * 5}, {&line, 66},
    };
    for (const Case &c : cases) {
        std::string item;
        AppendUndoItem(item, {c.entity->GetEntityType(), 0}, *c.entity);
        EXPECT_EQ(item.size(), c.length) << "type " << c.entity->GetEntityType();
        EntityRef ref;
        std::unique_ptr<CMapEntity> back;
        // The return value is the number of bytes consumed, which must equal what was appended.
        EXPECT_EQ(ReadUndoItem(item, 0, ref, back), c.length) << "type " << c.entity->GetEntityType();
        // Behind another item, as in a record.
        const std::string record = std::string(46, '\0') + item;
        EXPECT_EQ(UndoItemLength(record, 46), c.length) << "type " << c.entity->GetEntityType();
        // Applied to an entity of the class, the item gives it the logged data.
        std::unique_ptr<CMapEntity> target = CreateMapEntity(c.entity->GetEntityType());
        ASSERT_TRUE(ApplyUndoItem(record, 46, *target)) << "type " << c.entity->GetEntityType();
        std::string again;
        AppendUndoItem(again, {c.entity->GetEntityType(), 0}, *target);
        // Writing the target out again compares every logged field at once, whatever the class.
        EXPECT_EQ(again, item) << "type " << c.entity->GetEntityType();
    }
}

TEST(UndoRecord, TruncatedOrForeignItemsAreRefused) {
    CPline pline;
    pline.m_vertices.resize(2);
    std::string item;
    AppendUndoItem(item, {3, 0}, pline);
    EntityRef ref;
    std::unique_ptr<CMapEntity> back;
    // One missing byte is enough for refusal, and 0 is the refusal value because no item is empty.
    EXPECT_EQ(ReadUndoItem(item.substr(0, item.size() - 1), 0, ref, back), 0u);
    std::string badType = item;
    badType[0] = 9;
    EXPECT_EQ(ReadUndoItem(badType, 0, ref, back), 0u);
    std::string hugeCount = item;
    // Two vertices are stored as 1; the low bytes FF 7F make that 32767, or 32768 vertices of 40
    // bytes in a 110-byte item.
    hugeCount[26] = char(0xFF); // vertex count minus one: now far more than the bytes hold
    hugeCount[27] = char(0x7F);
    EXPECT_EQ(ReadUndoItem(hugeCount, 0, ref, back), 0u);
    // The length scan must refuse the same items as the reader; the 7-byte piece ends inside the
    // 8-byte type and index.
    for (const std::string &bad : {item.substr(0, item.size() - 1), badType, hugeCount, item.substr(0, 7)})
        EXPECT_EQ(UndoItemLength(bad, 0), 0u);
    CKzd kzd;
    EXPECT_FALSE(ApplyUndoItem(item, 0, kzd)); // a polyline's item
}

TEST(UndoRecord, ViewRecordIsTwentyBytesWithTheScaleNarrowed) {
    std::string record;
    AppendUndoView(record, 10.0, 20.0, 0.1);
    ASSERT_EQ(record.size(), kUndoViewRecordSize);
    double left = 0, top = 0, scale = 0;
    ASSERT_TRUE(ReadUndoView(record, 0, left, top, scale));
    EXPECT_EQ(left, 10.0);
    EXPECT_EQ(top, 20.0);
    // 0.1 has no exact float, so the scale comes back as the widened float and would not equal the
    // double 0.1.
    EXPECT_EQ(scale, double(0.1f));
}
