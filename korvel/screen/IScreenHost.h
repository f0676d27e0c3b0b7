// IScreenHost: Korvel's main frame as its screens and dialogs see it: the job's system parameters, folders
// and files, its job store and the way from its grid back to WGS84, the window that takes the live position,
// the keypad's commands and the few frame commands a screen starts. The main frame implements it and installs
// itself (ScreenHost.h); without a frame there is no host and the screens do without.
#pragma once

#include "korvel/job/KorvelSystemParam.h"
#include "platform/CString.h"
#include "platform/Types.h"
#include "platform/ui/WinMessages.h"

#include <memory>

class CJobStore;
class CWnd;
class IReceiverInfoHost;
struct LibraryPickTexts;

class IScreenHost {
public:
    virtual ~IScreenHost() = default;

    // The job's settings: the project file's system parameters.
    virtual const korvel::CSystemParam &SystemParam() const = 0;
    // A grid position of the job back to WGS84 (latitude and longitude in radians); false when the
    // projection cannot be undone.
    virtual bool Wgs84OfGrid(double x, double y, double h, double &Brad, double &Lrad, double &H) = 0;
    virtual CJobStore &GetJobStore() = 0;
    virtual const CString &GetJobFolder() const = 0;
    virtual const CString &GetDataFolder() const = 0;
    virtual const CString &GetPointFileName() const = 0;
    virtual const CString &GetProjectFileName() const = 0;

    // The window that receives WM_POSITION_UPDATE; the data verification dialog that receives the epochs.
    virtual void SetPositionWindow(HWND window) = 0;
    virtual HWND GetPositionWindow() const = 0;
    virtual void SetVerifyWindow(HWND window) = 0;
    // A key of the handheld's keypad as the frame's command code for it.
    virtual int TranslateKey(UINT message, UINT key) const = 0;
    // Whether the data-link module has answered with its settings.
    virtual BOOL HasModuleInfo() const = 0;

    // Frame commands a screen starts: restart the satellite tracking, open the data verification, the
    // storage settings, the recorded-point view.
    virtual void RestartSatelliteTracking() = 0;
    virtual void ShowDataVerification() = 0;
    virtual void EditStorageSettings() = 0;
    virtual void ShowRecordedPoints() = 0;
    // A known point picked from the job's coordinate library; false on cancel.
    virtual bool PickCoordLibraryPoint(CWnd *parent, LibraryPickTexts &pick) = 0;
    // A host for the receiver information dialog over the job's current settings.
    virtual std::unique_ptr<IReceiverInfoHost> NewReceiverInfoHost() = 0;
};
