// The records' grammar (receiver/ReceiverRecordGrammar.h) from its definition: records made here with their
// checks worked out apart from the program's, then every cut, every second opener, every NUL, noise and
// glue. A line's whole records are exactly the ones that went into it whole, each once, in order.
#include "receiver/ReceiverRecordGrammar.h"
#include "tests/ReceiverRecords.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Built once and shared by the tests. The order counts: the first three are sentences and the last
// two are logs, and ACheckMustBeWholeAndRight takes index 0 as a sentence and index 3 as a log.
// The first five characters after the opener differ from record to record, which lets the damage
// test recognise a record by them.
const std::vector<std::string> &Records() {
    static const std::vector<std::string> records = {
        receiver_framings::Sentence("GPGGA,092750.000,5321.6802,N,00630.3372,W,1,8,1.03,61.7,M,55.2,M,,"),
        receiver_framings::Sentence("GPZDA,120000.00,20,11,2026,00,00"),
        receiver_framings::Sentence("GPGSA,A,3,10,07,05,02,29,04,08,13,,,,,1.72,1.03,1.38", '!'),
        receiver_framings::Log(
            "BESTPOSA,COM1,0,83.5,FINESTEERING,2163,329760.000,02400000,b1f6,65535;SOL_COMPUTED,SINGLE,"
            "51.15,-114.03,1097.68,-17.00,WGS84,1.36,1.18,3.11,\"\",0.000,0.000,18,18,18,0,00,02,11,01"),
        receiver_framings::Log(
            "REFSTATIONA,COM1,0,83.5,FINESTEERING,2163,329760.000,02400000,b1f6,65535;0,0,0,0,0,RTCA,\"0\""),
    };
    return records;
}

// The pieces of the line that are whole records, as those records.
std::vector<std::string> WholeRecords(std::string_view line) {
    // A length of 0 means that no whole record starts the piece. A piece can run on into the noise
    // behind its record, so only the counted length is copied.
    std::vector<std::string> whole;
    for (const std::string_view piece : ReceiverLinePieces(line))
        if (const std::size_t length = WholeReceiverRecordLength(piece))
            whole.emplace_back(piece.substr(0, length));
    return whole;
}

using RecordList = std::vector<std::string>;

TEST(ReceiverRecordGrammar, RecordsGluedWithNoiseBeforeAndAfterAreEachTakenOnceInOrder) {
    for (const std::string &first : Records())
        for (const std::string &second : Records()) {
            SCOPED_TRACE(first + " | " + second);
            EXPECT_EQ(WholeRecords(first + second), (RecordList{first, second}));
            // The noise holds '#' and '$' of its own, which open pieces that must come to nothing.
            // What follows a record here is no hex digit, since a digit there would be read as
            // part of a log's CRC.
            EXPECT_EQ(WholeRecords("zz#q$w" + first + " ~ " + second + "xy"), (RecordList{first, second}));
            EXPECT_EQ(WholeReceiverRecordLength(first + "zz"), first.size());
            EXPECT_EQ(WholeReceiverRecordLength(std::string_view(first + "\r")), first.size());
        }
}

TEST(ReceiverRecordGrammar, ARecordCutAtAnyPositionIsNoneAndTheRecordGluedOnStands) {
    for (const std::string &cut : Records())
        for (std::size_t at = 1; at < cut.size(); ++at) {
            // The record glued on changes with the cut position, so cuts are followed by sentences
            // and logs in turn without trying every pair.
            const std::string &next = Records()[at % Records().size()];
            SCOPED_TRACE(cut.substr(0, at) + " | " + next);
            EXPECT_EQ(WholeReceiverRecordLength(cut.substr(0, at)), 0u);
            EXPECT_EQ(WholeRecords(cut.substr(0, at) + next), RecordList{next});
        }
}

TEST(ReceiverRecordGrammar, ASecondOpenerOrAControlByteInsideABodyMakesItNoRecord) {
    for (const std::string &record : Records()) {
        const std::size_t star = record.rfind('*');
        // Starting at 2 is needed: an opener put at 1, straight after the first, would leave the
        // full record standing behind it. The last position, at the star, still puts the character
        // inside the body.
        for (std::size_t at = 2; at <= star; ++at)
            for (const char inside : {'$', '!', '#', '\0', '\r', '\x7F'}) {
                const std::string damaged = record.substr(0, at) + inside + record.substr(at);
                SCOPED_TRACE(damaged);
                EXPECT_EQ(WholeReceiverRecordLength(damaged), 0u);
                // An inserted opener starts a new piece, and a short rest could happen to be a
                // record of its own. What must not come back is the damaged record, told by its
                // five-letter name.
                for (const std::string &whole : WholeRecords(damaged))
                    EXPECT_NE(whole.substr(1, 5), record.substr(1, 5));
            }
    }
}

TEST(ReceiverRecordGrammar, ACheckMustBeWholeAndRight) {
    const std::string sentence = Records()[0];
    const std::string log = Records()[3];
    // A sentence's check is its two digits, either letter case; a log's CRC two to eight, leading zeros or
    // not.
    std::string lower = sentence;
    for (std::size_t i = lower.size() - 2; i < lower.size(); ++i)
        lower[i] = char(std::tolower(static_cast<unsigned char>(lower[i])));
    EXPECT_EQ(WholeReceiverRecordLength(lower), lower.size());
    // A sentence's check ends after two digits, so the 7 is noise behind it. Behind a log the 7 is
    // taken as one more CRC digit and spoils the check.
    EXPECT_EQ(WholeReceiverRecordLength(sentence + "7"), sentence.size());
    EXPECT_EQ(WholeReceiverRecordLength(log + "7"), 0u);
    EXPECT_EQ(WholeReceiverRecordLength(sentence.substr(0, sentence.size() - 1)), 0u);
    std::string wrong = sentence;
    // A 0 becomes 1 and any other digit becomes 0, so the last digit differs whatever the check
    // was.
    wrong.back() = wrong.back() == '0' ? '1' : '0';
    EXPECT_EQ(WholeReceiverRecordLength(wrong), 0u);
    // An empty body has the check 0 in both forms, so these four characters are whole records; the
    // log with a single digit is one short.
    EXPECT_EQ(WholeReceiverRecordLength(std::string_view("$*00")), 4u);
    EXPECT_EQ(WholeReceiverRecordLength(std::string_view("#*00")), 4u);
    EXPECT_EQ(WholeReceiverRecordLength(std::string_view("#*0")), 0u);
}

TEST(ReceiverRecordGrammar, TheTextOfTheBytesHasTheSameRecords) {
    for (const std::string &record : Records()) {
        // The line is two bytes above ASCII, the first nine characters of a record, the full
        // record and one more high byte. That makes two pieces, of which only the second is whole.
        const std::string line = "\xD6\xD0" + record.substr(0, 9) + record + "\x80";
        std::wstring wide;
        // Going through unsigned char keeps a byte such as 0xD6 at that value; a signed char would
        // be widened to a different character.
        for (const unsigned char c : line)
            wide.push_back(wchar_t(c));
        const auto pieces = ReceiverLinePieces(std::wstring_view(wide));
        ASSERT_EQ(pieces.size(), 2u);
        EXPECT_EQ(WholeReceiverRecordLength(pieces[1]), record.size());
        EXPECT_EQ(WholeReceiverRecordLength(pieces[0]), 0u);
    }
}

} // namespace
