// CBackgroundDlg: the background image dialog (IDD 150, "背景图设置"): the bitmap file under the map, the
// switch that lays it under the vector map, the image's upper-left corner (east, north, metres) and the
// latitude/longitude mode. The caller fills the members before DoModal and reads them after OK; the
// dialog itself stores nothing. The program registers its template with RegisterBackgroundDialog at start
// and installs the open-file dialog that the browse button uses with SetBackgroundFileChooser.
#pragma once

#include "mapmodel/ui/MapModelResource.h"
#include "platform/CString.h"
#include "platform/ui/CDialog.h"

#include <functional>

class CDib;

// Asks the surveyor for an existing file, offering filter ("描述(*.ext)|*.ext||") and the initial file
// name; true with the chosen path on OK, false on cancel.
using BackgroundFileChooser =
    std::function<bool(const CString &filter, const CString &initialName, CString &chosen)>;

class CBackgroundDlg : public CDialog {
public:
    // image is the image the map view draws (the main frame's); browsing loads the chosen file into it.
    explicit CBackgroundDlg(CDib *image, CWnd *parent = nullptr);

    CString m_szBackBmpfile; // the bitmap's path
    int m_nUseBack = 0;      // 1: the image is drawn under the vector map
    double m_dMapEast = 0.0; // the image's upper-left corner, metres
    double m_dMapNorth = 0.0;
    int m_nBlMode = 0; // latitude/longitude mode, only stored

protected:
    void DoDataExchange(CDataExchange *dx) override;
    void OnBrowse();

    DECLARE_MESSAGE_MAP()

private:
    CDib *m_image;
};

// Registers the dialog's template (controls in dialog units).
void RegisterBackgroundDialog();

// The open-file dialog of the browse button; without one (an empty function) browsing does nothing.
void SetBackgroundFileChooser(BackgroundFileChooser chooser);
