/*
 * Reads and writes unsigned integers stored little-endian at given byte offsets of a table or
 * index image, building wider values from narrower ones. There is no bounds check, so the caller
 * must keep at plus the width inside the buffer. For example, bytes 0x21 0x01 at an offset read
 * back as 0x0121, which is 289.
 */
#pragma once
// Little-endian fields of the table and index files.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace tripdesk::dbase {

// The byte is cast to unsigned char so that bytes of 0x80 and above do not sign-extend.
inline uint32_t get_u8(std::string_view b, size_t at) { return static_cast<unsigned char>(b[at]); }
inline uint32_t get_u16(std::string_view b, size_t at) { return get_u8(b, at) | get_u8(b, at + 1) << 8; }
inline uint32_t get_u32(std::string_view b, size_t at) { return get_u16(b, at) | get_u16(b, at + 2) << 16; }

// Only the low 8 bits are written; higher bits are dropped by each put.
inline void put_u8(std::string& b, size_t at, uint32_t v) { b[at] = char(v & 0xFF); }
inline void put_u16(std::string& b, size_t at, uint32_t v) {
    put_u8(b, at, v);
    put_u8(b, at + 1, v >> 8);
}
inline void put_u32(std::string& b, size_t at, uint32_t v) {
    put_u16(b, at, v);
    put_u16(b, at + 2, v >> 16);
}

}  // namespace tripdesk::dbase
