// CMatrix: a small dense matrix of doubles, stored row by row, for the least-squares parameter solutions.
// It is sized for normal equations of a few unknowns; nothing here is tuned for large matrices.
#pragma once

#include "platform/Types.h"

#include <vector>

// Texts of the message the programs show when a parameter solution meets a singular matrix. Quarno's box
// has an empty text and caption; Korvel's has these. Both use the information icon.
constexpr const wchar_t *kSingularMatrixText = L"生错误，不能正确计算该矩阵的逆阵!";
constexpr const wchar_t *kSingularMatrixCaption = L"矩阵运算提示";

class CMatrix {
public:
    // An empty matrix: no storage, 0 x 0.
    CMatrix() = default;
    // A rows x cols matrix of zeros; empty when either size is 0 or negative.
    CMatrix(int rows, int cols);
    CMatrix(const CMatrix &other) = default;
    CMatrix &operator=(const CMatrix &other) = default;
    virtual ~CMatrix() = default;

    int GetRows() const { return m_nRows; }
    int GetCols() const { return m_nCols; }
    // True when the matrix holds no storage (0 x 0).
    bool IsEmpty() const { return m_data.empty(); }

    // Stores value at (row, col), 0-based. Returns FALSE without storing when the position is outside.
    BOOL SetAt(int row, int col, double value);
    // The value at (row, col), 0-based. The position must be inside the matrix.
    double GetAt(int row, int col) const { return m_data[std::size_t(row) * std::size_t(m_nCols) + std::size_t(col)]; }

    // Drops the contents and makes a rows x cols matrix of zeros. Returns FALSE and changes nothing when
    // either size is 0 or negative.
    BOOL Resize(int rows, int cols);
    // Takes the shape and every value of other.
    void Assign(const CMatrix &other);

    // result = this x right. When right's row count differs from this column count, result becomes a
    // copy of right and FALSE is returned.
    BOOL Multiply(CMatrix &result, const CMatrix &right) const;
    // result = every value x factor.
    void MultiplyScalar(CMatrix &result, double factor) const;
    // result = the transpose of this.
    void Transpose(CMatrix &result) const;

    // result = the inverse of this, by Gauss-Jordan elimination with full pivoting. A matrix that is not
    // square, is empty, or is singular (a pivot whose magnitude is lost when added to 1.0) leaves result
    // empty and returns FALSE; the caller reports the failure and must not use result.
    // pivotRatio, when given, receives the smallest pivot magnitude divided by the largest: about the
    // reciprocal of the condition number, so a caller can refuse a matrix that is singular in all but
    // rounding (0 on failure).
    BOOL Inverse(CMatrix &result, double *pivotRatio = nullptr) const;

private:
    double &At(int row, int col) { return m_data[std::size_t(row) * std::size_t(m_nCols) + std::size_t(col)]; }

    std::vector<double> m_data; // rows x cols values, row by row
    int m_nRows = 0;
    int m_nCols = 0;
};
