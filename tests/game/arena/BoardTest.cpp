/*
 * Checks that a board logs each column and cell it adds and each removal asked for, and that
 * lookups and removals stay within its lists.
 */
#include "game/arena/Board.h"
#include "support/GameFixture.h"

namespace tb::game {
namespace {

using Boards = test::GameFixture;

TEST_F(Boards, ABoardOfTwoColumnsOfThreeRowsLogsEachColumnAndEachCell) {
    const Board board(2, 3);
    EXPECT_EQ(log.Count("AddColumn"), 2);
    EXPECT_EQ(log.Count("AddRow"), 6);
    ASSERT_EQ(board.column.size(), 2u);
    for (const Column& c : board.column) {
        EXPECT_EQ(c.rowCount, 3);
        ASSERT_EQ(c.row.size(), 3u);
        for (const Enemy& e : c.row) {
            EXPECT_EQ(e.type, EnemyType::None);
            EXPECT_EQ(e.color, TileColor::None);
        }
    }
}

TEST_F(Boards, RemovingLogsAndNeverRunsPastAnEmptyList) {
    Board board(1, 1);
    // The second call of each pair meets an empty list: it still logs, hence the counts of two,
    // but takes nothing away.
    board.column[0].RemoveRow();
    board.column[0].RemoveRow();
    board.RemoveColumn();
    board.RemoveColumn();
    EXPECT_EQ(log.Count("RemoveRow"), 2);
    EXPECT_EQ(log.Count("RemoveColumn"), 2);
    EXPECT_TRUE(board.column.empty());
}

TEST_F(Boards, ACellOutsideWhatTheBoardHoldsReadsAsNone) {
    Board board(2, 1);
    // Column 2 is inside the claimed five but past the two held, so a null there shows that Cell
    // goes by the lists and not by the count.
    board.columnCount = 5;  // counts that claim more than the lists hold
    EXPECT_NE(board.Cell(1, 0), nullptr);
    EXPECT_EQ(board.Cell(2, 0), nullptr);
    EXPECT_EQ(board.Cell(0, 1), nullptr);
    EXPECT_EQ(board.Cell(-1, 0), nullptr);
}

}  // namespace
}  // namespace tb::game
