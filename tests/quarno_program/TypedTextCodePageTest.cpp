// Texts typed key by key into the fields whose text goes into the job's files, which keep text in code
// page 936: a text with a character the code page lacks is refused where it is typed, with the message
// naming that character, the dialog stays open and the file is as it was; a text of characters it keeps
// comes into the file byte for byte, as Python's gbk codec reads the file back.
#include "QuarnoProgramTest.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/testing/ScriptedMessageBox.h"
#include "platform/testing/ui/ModalDriver.h"
#include "platform/testing/ui/WindowTesting.h"
#include "platform/ui/DataExchangeTexts.h"
#include "points/ui/CPointStoreDlg.h"
#include "quarno/res/QuarnoResource.h"
#include "tests/CodePageCharacters.h"

#include "geodesy/ui/CCalcParamDlgs.h"
#include "platform/DevicePath.h"

#include <gtest/gtest.h>

#include <Qt>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using platform::testing::Click;
using platform::testing::ModalDriver;
using platform::testing::TypeText;

// A field of the table: the dialog it is in, what else that dialog needs typed to take it, how the
// surveyor comes to that dialog (the dialogs on the way served by the driver), and the file it goes to.
struct TextField {
    const char *what;
    UINT dialog;
    int field;
    std::function<void(CDialog &)> fill;
    std::function<void(ModalDriver &)> way;
    std::function<void()> open;
    std::filesystem::path file;
};

std::string Bytes(const std::filesystem::path &file) {
    std::string bytes;
    if (const auto device = platform::ToHandheldPath(file))
        platform::ReadWholeFile(*device, bytes);
    return bytes;
}

// Whether text is a whole field of a comma-separated row of read.
bool HasField(const std::string &read, const std::string &text) {
    for (std::size_t at = read.find(text); at != std::string::npos; at = read.find(text, at + 1)) {
        const bool starts = at == 0 || read[at - 1] == ',' || read[at - 1] == '\n';
        const std::size_t end = at + text.size();
        if (starts && (end == read.size() || read[end] == ',' || read[end] == '\r'))
            return true;
    }
    return false;
}

using TypedTextCodePage = quarno_test::QuarnoProgram;

TEST_F(TypedTextCodePage, ATextFieldRefusesWhatItsFileCannotKeepAndKeepsTheRestByteForByte) {
    ASSERT_NO_FATAL_FAILURE(WaitForFix());
    const std::string job = "Program Files/Quarno/Project/ngraph/";
    const std::filesystem::path dataFile =
        platform::MapHandheldPath((m_doc->m_strDataFolder + m_doc->m_strDataFile).str()).value_or("");
    auto library = [&](ModalDriver &driver) {
        driver.When(IDD_COORD_LIBRARY, [](CDialog &d) {
            Click(d, IDC_POINT_LIB_ADD);
            Click(d, IDOK);
        });
    };
    auto pairs = [](ModalDriver &driver) {
        driver.When(CCalcFourParamDlg::IDD, [](CDialog &d) {
            Click(d, CCalcPairsDlg::IDC_ADD);
            Click(d, IDOK);
        });
    };
    // A library point is added only with every coordinate typed.
    const std::function<void(CDialog &)> place = [](CDialog &d) {
        for (const int id : {IDC_LIBRARY_POINT_X, IDC_LIBRARY_POINT_Y, IDC_LIBRARY_POINT_H})
            TypeText(d, id, L"1");
    };
    const std::vector<TextField> fields = {
        {"point store, name", IDD_POINT_STORE, CPointStoreDlg::IDC_STORE_NAME, nullptr, nullptr,
         [&] { platform::testing::PressHostKey(*m_frame, Qt::Key_A); }, dataFile},
        {"point store, code", IDD_POINT_STORE, CPointStoreDlg::IDC_STORE_CODE,
         [](CDialog &d) { TypeText(d, CPointStoreDlg::IDC_STORE_NAME, L"Q1"); }, nullptr,
         [&] { platform::testing::PressHostKey(*m_frame, Qt::Key_A); }, dataFile},
        {"coordinate library, name", IDD_LIBRARY_ADD_POINT, IDC_LIBRARY_POINT_NAME, place, library,
         [&] { ChooseFromMenu(ID_COORD_LIBRARY); }, m_root.HostPath(job + "ngraph.lib")},
        {"coordinate library, code", IDD_LIBRARY_ADD_POINT, IDC_LIBRARY_POINT_CODE,
         [&](CDialog &d) {
             place(d);
             TypeText(d, IDC_LIBRARY_POINT_NAME, L"L1");
         },
         library, [&] { ChooseFromMenu(ID_COORD_LIBRARY); }, m_root.HostPath(job + "ngraph.lib")},
        {"four-parameter pair, name", CFourParamPointDlg::IDD, CFourParamPointDlg::IDC_NAME,
         [](CDialog &d) { TypeText(d, CFourParamPointDlg::IDC_BEFORE_NORTH, L"100"); }, pairs,
         [&] { ChooseFromMenu(ID_CALC_FOUR_PARAMS); }, m_root.HostPath(job + "CalFour.fou")},
    };
    const code_page_test::Draw draw = code_page_test::DrawCharacters(4);
    SCOPED_TRACE(code_page_test::Described(draw));
    ASSERT_FALSE(draw.kept.empty());
    ASSERT_FALSE(draw.lacking.empty());
    for (std::size_t n = 0; n < fields.size(); ++n) {
        const TextField &f = fields[n];
        SCOPED_TRACE(f.what);
        // The kept text: a letter and a digit of this field's own, around the characters drawn.
        const CString kept =
            FormatString(L"K%d", int(n)) + CString(std::wstring(draw.kept.begin(), draw.kept.end()));
        platform::testing::ScriptedMessageBox boxes;
        ModalDriver driver;
        if (f.way)
            f.way(driver);
        std::vector<CString> refusals;
        std::vector<CString> expected;
        bool stayedOpen = true;
        std::string bytesBefore, bytesAfterRefusals;
        driver.When(f.dialog, [&](CDialog &d) {
            bytesBefore = Bytes(f.file);
            if (f.fill)
                f.fill(d);
            for (std::size_t i = 0; i < draw.lacking.size(); ++i) {
                // The lacking character somewhere in a text of kept ones.
                std::wstring typed(kept.GetString());
                typed.insert(1 + i % (typed.size() - 1), 1, draw.lacking[i]);
                expected.push_back(FormatString(platform::kUncarriedCharacterText, draw.lacking[i]));
                const std::size_t shown = boxes.Shown().size();
                EXPECT_TRUE(TypeText(d, f.field, CString(typed)));
                Click(d, IDOK);
                stayedOpen = stayedOpen && d.GetSafeHwnd() && d.IsWindowVisible();
                for (std::size_t b = shown; b < boxes.Shown().size(); ++b)
                    refusals.push_back(boxes.Shown()[b].text);
            }
            bytesAfterRefusals = Bytes(f.file);
            EXPECT_TRUE(TypeText(d, f.field, kept));
            Click(d, IDOK);
        });
        f.open();
        platform::testing::ProcessEvents();
        ASSERT_EQ(driver.Opened().size(), f.way ? 2u : 1u);
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(refusals, expected);
        EXPECT_EQ(bytesAfterRefusals, bytesBefore) << "a refused text was stored";
        // The reader decodes the file strictly: every byte is a character of the code page.
        const std::string read = code_page_test::DecodedByReader(f.file);
        EXPECT_TRUE(HasField(read, code_page_test::Utf8(kept))) << read;
        for (wchar_t ch : draw.lacking)
            EXPECT_EQ(read.find(code_page_test::Utf8(CString(std::wstring(1, ch)))), std::string::npos)
                << read;
        EXPECT_EQ(read.find('?'), std::string::npos) << read;
    }
}

} // namespace
