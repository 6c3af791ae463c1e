#include "game/arena/Column.h"

#include "platform/core/Debug.h"

namespace tb::game {

Column::Column(int rows) : rowCount(rows) {
    for (int r = 0; r < rows; ++r) AddRow();
}

void Column::AddRow() {
    Debug::Log("AddRow");
    row.push_back(Enemy{});
}

// Removing from an empty column is a no-op rather than a fault.
void Column::RemoveRow() {
    Debug::Log("RemoveRow");
    if (!row.empty()) row.pop_back();
}

}  // namespace tb::game
