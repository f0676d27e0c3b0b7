/*
 * Does the arithmetic of small dense matrices. Multiply, MultiplyScalar, Transpose and Inverse
 * build their answer in a local matrix and move it into result at the end, so result may be one of
 * the operands. Resize sets storage and shape together, which GetAt and At depend on because they
 * check no bounds. Multiply and Inverse overwrite result even when they return FALSE.
 */
#include "geodesy/CMatrix.h"

#include <cmath>
#include <utility>

CMatrix::CMatrix(int rows, int cols) { Resize(rows, cols); }

BOOL CMatrix::SetAt(int row, int col, double value) {
    if (row < 0 || col < 0 || row >= m_nRows || col >= m_nCols)
        return FALSE;
    At(row, col) = value;
    return TRUE;
}

BOOL CMatrix::Resize(int rows, int cols) {
    if (rows <= 0 || cols <= 0)
        return FALSE;
    m_data.assign(std::size_t(rows) * std::size_t(cols), 0.0);
    m_nRows = rows;
    m_nCols = cols;
    return TRUE;
}

void CMatrix::Assign(const CMatrix &other) { *this = other; }

BOOL CMatrix::Multiply(CMatrix &result, const CMatrix &right) const {
    if (right.m_nRows != m_nCols || IsEmpty()) {
        result = right;
        return FALSE;
    }
    // Both operands are non-empty by now, so the product gets its full size and starts at zero for
    // the sums.
    CMatrix product(m_nRows, right.m_nCols);
    for (int i = 0; i < m_nRows; ++i)
        for (int k = 0; k < m_nCols; ++k) {
            const double aik = GetAt(i, k);
            for (int j = 0; j < right.m_nCols; ++j)
                product.At(i, j) += aik * right.GetAt(k, j);
        }
    result = std::move(product);
    return TRUE;
}

void CMatrix::MultiplyScalar(CMatrix &result, double factor) const {
    CMatrix scaled(*this);
    for (double &v : scaled.m_data)
        v *= factor;
    result = std::move(scaled);
}

void CMatrix::Transpose(CMatrix &result) const {
    CMatrix t;
    if (!IsEmpty()) {
        t.Resize(m_nCols, m_nRows);
        for (int i = 0; i < m_nRows; ++i)
            for (int j = 0; j < m_nCols; ++j)
                t.At(j, i) = GetAt(i, j);
    }
    result = std::move(t);
}

BOOL CMatrix::Inverse(CMatrix &result, double *pivotRatio) const {
    if (pivotRatio)
        *pivotRatio = 0.0;
    if (IsEmpty() || m_nRows != m_nCols) {
        result = CMatrix();
        return FALSE;
    }
    const int n = m_nRows;
    CMatrix a(*this);
    std::vector<int> pivotRow(static_cast<std::size_t>(n)), pivotCol(static_cast<std::size_t>(n));
    double smallestPivot = 0.0, largestPivot = 0.0;
    for (int k = 0; k < n; ++k) {
        // Full pivoting: the largest magnitude in the remaining block; a later value wins only when
        // strictly larger.
        double largest = 0.0;
        // Starting at k keeps the indices valid when the block holds only zeros or NaN.
        int pr = k, pc = k;
        for (int i = k; i < n; ++i)
            for (int j = k; j < n; ++j)
                if (std::fabs(a.GetAt(i, j)) > largest) {
                    largest = std::fabs(a.GetAt(i, j));
                    pr = i;
                    pc = j;
                }
        pivotRow[std::size_t(k)] = pr;
        pivotCol[std::size_t(k)] = pc;
        // A pivot that vanishes beside 1.0 marks a singular matrix; NaN fails the test as well.
        if (!(largest + 1.0 != 1.0)) {
            // The limit is absolute: a largest value of 1e-17 ends here, while 1e-15 goes on.
            result = CMatrix();
            return FALSE;
        }
        // The first pivot seeds the minimum, which would otherwise stay at its initial 0.
        if (k == 0 || largest < smallestPivot)
            smallestPivot = largest;
        if (largest > largestPivot)
            largestPivot = largest;
        if (pr != k)
            for (int j = 0; j < n; ++j)
                std::swap(a.At(k, j), a.At(pr, j));
        if (pc != k)
            for (int i = 0; i < n; ++i)
                std::swap(a.At(i, k), a.At(i, pc));
        // The inverse grows in the place of the matrix, without an identity matrix beside it. Row
        // k must be scaled before the other rows are reduced with it.
        a.At(k, k) = 1.0 / a.At(k, k);
        const double akk = a.At(k, k);
        for (int j = 0; j < n; ++j)
            if (j != k)
                a.At(k, j) *= akk;
        for (int i = 0; i < n; ++i) {
            if (i == k)
                continue;
            const double aik = a.At(i, k);
            for (int j = 0; j < n; ++j)
                if (j != k)
                    a.At(i, j) -= aik * a.At(k, j);
        }
        // Column k waits until now because the reduction above needs its old values as factors.
        for (int i = 0; i < n; ++i)
            if (i != k)
                a.At(i, k) = -a.At(i, k) * akk;
    }
    // Swaps are undone last to first with the roles exchanged: a row swap of the matrix is a
    // column swap of its inverse. For rows (0, 2) and (4, 0) the pivots are 4 and 2; swapping the
    // columns of diag(0.25, 0.5) gives (0, 0.25) and (0.5, 0).
    for (int k = n - 1; k >= 0; --k) {
        const int pr = pivotRow[std::size_t(k)], pc = pivotCol[std::size_t(k)];
        if (pc != k)
            for (int j = 0; j < n; ++j)
                std::swap(a.At(k, j), a.At(pc, j));
        if (pr != k)
            for (int i = 0; i < n; ++i)
                std::swap(a.At(i, k), a.At(i, pr));
    }
    // Each pivot passed the test above, so the divisor is not 0; pivots 4 and 2 give 0.5.
    if (pivotRatio)
        *pivotRatio = smallestPivot / largestPivot;
    result = std::move(a);
    return TRUE;
}
