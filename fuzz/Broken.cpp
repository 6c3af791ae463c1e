// Apart from FuzzSupport.cpp, which holds a whole engine: the browser build's test runs
// the Ogg target with the decoder alone.
#include <cstdio>
#include <cstdlib>

#include "FuzzSupport.h"

namespace tb::fuzz {

void Broken(const std::string& what) {
    std::fprintf(stderr, "fuzz: %s\n", what.c_str());
    std::abort();
}

}  // namespace tb::fuzz
