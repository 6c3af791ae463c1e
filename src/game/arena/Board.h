#pragma once
#include <cstdint>
#include <vector>

#include "game/arena/Column.h"
#include "platform/core/TypeBuilder.h"

namespace tb::game {

// The grid of an arena level: the cell at column c, row r is column[c].row[r].
struct Board {
    std::vector<Column> column;
    int32_t columnCount = 0;
    int32_t rowCount = 0;

    Board() = default;
    Board(int columnCount, int rowCount);

    void AddColumn();
    void RemoveColumn();

    // The cell at (c, r), or null outside what the board holds (a board whose counts
    // disagree with its lists must not be read past its end).
    const Enemy* Cell(int c, int r) const;

    static void Reflect(StructBuilder<Board>& t) {
        t.Field("column", &Board::column).Field("columnCount", &Board::columnCount).Field("rowCount", &Board::rowCount);
    }
};

}  // namespace tb::game
