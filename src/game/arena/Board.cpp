/*
 * Builds the grid column by column and offers bounds-checked reads. The checks use the lists
 * themselves, not the stored counts.
 */
#include "game/arena/Board.h"

#include "platform/core/Debug.h"

namespace tb::game {

Board::Board(int columns, int rows) : columnCount(columns), rowCount(rows) {
    for (int c = 0; c < columns; ++c) AddColumn();
}

void Board::AddColumn() {
    Debug::Log("AddColumn");
    column.emplace_back(rowCount);
}

void Board::RemoveColumn() {
    Debug::Log("RemoveColumn");
    if (!column.empty()) column.pop_back();
}

const Enemy* Board::Cell(int c, int r) const {
    if (c < 0 || r < 0 || c >= static_cast<int>(column.size())) return nullptr;
    // The row limit is this column's own length, since columns may differ.
    const auto& rows = column[static_cast<size_t>(c)].row;
    return r < static_cast<int>(rows.size()) ? &rows[static_cast<size_t>(r)] : nullptr;
}

}  // namespace tb::game
