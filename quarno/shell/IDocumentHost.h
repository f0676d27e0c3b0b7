// What the document asks of the windows around it: the map view's window (the autosave timer, repaints,
// the remembered point selection kind) and the file and point-name dialogs of its
// commands. The shell's view and frame implement it; without a host the document's commands run with
// no window (timers and repaints do nothing, every dialog counts as cancelled).
#pragma once

#include "platform/CString.h"
#include "platform/Types.h"
#include "quarno/res/QuarnoResource.h"

// The two parameter warnings that the receiver-line dispatcher shows once until the parameters change.
enum class ParamWarning { Meridian, Scale };

class IDocumentHost {
public:
    virtual ~IDocumentHost() = default;

    // Kills the view's autosave timer and sets it again with the period in milliseconds.
    virtual void SetAutoSaveTimer(UINT periodMs) = 0;
    // Invalidates the whole client area of the map view.
    virtual void InvalidateView() = 0;
    // Ends the view's tool (tool state 0).
    virtual void EndTool() {}
    // The point selection kind that the view remembers: 0 by name, 1 by number.
    virtual int GetPointSelectKind() = 0;
    virtual void SetPointSelectKind(int kind) = 0;

    // The file-save dialog with the filter "*.map" in the folder; false on Cancel or an empty choice.
    virtual bool ChooseMapFileToSave(const CString &folder, CString &path) = 0;
    // The file-open dialog with the filter "*.map" in the folder; false on Cancel or an empty choice.
    virtual bool ChooseMapFileToOpen(const CString &folder, CString &path) = 0;
    // A file-open dialog for a process journal: default extension "*.mop", filter
    // "(*.mop)|*.mop|(*.*)|*.*"; false on Cancel.
    virtual bool ChooseProcessFile(CString &path) = 0;
    // The point-name selection dialog (IDD 149 "点名/点号选择"), opened with the kind (0 by name, 1 by
    // number); on OK true with the typed text and the kind chosen.
    virtual bool ChoosePointName(int &kind, CString &text) = 0;
    // While a point, polyline, curve, circle or arc tool of the map view is active, true with the feature
    // code it draws with.
    virtual bool ActiveDrawingCode(double &code) const {
        (void)code;
        return false;
    }
    // Lets the warning about the parameter come again (its quantity was just changed).
    virtual void ClearParamWarning(ParamWarning warning) { (void)warning; }
    // The graph settings changed: the tool bars and the information bar follow them; with gridChanged the
    // map is drawn again.
    virtual void GraphSettingsChanged(bool gridChanged) { (void)gridChanged; }
    // The map view's client size in pixels; false when there is no view.
    virtual bool GetViewSize(int &width, int &height) const {
        (void)width;
        (void)height;
        return false;
    }
    // The map's entities were emptied or all made background (a new or opened map or job): what the view
    // keeps by an entity's place in the map's lists no longer names that entity.
    virtual void MapEntitiesReplaced() {}
    // Another job was made or opened: the position in hand, on the grid of the job before, is shown no
    // longer (its figures leave the information bar, the parameter warnings of that job close) until the
    // next one arrives on the new job's grid; the information bar names the new job's point.
    virtual void JobChanged() {}
    // Hands a stored point (grid east, north, height; metres) to the view's active drawing tool.
    virtual void ApplyToolPoint(double east, double north, double height) {
        (void)east;
        (void)north;
        (void)height;
    }
};
