/*
 * Checks that CArchive writes values in a fixed byte layout and reads them back. The storing test
 * compares the file with bytes built by hand, the round trip goes through a real file, and the
 * loading tests feed prepared bytes from memory. Small buffers of 16 bytes make values straddle
 * the buffer's edge, where an archive could lose or repeat bytes. The last test covers
 * CMemFileView, the read-only file over the caller's own bytes, which the position test also loads
 * from.
 */
#include "platform/CArchive.h"
#include "platform/CMemFile.h"
#include "platform/testing/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Appending one char at a time keeps zero bytes, which a C string literal would end at, and lets
// values from 0x80 to 0xFF be given as plain ints.
std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values)
        s += char(v);
    return s;
}

// A count of letters + 2 units, the letters 'a' and then U+1F600 as its surrogate pair.
std::string LettersAndFace(int letters) {
    // The count is in UTF-16 units, so the face adds 2: 63 letters give a count of 65. The high
    // byte is fixed at 0, so letters must stay at 253 or below.
    std::string s = Bytes({letters + 2, 0});
    for (int i = 0; i < letters; ++i)
        s += Bytes({0x61, 0x00});
    // The pair is D83D DE00, each unit low byte first.
    return s + Bytes({0x3D, 0xD8, 0x00, 0xDE});
}

// A count of units, then letters 'a' and faces U+1F600 as surrogate pairs: the bytes of a long text.
std::string LettersThenFaces(int letters, int faces) {
    // For 32 767 faces this is 65 534 units, 0xFFFE, written as FE FF. The sum must not pass 65
    // 535, since the high byte would no longer fit in one char.
    const int units = letters + 2 * faces;
    std::string s = Bytes({units & 0xFF, units >> 8});
    for (int i = 0; i < letters; ++i)
        s += Bytes({0x61, 0x00});
    for (int i = 0; i < faces; ++i)
        s += Bytes({0x3D, 0xD8, 0x00, 0xDE});
    return s;
}

} // namespace

// Golden bytes written by hand from the layout: little-endian numbers, IEEE 754 floats, and a string
// as a 16-bit count of UTF-16 units followed by the units.
TEST(CArchive, WritesEachTypeLittleEndian) {
    // The lambdas capture nothing, so they convert to the plain function pointer and one table can
    // hold cases of different value types.
    struct Case {
        const char *what;
        void (*store)(CArchive &);
        std::string expected;
    } cases[] = {
        {"BYTE", [](CArchive &ar) { ar << BYTE(0xAB); }, Bytes({0xAB})},
        {"WORD", [](CArchive &ar) { ar << WORD(0x1234); }, Bytes({0x34, 0x12})},
        {"SHORT", [](CArchive &ar) { ar << SHORT(-2); }, Bytes({0xFE, 0xFF})},
        {"DWORD", [](CArchive &ar) { ar << DWORD(0x12345678); }, Bytes({0x78, 0x56, 0x34, 0x12})},
        {"int", [](CArchive &ar) { ar << int(-1000); }, Bytes({0x18, 0xFC, 0xFF, 0xFF})},
        {"float", [](CArchive &ar) { ar << 1.5f; }, Bytes({0x00, 0x00, 0xC0, 0x3F})},
        {"double", [](CArchive &ar) { ar << -2.0; }, Bytes({0, 0, 0, 0, 0, 0, 0x00, 0xC0})},
        {"string", [](CArchive &ar) { ar << CString(L"A测"); }, Bytes({0x02, 0x00, 0x41, 0x00, 0x4B, 0x6D})},
        {"empty string", [](CArchive &ar) { ar << CString(); }, Bytes({0x00, 0x00})},
        {"string beyond U+FFFF", [](CArchive &ar) { ar << CString(L"\U0001F600"); },
         Bytes({0x02, 0x00, 0x3D, 0xD8, 0x00, 0xDE})},
        {"character beyond U+10FFFF", [](CArchive &ar) { ar << CString(std::wstring(1, wchar_t(0x110000))); },
         Bytes({0x01, 0x00, 0xFD, 0xFF})},
        // 64 characters, the longest text converted without a string of its own, and 65.
        {"64 characters", [](CArchive &ar) { ar << CString(std::wstring(63, L'a') + L"\U0001F600"); },
         LettersAndFace(63)},
        {"65 characters", [](CArchive &ar) { ar << CString(std::wstring(64, L'a') + L"\U0001F600"); },
         LettersAndFace(64)},
        {"a lone surrogate and a negative character",
         [](CArchive &ar) {
             // The lone surrogate is written as it stands, 00 D8, while -1 is no character at all
             // and becomes U+FFFD, written FD FF. Each takes one unit, so the count is 2.
             ar << CString(std::wstring{wchar_t(0xD800), wchar_t(-1)});
         },
         Bytes({0x02, 0x00, 0x00, 0xD8, 0xFD, 0xFF})},
        // 32 767 characters always fit the count; longer texts are cut at a whole character after 65 535
        // units.
        {"32 767 faces", [](CArchive &ar) { ar << CString(std::wstring(32767, wchar_t(0x1F600))); },
         LettersThenFaces(0, 32767)},
        {"32 768 letters", [](CArchive &ar) { ar << CString(std::wstring(32768, L'a')); },
         LettersThenFaces(32768, 0)},
        {"cut before a face", [](CArchive &ar) { ar << CString(std::wstring(65534, L'a') + L"\U0001F600"); },
         LettersThenFaces(65534, 0)},
        {"cut after 65 535 letters", [](CArchive &ar) { ar << CString(std::wstring(70000, L'a')); },
         LettersThenFaces(65535, 0)},
    };
    // Each value twice, so that the second one also meets a buffer that the first one partly filled.
    for (const Case &c : cases)
        for (const int buffer : {16, 4096, 256 * 1024}) {
            // The longest text takes 2 + 2 * 65535 = 131 072 bytes, so two copies exactly fill the
            // 256 KiB buffer, while the 16-byte buffer is smaller than many of the texts.
            CMemFile file;
            {
                // No Close is called here: the archive's destruction at the end of this scope has
                // to bring the buffered bytes into the file before Data() is compared.
                CArchive ar(&file, CArchive::store, buffer);
                c.store(ar);
                c.store(ar);
            }
            EXPECT_EQ(file.Data(), c.expected + c.expected) << c.what << ", buffer " << buffer;
        }
}

// The layout carries no type marks, so the loading loop must take the values in exactly the order
// and types in which they were stored.
TEST(CArchive, RoundTripsEveryTypeThroughAFile) {
    platform::testing::TempDeviceRoot root;
    const CString text(L"测量点 Road-1");
    {
        CFile file(L"\\a.map", CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store, 16); // a small buffer crosses its edge many times
        // One round stores 57 bytes: 33 of numbers, 22 for the ten-unit text and 2 for the empty
        // string. As 57 is odd, the rounds start at changing offsets within the 16-byte buffer.
        for (int i = 0; i < 50; ++i)
            ar << BYTE(i) << WORD(65535) << SHORT(-32768) << DWORD(4294967295u) << int(-2147483647 - 1)
               << float(3.25f) << 0.1 << std::numeric_limits<double>::infinity() << text << CString();
        // The archive is closed while its file is still open, and the file closes at the end of
        // the scope, before it is opened again for reading.
        ar.Close();
    }
    CFile file(L"\\a.map", CFile::modeRead);
    CArchive ar(&file, CArchive::load, 16);
    for (int i = 0; i < 50; ++i) {
        BYTE b;
        WORD w;
        SHORT s;
        DWORD d;
        int n;
        float f;
        double x, inf;
        // Starting with text in it shows that loading a count of 0 clears the string instead of
        // leaving the old content.
        CString t, empty(L"not empty");
        ar >> b >> w >> s >> d >> n >> f >> x >> inf >> t >> empty;
        // The byte differs in each round, so a reader that slipped by a whole round would be
        // noticed.
        ASSERT_EQ(b, BYTE(i));
        ASSERT_EQ(w, 65535);
        ASSERT_EQ(s, -32768);
        ASSERT_EQ(d, 4294967295u);
        ASSERT_EQ(n, -2147483647 - 1);
        ASSERT_EQ(f, 3.25f);
        // 0.1 has no exact binary form, so plain equality holds only if the double comes back bit
        // for bit.
        ASSERT_EQ(x, 0.1);
        ASSERT_TRUE(std::isinf(inf));
        ASSERT_EQ(t, text);
        ASSERT_TRUE(empty.IsEmpty());
    }
    // The 50 rounds used up the file, so even a single byte more must raise.
    BYTE extra;
    EXPECT_THROW(ar >> extra, CArchiveException);
}

// Each case offers fewer bytes than its last value needs. The string announces 3 units, 6 bytes,
// but only 2 follow; the int takes 4 of 5 bytes and leaves 1 for a float of 4.
TEST(CArchive, ReadingPastTheEndRaisesEndOfFile) {
    struct Case {
        const char *what;
        std::string data;
        void (*load)(CArchive &);
    } cases[] = {
        {"WORD from 1 byte", Bytes({0x01}),
         [](CArchive &ar) {
             WORD w;
             ar >> w;
         }},
        {"DWORD from 3 bytes", Bytes({1, 2, 3}),
         [](CArchive &ar) {
             DWORD d;
             ar >> d;
         }},
        {"double from nothing", "",
         [](CArchive &ar) {
             double d;
             ar >> d;
         }},
        {"string shorter than its count", Bytes({0x03, 0x00, 0x41, 0x00}),
         [](CArchive &ar) {
             CString s;
             ar >> s;
         }},
        {"float after an int", Bytes({1, 0, 0, 0, 9}),
         [](CArchive &ar) {
             int i;
             float f;
             ar >> i >> f;
         }},
    };
    for (const Case &c : cases) {
        CMemFile file(c.data);
        CArchive ar(&file, CArchive::load);
        try {
            // The next line is reached only if the load did not throw, so a silent short read
            // counts as a failure.
            c.load(ar);
            ADD_FAILURE() << c.what << ": no exception";
        } catch (const CArchiveException &e) {
            EXPECT_EQ(e.m_cause, CArchiveException::endOfFile) << c.what;
        }
    }
}

// A loading archive may read ahead of the values taken. Closing it has to give the surplus back,
// so that whoever reads the file next starts at the right byte.
TEST(CArchive, ClosingALoadingArchiveLeavesTheFileAfterTheLastValueTaken) {
    CMemFile file(Bytes({0x01, 0x00, 0x02, 0x00, 0x03, 0x00}));
    {
        CArchive ar(&file, CArchive::load);
        WORD w;
        ar >> w;
        ar.Close();
    }
    // One WORD of the 6 bytes was taken, so the position is 2 and not 6.
    EXPECT_EQ(file.GetPosition(), 2u);
    CArchive wrongWay(&file, CArchive::load);
    // The direction is fixed when the archive is made: storing into one opened for loading raises.
    EXPECT_THROW(wrongWay << WORD(1), CArchiveException);
}

// The position is the file's, as if nothing were buffered: after each value in both directions, and across
// the buffer's refill when reading (a 16-byte buffer over 40 bytes).
TEST(CArchive, PositionCountsTheValuesTakenNotTheBuffer) {
    CMemFile out;
    CArchive store(&out, CArchive::store, 16);
    EXPECT_EQ(store.GetPosition(), 0u);
    store << WORD(1);
    EXPECT_EQ(store.GetPosition(), 2u);
    for (int i = 0; i < 4; ++i)
        store << double(i);
    // 2 bytes of WORD and 4 doubles of 8 make 34, more than two full buffers, and the text then
    // adds a count and two units, 6 bytes.
    EXPECT_EQ(store.GetPosition(), 34u);
    store << CString(L"测量");
    EXPECT_EQ(store.GetPosition(), 40u);
    store.Close();
    ASSERT_EQ(out.Data().size(), 40u);

    // The view reads this string in place, so it is declared first and outlives both the view and
    // the archive.
    const std::string bytes = out.Data();
    CMemFileView view(bytes);
    CArchive load(&view, CArchive::load, 16);
    WORD w = 0;
    load >> w;
    EXPECT_EQ(load.GetPosition(), 2u);
    for (int i = 0; i < 4; ++i) {
        // The first stored double is 0, so a start value of -1 shows that the load really wrote
        // it.
        double d = -1.0;
        load >> d;
        EXPECT_EQ(d, double(i));
        // The second double lies at bytes 10 to 17 and so crosses the edge of the first 16 bytes.
        EXPECT_EQ(load.GetPosition(), 2u + 8u * unsigned(i + 1));
    }
    CString s;
    load >> s;
    EXPECT_EQ(s, CString(L"测量"));
    EXPECT_EQ(load.GetPosition(), 40u);
}

// A view reads the caller's bytes in place, seeks like any file and refuses every change.
TEST(CMemFileView, ReadsTheBytesItIsGivenAndCannotBeWritten) {
    const std::string bytes = Bytes({1, 2, 3, 4, 5});
    CMemFileView view(bytes);
    EXPECT_EQ(view.GetLength(), 5u);
    char got[8] = {};
    EXPECT_EQ(view.Read(got, 3), 3u);
    EXPECT_EQ(std::string(got, 3), Bytes({1, 2, 3}));
    EXPECT_EQ(view.Seek(-1, CFile::end), 4u);
    // Asking for more than is left is no error: the read returns the 1 byte there is, and 0 once
    // at the end.
    EXPECT_EQ(view.Read(got, 8), 1u);
    EXPECT_EQ(got[0], 5);
    EXPECT_EQ(view.Read(got, 8), 0u);
    // Six back from the end of 5 bytes would be position -1, before the start.
    EXPECT_THROW(view.Seek(-6, CFile::end), CFileException);
    EXPECT_THROW(view.Write("x", 1), CFileException);
    EXPECT_THROW(view.SetLength(0), CFileException);
    EXPECT_EQ(bytes, Bytes({1, 2, 3, 4, 5}));
}
