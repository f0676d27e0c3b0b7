// The antenna height: the vertical height from the antenna's phase centre to the ground mark, kept
// consistent with the value the surveyor entered (vertical, slant or pole height).
//
// With A the phase-centre offset (phase centre above the rubber ring), B the pole offset (phase centre above
// the pole top) and R the antenna radius (axis to rubber ring), all metres:
//   slant s:  vertical = A + sqrt(s^2 - R^2)      pole p:  vertical = B + p      vertical v: vertical = v
// and the reverse for the entered value. The six values live in the document and the job's settings;
// InitAntennaHeight binds them once (the document constructor does so) before any other function runs.
#pragma once

// Height types of nAntHgtType.
enum AntennaHeightType : int { kAntennaVertical = 0, kAntennaSlant = 1, kAntennaPole = 2 };

// The vertical height (m) of an entered height (m) of the type, with the phase-centre offset, pole offset and
// antenna radius (m): slant A + sqrt(s^2 - R^2) (a slant height shorter than the radius counts as the
// radius, giving A), pole B + p, any other type the value itself.
double VerticalAntennaHeight(int type, double value, double phaseOffset, double poleOffset, double radius);

// Binds the six values, in this order: height type (nAntHgtType), entered value (szdSourceAntHgt, m),
// vertical height (szdRoverAntH, m), phase-centre offset, pole offset, antenna radius (m). Process-wide.
void InitAntennaHeight(int &type, double &entered, double &vertical, double &phaseOffset, double &poleOffset,
                       double &radius);
// 1 when bound; otherwise throws std::logic_error("The antenna is not initialized!"), a programming error.
int CheckAntennaInit();
// The vertical height, m.
double GetAntennaVerticalHeight();
// Stores the vertical height v (m) and recomputes the entered value for the current type:
// slant sqrt((v - A)^2 + R^2), pole v - B, otherwise v.
void SetAntennaVerticalHeight(double vertical);
// The height type and the entered value (m).
void GetAntennaHeightInput(int &type, double &value);
// Stores the type and the entered value (m) and recomputes the vertical height. A slant height shorter than
// the antenna radius has no vertical height: it counts as the radius itself (vertical = A).
void SetAntennaHeightInput(int type, double value);
