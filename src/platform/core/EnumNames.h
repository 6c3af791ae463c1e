#pragma once
#include <array>
#include <string_view>

namespace tb {

// Names of an enumeration's values in declaration order, so templates can name them.
// Specialise with TB_ENUM_NAMES(Type, "first", "second", ...) next to the enumeration;
// values must run 0, 1, 2, ... in that order.
template <class E>
struct EnumNames {
    static constexpr bool defined = false;
};

}  // namespace tb

#define TB_ENUM_NAMES(E, ...)                                                          \
    template <>                                                                        \
    struct tb::EnumNames<E> {                                                          \
        static constexpr bool defined = true;                                          \
        static constexpr std::array names = {__VA_ARGS__};                             \
        static constexpr std::string_view Name(E v) {                                  \
            auto i = static_cast<size_t>(v);                                           \
            return i < names.size() ? std::string_view(names[i]) : std::string_view(); \
        }                                                                              \
    }
