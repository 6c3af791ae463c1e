#pragma once
#include <cstdint>
#include <vector>

#include "game/arena/Enemy.h"
#include "platform/core/TypeBuilder.h"

namespace tb::game {

// One column of an arena board, a cell per row. The editing operations log what they do:
// the board editor's history is read from the log.
struct Column {
    int32_t rowCount = 0;
    std::vector<Enemy> row;

    Column() = default;
    explicit Column(int rowCount);

    void AddRow();
    void RemoveRow();

    static void Reflect(StructBuilder<Column>& t) { t.Field("rowCount", &Column::rowCount).Field("row", &Column::row); }
};

}  // namespace tb::game
