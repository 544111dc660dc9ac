// The one centring rule of the program's windows: round the free space, then halve it.
#include "core/rules/Centring.h"

#include <gtest/gtest.h>

TEST(CentredEdge, RoundsTheFreeSpaceThenHalvesTowardsZero) {
    const struct {
        const char* what;
        double screen;
        double window;
        double edge;
    } cases[] = {
        {"even free space", 15360, 4290, 5535},
        {"odd free space loses the half", 15360, 4305, 5527},
        {"no free space", 4290, 4290, 0},
        // Rounding comes first: halving 18331.5 and then dropping the fraction would give 9165.
        {"a fraction of a twip rounds up before halving", 19201.5, 870, 9166},
        {"a smaller fraction rounds down", 19200.4, 870, 9165},
        // A window larger than the screen: the half is dropped towards zero, not down.
        {"one twip larger", 800, 801, 0},
        {"five twips larger", 800, 805, -2},
        {"six twips larger", 800, 806, -3},
        {"four and a half twips larger rounds to five", 800, 804.5, -2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CentredEdge(c.screen, c.window), c.edge) << c.what;
    }
}
