#pragma once
// 32-bit little-endian words in byte buffers, whatever the machine's order:
// the formats the program reads and writes are little-endian on disk.
#include <cstdint>
#include <cstring>
#include <string>

namespace tripdesk {

inline uint32_t load_le32(const char* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    v = __builtin_bswap32(v);
#endif
    return v;
}

inline void append_le32(std::string& out, uint32_t v) {
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    v = __builtin_bswap32(v);
#endif
    char bytes[4];
    std::memcpy(bytes, &v, 4);
    out.append(bytes, 4);
}

}  // namespace tripdesk
