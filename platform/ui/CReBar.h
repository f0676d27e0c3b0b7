// A rebar: stacks bars (tool bars) as bands, one band per row in the order added, and docks at the top
// of its frame with the height of its bands. Deleting a band hides its bar; adding it again shows it.
#pragma once

#include "platform/ui/CCmdUI.h"
#include "platform/ui/CWnd.h"

#include <vector>

constexpr DWORD RBS_BANDBORDERS = 0x0400;
constexpr DWORD RBBS_BREAK = 0x0001;
constexpr DWORD RBBS_GRIPPERALWAYS = 0x0080;
constexpr DWORD RBBS_NOGRIPPER = 0x0100;

class CReBar : public CWnd, public platform::CommandUpdater {
public:
    BOOL Create(CWnd *parent, DWORD ctrlStyle = RBS_BANDBORDERS, DWORD style = WS_CHILD | WS_VISIBLE | 0x2000,
                UINT id = 0xE81B);
    BOOL AddBar(CWnd *bar, LPCTSTR text = nullptr, DWORD bandStyle = RBBS_BREAK | RBBS_GRIPPERALWAYS);
    BOOL DeleteBand(UINT index);
    UINT GetBandCount() const { return UINT(m_bands.size()); }
    CWnd *GetBandBar(UINT index) const { return index < m_bands.size() ? m_bands[index].bar : nullptr; }
    DWORD GetBandStyle(UINT index) const { return index < m_bands.size() ? m_bands[index].style : 0; }
    BOOL SetBandStyle(UINT index, DWORD style);

    void UpdateButtons(CCmdTarget *route) override;

private:
    void Layout();
    struct Band {
        CWnd *bar;
        DWORD style;
    };
    std::vector<Band> m_bands;
};
