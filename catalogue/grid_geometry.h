#pragma once

#include <string>

namespace xrv {

// Headings "1".."count" above each column, the k-th centred over the k-th value of
// `reference` (a cell's text) as the cell font draws it: that value is `valueLength`
// characters from `firstValue + k * valueStride`.
struct ValueHeadings {
    int count = 0;
    int y = 0;
    std::string reference;
    int firstValue = 0;
    int valueStride = 0;
    int valueLength = 0;

    int valueStart(int k) const { return firstValue + k * valueStride; }
};

// Where an item dialog's grid puts its texts, in pixels of the grid area: cell i stands in
// column i div 8, row i mod 8, measured from the top-left corner of the cell's text.
struct GridGeometry {
    static constexpr int kAreaWidth = 670;
    static constexpr int kAreaHeight = 200;
    static constexpr int kRowsPerColumn = 8;

    int columnWidth = 160;
    int left = 10;
    int top = 16;
    int rowPitch = 20;
    ValueHeadings headings;

    int cellX(int index) const { return left + index / kRowsPerColumn * columnWidth; }
    int cellY(int index) const { return top + index % kRowsPerColumn * rowPitch; }
};

// The usual grid: columns `columnWidth` apart from the area's first row, no headings.
inline GridGeometry columnsOf(int columnWidth) {
    GridGeometry geometry;
    geometry.columnWidth = columnWidth;
    return geometry;
}

}  // namespace xrv
