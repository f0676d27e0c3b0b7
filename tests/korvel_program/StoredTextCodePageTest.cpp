// The store dialog's name and code typed key by key: a text with a character the job's files (code page
// 936) lack is refused where it is typed, naming that character, and nothing is stored; a text of
// characters the code page keeps comes into the point file and the record file byte for byte, as Python's
// gbk codec reads them back.
#include "KorvelStoring.h"
#include "platform/ui/DataExchangeTexts.h"
#include "tests/CodePageCharacters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::testing::Click;
using platform::testing::TypeText;

// Runs one round for the name field and one for the code field. Within a single opening of the
// dialog it types a text once per lacking character, collecting the messages, reads the files
// while the dialog is still open, then types the kept text and confirms. The collected messages
// and file contents are compared once the key press has returned, and the last line of both files
// is searched for the kept text.
constexpr const char *kJobFiles[] = {"SystemCF/Jobs/vemla/data/vemla.xyh",
                                     "SystemCF/Jobs/vemla/data/vemla.blh"};

class StoredTextCodePage : public korvel_test::KorvelStoring {};

TEST_F(StoredTextCodePage, ANameOrCodeTheFilesCodePageLacksIsRefusedAndTheRestKeptByteForByte) {
    const code_page_test::Draw draw = code_page_test::DrawCharacters(4);
    SCOPED_TRACE(code_page_test::Described(draw));
    // With no lacking character the refusal loop would run zero times and prove nothing.
    ASSERT_FALSE(draw.lacking.empty());
    const struct {
        const char *what;
        int field;
    } fields[] = {{"name", IDC_STORE_NAME}, {"code", IDC_STORE_CODE}};
    int second = 0;
    for (const auto &f : fields) {
        SCOPED_TRACE(f.what);
        const CString kept = CString(f.field == IDC_STORE_NAME ? L"N" : L"C") +
                             CString(std::wstring(draw.kept.begin(), draw.kept.end()));
        std::vector<std::string> before, afterRefusals;
        for (const char *file : kJobFiles)
            before.push_back(m_root.ReadFile(file));
        std::vector<CString> refusals, expected;
        bool stayedOpen = true;
        Send(Epoch(++second));
        platform::testing::ModalDriver driver;
        driver.When(IDD_PLAIN_POINT_STORE, [&](CDialog &d) {
            for (std::size_t i = 0; i < draw.lacking.size(); ++i) {
                std::wstring typed(kept.GetString());
                // The position cycles from 1 to the last index, so the character lands inside the
                // text, behind its first letter: in a text of five, i = 0 inserts at 1, i = 3 at
                // 4, and i = 4 at 1 again.
                typed.insert(1 + i % (typed.size() - 1), 1, draw.lacking[i]);
                expected.push_back(FormatString(platform::kUncarriedCharacterText, draw.lacking[i]));
                const std::size_t shown = m_boxes->Shown().size();
                EXPECT_TRUE(TypeText(d, f.field, CString(typed)));
                Click(d, IDOK);
                stayedOpen = stayedOpen && d.IsWindowVisible();
                for (std::size_t b = shown; b < m_boxes->Shown().size(); ++b)
                    refusals.push_back(m_boxes->Shown()[b].text);
            }
            // Read before the kept text is confirmed, since that store changes both files.
            for (const char *file : kJobFiles)
                afterRefusals.push_back(m_root.ReadFile(file));
            EXPECT_TRUE(TypeText(d, f.field, kept));
            Click(d, IDOK);
        });
        ASSERT_TRUE(platform::testing::PressHostKey(*m_view, Qt::Key_A));
        ASSERT_EQ(driver.Opened(), std::vector<UINT>{IDD_PLAIN_POINT_STORE});
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(refusals, expected);
        EXPECT_EQ(afterRefusals, before) << "a refused text was stored";
        for (const char *file : kJobFiles) {
            SCOPED_TRACE(file);
            const std::string read = code_page_test::DecodedByReader(m_root.HostPath(file));
            const std::vector<std::string> lines = korvel_test::Lines(read);
            ASSERT_FALSE(lines.empty()) << read;
            // The comma put in front lets a name at the very start of the line match too; with a
            // comma on both sides the text has to fill a whole field, not part of one.
            EXPECT_NE(("," + lines.back()).find("," + code_page_test::Utf8(kept) + ","), std::string::npos)
                << read;
            EXPECT_EQ(read.find('?'), std::string::npos) << read;
        }
    }
}

} // namespace
