/*
 * Checks which renderer names make ProgramSet compile one program per draw state, then asks a set
 * built on the test device for two states.
 */
#include "RenderFixture.h"

#include "platform/render/BuiltinShaders.h"
#include "platform/render/ProgramSet.h"

namespace tb {
namespace {

TEST(ProgramSetNames, OnlyLlvmpipeCompilesAProgramPerDrawState) {
    struct Case {
        const char* name;
        bool perState;
    };
    for (const Case& c : {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, Case{"softpipe", false},
                          Case{"Mali-G78", false}, Case{"Adreno (TM) 650", false}, Case{"", false}})
        EXPECT_EQ(ProgramSet::CompilesPerDrawState(c.name), c.perState) << c.name;
}

class ProgramSetTest : public test::RenderFixture {};

// On the test device (llvmpipe) a state keeps its program and another state gets its own.
TEST_F(ProgramSetTest, EachDrawStateKeepsItsOwnLinkedProgram) {
    ASSERT_TRUE(ProgramSet::CompilesPerDrawState(device->rendererName())) << device->rendererName();
    ProgramSet set(*device, "Interface", BuiltinShaders::kQuadVertex, BuiltinShaders::kQuadFragment);
    const ShaderProgram& a = set.For(1);
    const ShaderProgram& b = set.For(2);
    EXPECT_TRUE(a.valid());
    EXPECT_TRUE(b.valid());
    EXPECT_NE(&a, &b);
    // Addresses are compared, not contents: the reference taken for state 1 must still name the
    // same program after For(2) has added another, so a set that grows may not move programs it
    // has handed out.
    EXPECT_EQ(&set.For(1), &a);
}

}  // namespace
}  // namespace tb
