/*
 * Converts between the antenna height as entered and the vertical height, and keeps the two in
 * step. The binding holds pointers to the caller's own variables, so each setter writes straight
 * into them: one derives the vertical height from the entry, the other works backwards.
 * InitAntennaHeight has to run first, because each function that uses the binding starts with
 * CheckAntennaInit, which throws while nothing is bound.
 */
#include "receiver/AntennaHeight.h"

#include <cmath>
#include <stdexcept>

namespace {

struct AntennaBinding {
    int *type = nullptr;
    double *entered = nullptr;
    double *vertical = nullptr;
    double *phaseOffset = nullptr;
    double *poleOffset = nullptr;
    double *radius = nullptr;
    bool bound = false;
};

AntennaBinding g_antenna;

} // namespace

double VerticalAntennaHeight(int type, double value, double phaseOffset, double poleOffset, double radius) {
    switch (type) {
    case kAntennaSlant: {
        const double under = value * value - radius * radius;
        return phaseOffset + std::sqrt(under > 0.0 ? under : 0.0);
    }
    case kAntennaPole:
        return poleOffset + value;
    default:
        return value;
    }
}

void InitAntennaHeight(int &type, double &entered, double &vertical, double &phaseOffset, double &poleOffset,
                       double &radius) {
    // Only addresses are kept, so the six variables must outlive every later call; a second call
    // replaces the binding.
    g_antenna = {&type, &entered, &vertical, &phaseOffset, &poleOffset, &radius, true};
}

int CheckAntennaInit() {
    if (!g_antenna.bound)
        throw std::logic_error("The antenna is not initialized!");
    return 1;
}

double GetAntennaVerticalHeight() {
    CheckAntennaInit();
    return *g_antenna.vertical;
}

void SetAntennaVerticalHeight(double vertical) {
    CheckAntennaInit();
    *g_antenna.vertical = vertical;
    switch (*g_antenna.type) {
    case kAntennaSlant: {
        // With phaseOffset 0.05 and radius 0.5, a vertical height of 1.25 gives d = 1.2 and an
        // entered slant of 1.3.
        double d = vertical - *g_antenna.phaseOffset;
        *g_antenna.entered = std::sqrt(d * d + *g_antenna.radius * *g_antenna.radius);
        break;
    }
    case kAntennaPole:
        *g_antenna.entered = vertical - *g_antenna.poleOffset;
        break;
    default:
        *g_antenna.entered = vertical;
        break;
    }
}

void GetAntennaHeightInput(int &type, double &value) {
    CheckAntennaInit();
    type = *g_antenna.type;
    value = *g_antenna.entered;
}

void SetAntennaHeightInput(int type, double value) {
    CheckAntennaInit();
    *g_antenna.type = type;
    *g_antenna.entered = value;
    *g_antenna.vertical =
        VerticalAntennaHeight(type, value, *g_antenna.phaseOffset, *g_antenna.poleOffset, *g_antenna.radius);
}
