// EpochAverager: the running mean and spread of the grid positions of an averaged point; MeanEpoch: the
// point itself, every position figure the mean of its epochs.
#pragma once

#include "points/CGnssSolution.h"

#include <vector>

class EpochAverager {
public:
    // Starts a point of count epochs.
    void Start(int count);
    // Adds one epoch's grid position (metres); returns false, adding nothing, when none is missing.
    bool Add(double x, double y, double h);

    int Count() const { return m_count; }
    int Remaining() const { return m_remaining; }
    int Collected() const { return m_count - m_remaining; }
    // Mean of the collected epochs; 0 before the first.
    double MeanX() const;
    double MeanY() const;
    double MeanH() const;
    // Maximum minus minimum over the collected epochs.
    double RangeX() const { return m_maxX - m_minX; }
    double RangeY() const { return m_maxY - m_minY; }
    double RangeH() const { return m_maxH - m_minH; }

private:
    int m_count = 0;
    int m_remaining = 0;
    double m_sumX = 0.0, m_sumY = 0.0, m_sumH = 0.0;
    double m_minX = 0.0, m_maxX = 0.0, m_minY = 0.0, m_maxY = 0.0, m_minH = 0.0, m_maxH = 0.0;
};

// The averaged point of the epochs (none empty): the last epoch (its state, precision, satellites, time and
// base) with every figure of its position the mean of the epochs': WGS84 latitude, longitude (signed, with
// the letters that agree; taken the short way round the antimeridian) and height, the undulation, the
// plain projection and the grid position. So every figure stored for the point, its baseline from the
// plain projection too, is that of one position, the mean. An empty list gives a default record.
CGnssSolution MeanEpoch(const std::vector<CGnssSolution> &epochs);
