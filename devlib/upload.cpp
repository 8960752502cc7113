/*
 * Sends an image held in the state's upload buffer to the logger: a command carrying its length
 * and check byte, then the bytes in blocks of 64, then a wait for the end marker timed in second
 * changes of the library clock.
 */
#include "devlib/upload.h"

#include <cstdio>

#include "devlib/clock.h"
#include "devlib/link.h"
#include "devlib/second_ticks.h"
#include "devlib/serial_port.h"
#include "devlib/state.h"

namespace dlr {

namespace {

constexpr size_t kBlock = 64;
constexpr int kAnswerTicks = 5;

}  // namespace

// XOR of the n bytes; 0 when n is zero.
uint8_t xor_of(const uint8_t* bytes, size_t n) {
    uint8_t x = 0;
    for (size_t i = 0; i < n; ++i) x ^= bytes[i];
    return x;
}

int32_t upload_image(uint8_t op1, uint8_t op2, size_t length, uint8_t check_byte, UploadKind kind) {
    LibraryState& s = state();
    if (!send_command(op1, op2, static_cast<uint32_t>(length), check_byte)) return 12;
    for (size_t offset = 0; offset < length; offset += kBlock) {
        const size_t n = length - offset < kBlock ? length - offset : kBlock;
        if (!write_all(s.upload_image + offset, n)) {
            // The library has no window system: the notice goes to stderr.
            if (n < kBlock) std::fprintf(stderr, "Info: 666666666666666666666666666\n");
            return 12;
        }
    }
    SecondTicks ticks;
    bool checksum_error = false;
    // A checksum-error answer is remembered while the wait goes on for the end marker; once the
    // ticks exceed kAnswerTicks, or the port is lost, the upload fails with 12.
    for (;;) {
        const size_t got = read_answer(sizeof kEndMarker);
        if (answer_is(kEndMarker, sizeof kEndMarker, got)) break;
        if (answer_is(kChecksumError, sizeof kChecksumError, got)) checksum_error = true;
        ticks.update();
        if (ticks.exceeded(kAnswerTicks) || port_lost()) return 12;
    }
    if (checksum_error) return 18;
    if (kind == UploadKind::Firmware) {
        // The logger restarts with its new firmware; give it the time.
        while (!ticks.exceeded(kAnswerTicks)) {
            library_clock().sleep_ms(20);
            ticks.update();
        }
    }
    return 0;
}

}  // namespace dlr
