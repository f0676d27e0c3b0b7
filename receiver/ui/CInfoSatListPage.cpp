/*
 * Shows the satellites in view as rows of a list control, each with a small picture for its
 * system. Columns and pictures are set up once when the dialog is initialised; each update then
 * clears the list and refills it from m_solution, in the order SatellitesInView returns them.
 */
#include "receiver/ui/CInfoSatListPage.h"

#include "platform/ui/CBitmap.h"
#include "receiver/ui/ReceiverInfoTexts.h"
#include "receiver/ui/SatellitesInView.h"

namespace {

constexpr int kImageSize = 16;
constexpr int kImageGrowth = 2;
constexpr COLORREF kImageMask = RGB(255, 255, 255);
constexpr int kGpsImage = 0;
constexpr int kGlonassImage = 1;
// Full-row select, header drag-and-drop, track-select.
constexpr DWORD kListStyle = LVS_EX_FULLROWSELECT | 0x0010 | 0x0008;

struct Column {
    const wchar_t *title;
    int width;
};
const Column kColumns[] = {
    {infotext::kSatelliteNumber, 50}, {infotext::kSignalToNoise, 50}, {infotext::kElevation, 50},
    {infotext::kAzimuth, 50},         {infotext::kOtherInfo, 60},
};

} // namespace

BOOL CInfoSatListPage::OnInitDialog() {
    // Must come first: it runs the data exchange that attaches m_list to its control, which the
    // calls below need.
    CDialog::OnInitDialog();
    CBitmap pictures;
    if (pictures.LoadBitmap(IDB_SAT_LIST_IMAGES)) {
        // The bitmap is a strip of 16-pixel squares, so a width of 32 gives a count of 2, with GPS
        // at index 0 and GLONASS at 1.
        const int count = pictures.GetSize().cx / kImageSize;
        m_images.Create(kImageSize, kImageSize, ILC_COLOR24 | ILC_MASK, count, kImageGrowth);
        m_images.Add(&pictures, kImageMask);
    }
    m_list.SetExtendedStyle(kListStyle);
    m_list.SetImageList(&m_images, LVSIL_SMALL);
    for (int i = 0; i < int(std::size(kColumns)); ++i)
        m_list.InsertColumn(i, kColumns[i].title, LVCFMT_CENTER, kColumns[i].width);
    return TRUE;
}

void CInfoSatListPage::DoDataExchange(CDataExchange *dx) {
    DDX_Control(dx, m_nListId, m_list);
}

void CInfoSatListPage::UpdateFromSolution() {
    m_list.DeleteAllItems();
    int row = 0;
    for (const receiver::SatelliteInView &sat : receiver::SatellitesInView(m_solution, m_nReceiverType)) {
        m_list.InsertItem(row, FormatString(L"%02d", sat.nPrn), sat.bGlonass ? kGlonassImage : kGpsImage);
        m_list.SetItemText(row, 1, FormatString(L"%02d", sat.nSnr));
        m_list.SetItemText(row, 2, FormatString(L"%02d", sat.nElevation));
        m_list.SetItemText(row, 3, FormatString(L"%03d", sat.nAzimuth));
        m_list.SetItemText(row, 4, sat.bGlonass ? infotext::kGlonass : infotext::kGps);
        ++row;
    }
}
