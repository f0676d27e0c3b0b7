// CMapProjection: Korvel's stereographic projection kinds 3 and 4.
//   - variant 0 (kind 3, "倾斜赤平投影"): the ellipsoidal stereographic projection through the conformal
//     latitude (Snyder), polar, oblique or equatorial by the latitude of origin; PROJ's "stere";
//   - variant 1 (kind 4, "双赤平投影"): the oblique stereographic projection through the Gauss conformal
//     sphere (double stereographic, EPSG method 9809); PROJ's "sterea".
// It keeps nothing between calls: every call derives the ellipsoid and projection constants afresh from the
// record it is given.
//
// Axes: x is the easting plus the false offset x0, y the northing plus y0 (metres). Angles in radians.
// The polar aspects take the pole as the latitude of true scale, so k0 is the scale at the pole.
// Nothing is refused: at the antipode of the origin the forward results are not finite.
#pragma once

#include "platform/CString.h"

#include <utility>

struct CGaussSphere {
    double C = 0.0;
    double K = 0.0;
    double e = 0.0;
    double ratexp = 0.0;
};

struct CProjParams {
    int flags[2] = {}; // cleared by the set-up, not otherwise used
    double a = 0.0;    // semi-major axis, metres (in)
    double rf = 0.0;   // inverse flattening (in)
    double e = 0.0;    // first eccentricity
    double es = 0.0;   // e squared
    double ra = 0.0;   // 1 / a
    double one_es = 0.0;
    double rone_es = 0.0;
    double lam0 = 0.0; // central meridian, radians (in)
    double phi0 = 0.0; // latitude of origin, radians (in)
    double x0 = 0.0;   // false offset added to the easting, metres (in)
    double y0 = 0.0;   // false offset added to the northing, metres (in)
    double k0 = 1.0;   // scale at the origin (in)
    double to_meter = 1.0;
    double fr_meter = 1.0;
    double phits = 0.0; // latitude of true scale of the polar aspects
    // Working values of the stereographic set-up.
    double sinX1 = 0.0;
    double cosX1 = 0.0;
    double akm1 = 0.0;
    int mode = 0;
    // Working values of the double stereographic set-up.
    CGaussSphere sphere;
    double chi0 = 0.0;
    double sinc0 = 0.0;
    double cosc0 = 0.0;
    double R2 = 0.0;
};

struct CProjPoint {
    CString name;
    double x = 0.0; // easting + x0, metres
    double y = 0.0; // northing + y0, metres
    double h = 0.0;
};

class CMapProjection {
public:
    virtual ~CMapProjection() = default;

    // Geodetic longitude lambda and latitude phi (radians, on p's ellipsoid) to the plane; variant 0 kind 3,
    // 1 kind 4.
    CProjPoint Forward(CProjParams p, double lambda, double phi, int variant);
    // The plane point back to (longitude, latitude), radians.
    std::pair<double, double> Inverse(CProjParams p, CProjPoint point, int variant);

    void SetupEllipsoid(CProjParams &p);
    std::pair<double, double> StereographicForward(CProjParams p, double dLambda, double phi);
    std::pair<double, double> StereographicInverse(CProjParams p, double x, double y);
    std::pair<double, double> DoubleStereographicForward(CProjParams p, double dLambda, double phi);
    std::pair<double, double> DoubleStereographicInverse(CProjParams p, double x, double y);
    CGaussSphere InitGaussSphere(double e, double phi0, double &chi0, double &rc);
    // (chi, Lambda) on the conformal sphere.
    std::pair<double, double> ToGaussSphere(const CGaussSphere &g, double phi, double lambda);
    // (phi, lambda) on the ellipsoid.
    std::pair<double, double> FromGaussSphere(const CGaussSphere &g, double chi, double Lambda);
    static double ConformalTan(double phi, double sinphi, double e);
    static double IsometricTan(double phi, double sinphi, double e);
    static double EccentricityRatioPow(double x, double p);
    static double NormalizeLongitude(double lambda);

private:
    // The aspect and constants of the stereographic projection for p's origin.
    void SetupStereographic(CProjParams &p);
    void SetupDoubleStereographic(CProjParams &p);
};
