// The map view as the entities' edit host: each entity class's property dialog opened over the view, the
// document's undo log and change hook, and the map marked edited by every change made there.
#pragma once

#include "mapmodel/IMapEditHost.h"

class CQuarnoView;

class ViewEditHost : public IMapEditHost {
public:
    explicit ViewEditHost(CQuarnoView &view) : m_view(view) {}

    bool EditPointProperties(DianProperties &values) override;
    bool EditControlPointProperties(KzdProperties &values) override;
    bool EditTextProperties(TextProperties &values) override;
    bool EditArcProperties(ArcProperties &values) override;
    bool EditPlineProperties(PlineProperties &values) override;
    bool EditLineProperties(LineProperties &values) override;
    int EditIndex() const override;
    void LogEdit(int op, int count, int type, int index) override;
    void OnEntityChanged(int kind) override;

private:
    CQuarnoView &m_view;
};
