#include "quarno/view/CSlopeDlg.h"

#include "common/ui/DialogPlacement.h"
#include "mapmodel/CArc.h"
#include "mapmodel/CPline.h"
#include "mapmodel/LineKinds.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/RunLater.h"
#include "quarno/shell/CQuarnoDoc.h"

CSlopeDlg *g_pSlopeDlg = nullptr;

namespace {

constexpr SHORT kSlopeLayer = 10; // 地貌土质层

// clang-format off
// Low and wide: it lies over the information bar at the bottom of the screen, the map above it free for the
// taps on the two lines.
const platform::DialogTemplate kSlopeDialog[] = {
    {CSlopeDlg::IDD, L"斜坡", 0, 0, 136, 45, WS_POPUP | WS_CAPTION, L"System", 9,
     {
         {WC_STATIC, L"", CSlopeDlg::IDC_INFO, 4, 3, 128, 10, SS_LEFT},
         {WC_BUTTON, L"自然斜坡", CSlopeDlg::IDC_KIND, 4, 16, 44, 11, BS_AUTORADIOBUTTON | WS_GROUP},
         {WC_BUTTON, L"加固自然斜坡", CSlopeDlg::IDC_KIND + 1, 50, 16, 58, 11, BS_AUTORADIOBUTTON},
         {WC_BUTTON, L"自然陡崖", CSlopeDlg::IDC_KIND + 2, 4, 30, 44, 11, BS_AUTORADIOBUTTON},
         {WC_BUTTON, L"不规则楼梯", CSlopeDlg::IDC_KIND + 3, 50, 30, 58, 11, BS_AUTORADIOBUTTON},
         {WC_BUTTON, L"确定", IDOK, 110, 15, 24, 13, BS_DEFPUSHBUTTON | WS_GROUP},
         {WC_BUTTON, L"取消", IDCANCEL, 110, 30, 24, 13, BS_PUSHBUTTON},
     }},
};
// clang-format on

} // namespace

void RegisterSlopeDialog() {
    platform::DialogResources::Register(kSlopeDialog);
}

CSlopeDlg::CSlopeDlg(CQuarnoDoc &doc, std::function<void()> onClose)
    : CDialog(IDD, nullptr), m_doc(doc), m_onClose(std::move(onClose)) {}

CSlopeDlg *CSlopeDlg::Open(CQuarnoDoc &doc, CWnd *parent, const CString &prompt,
                           std::function<void()> onClose) {
    if (g_pSlopeDlg)
        g_pSlopeDlg->Finish();
    auto *dlg = new CSlopeDlg(doc, std::move(onClose));
    dlg->m_strInfo = prompt;
    if (!dlg->Create(IDD, parent)) {
        delete dlg;
        return nullptr;
    }
    g_pSlopeDlg = dlg;
    dlg->UpdateData(FALSE);
    dlg->ShowWindow(SW_SHOW);
    return dlg;
}

BOOL CSlopeDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // At the bottom of the screen, over the information bar: the tool bars and the map above it stay free
    // for the taps on the top and the bottom line that the window asks for.
    PlaceDialogAtBottom(*this);
    return TRUE;
}

void CSlopeDlg::SetInfo(const CString &text) {
    m_strInfo = text;
    SetDlgItemText(IDC_INFO, text);
}

void CSlopeDlg::DoDataExchange(CDataExchange *dx) {
    DDX_Text(dx, IDC_INFO, m_strInfo);
    DDX_Radio(dx, IDC_KIND, m_nKind);
}

void CSlopeDlg::MakeSlopeLines() {
    if (m_nTopType == 0 || m_nBottomType == 0 || m_nKind < 0 || m_nKind > 3)
        return;
    const EntityRef top{m_nTopType, m_nTopIndex}, bottom{m_nBottomType, m_nBottomIndex};
    if (!m_doc.GetEntity(top.type, top.index) || !m_doc.GetEntity(bottom.type, bottom.index))
        return;
    // Two polylines log only their fields, which is all the pairing changes; an arc is logged whole.
    const auto *topLine = dynamic_cast<const CPline *>(m_doc.GetEntity(top.type, top.index));
    const auto *bottomLine = dynamic_cast<const CPline *>(m_doc.GetEntity(bottom.type, bottom.index));
    if (topLine && bottomLine) {
        std::vector<LineChange> changes{LineFieldsChanged(*topLine), LineFieldsChanged(*bottomLine)};
        changes[0].line = top.index;
        changes[1].line = bottom.index;
        m_doc.LogLineChanges(changes);
    } else {
        m_doc.LogEdit(UNDO_MODIFY, {top, bottom});
    }
    const EntityRef lines[2] = {top, bottom};
    for (int i = 0; i < 2; ++i) {
        CMapEntity *e = m_doc.GetEntity(lines[i].type, lines[i].index);
        e->m_dCode = kSlopeLineCodes[m_nKind][i];
        e->m_nLayer = kSlopeLayer;
        if (auto *line = dynamic_cast<CPline *>(e)) {
            line->m_nReverse = g_nNextPairNumber;
            line->m_nKind = kPairedLineKind;
            if (line->m_nFit == 0)
                line->m_nFit = 1;
        } else if (auto *arc = dynamic_cast<CArc *>(e)) {
            arc->m_nReverse = WORD(g_nNextPairNumber);
            arc->m_nKind = kPairedLineKind;
        }
        m_doc.OnEntityChanged(lines[i].type);
    }
    m_doc.GetEntities().InvalidateIndex();
    ++g_nNextPairNumber;
    m_doc.SetModifiedFlag(TRUE);
}

void CSlopeDlg::OnOK() {
    if (!UpdateData(TRUE))
        return;
    MakeSlopeLines();
    Finish();
}

void CSlopeDlg::OnCancel() {
    Finish();
}

void CSlopeDlg::Finish() {
    DestroyWindow();
    if (g_pSlopeDlg == this)
        g_pSlopeDlg = nullptr;
    if (m_onClose)
        m_onClose();
    platform::RunLater([this] { delete this; });
}
