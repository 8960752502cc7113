/*
 * Drives the bootloader over a SerialLink. It restarts the tracker by DTR, reads its
 * identification and compares the image's pack with the device's, then restarts it again and sends
 * the initialisation byte until the loader echoes it. The start byte, each page frame and the end
 * byte are each answered by one byte read through await_reply. A missed reply escapes as
 * ReplyTimeout to one catch that restarts the tracker. Every path, early returns included, ends in
 * finish, which closes the link and resets progress.
 */
#include "device/firmware_update.h"

#include <chrono>

#include "device/firmware_compat.h"
#include "device/identification.h"
#include "device/tracker_exchange.h"

namespace tripdesk::device {


namespace {

constexpr std::uint8_t kInitByte = 0x7B;
constexpr std::uint8_t kStartByte = 0x00;
constexpr std::uint8_t kPageByte = 0x01;
constexpr std::uint8_t kEndByte = 0x04;
// The loader's byte for an accepted page and a good finish; any other byte is its refusal code.
constexpr std::uint8_t kAccepted = 0x06;

struct ReplyTimeout {};

// Waits for one received byte, at most timeout_ms.
std::uint8_t await_reply(SerialLink& link, Sleeper& sleeper, int timeout_ms) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    // Polls every millisecond. The deadline is checked only while nothing is pending, so a byte
    // already waiting is read at once, even with a timeout of zero.
    while (link.pending() < 1) {
        if (std::chrono::steady_clock::now() >= deadline) throw ReplyTimeout{};
        sleeper.sleep_ms(1);
    }
    const std::string byte = link.read(1);
    if (byte.empty()) throw SerialError(Text(kFunctionFailedText, "ReadFile"), 0);
    return static_cast<std::uint8_t>(byte[0]);
}

// Restarts the tracker after an interrupted transfer so it does not stay in
// its loader; the link may already be unusable, which changes nothing.
void restart_quietly(SerialLink& link, Sleeper& sleeper) {
    try {
        pulse_dtr(link, sleeper, kFirmwarePulse);
    } catch (const SerialError&) {
    }
}

}  // namespace

std::string page_frame(int page_number, const std::string& page_bytes) {
    std::string frame;
    frame.reserve(3 + page_bytes.size() + 1);
    frame += static_cast<char>(kPageByte);
    // Page 3 gets the header 01 03 04, and these three bytes count in the checksum with the page
    // bytes.
    frame += static_cast<char>(page_number & 0xFF);
    frame += static_cast<char>((kPageByte + page_number) & 0xFF);
    frame += page_bytes;
    unsigned sum = 0;
    for (const char c : frame) sum += static_cast<std::uint8_t>(c);
    // Only the low byte of the sum is sent, so a sum of 0x1234 appends 0x34.
    frame += static_cast<char>(sum & 0xFF);
    return frame;
}

std::string trim_reply(const std::string& reply) {
    size_t begin = 0;
    size_t end = reply.size();
    while (begin < end && static_cast<std::uint8_t>(reply[begin]) <= ' ') ++begin;
    while (end > begin && static_cast<std::uint8_t>(reply[end - 1]) <= ' ') --end;
    return reply.substr(begin, end - begin);
}

UpdateResult run_firmware_update(SerialLink& link, const std::string& port, const FirmwareImage& image,
                                 const std::string& image_pack, StatusLog& log, Progress& progress,
                                 Sleeper& sleeper, const UpdateHooks& hooks, const UpdateOptions& options) {
    UpdateResult result;
    auto signal_failure = [&] {
        if (hooks.failure_signal) hooks.failure_signal();
    };
    auto finish = [&] {
        link.close();
        progress.position(0);
        progress.pump();
    };
    log.clear();
    progress.pump();
    try {
        log.add_line(Text(kConnectedText, port));
        link.open(port);
        progress.pump();

        log.add_line(kReadingSerialText);
        pulse_dtr(link, sleeper, kFirmwarePulse);
        log.append(Text::plain("OK"));

        // The identification read after the first DTR restart; its hardware code gives the device
        // pack checked below.
        result.reply = wake_up_and_read(link);
        log.add_line(Text::plain("- " + trim_reply(result.reply)));
        sleeper.sleep_ms(200);
        progress.pump();

        log.add_line(kCheckingText);
        // Shows kNoValue first, so a pack left from an earlier run is cleared before the new one
        // is known.
        if (hooks.show_device_pack) hooks.show_device_pack(kNoValue);
        result.device_pack = device_pack(hardware_code(result.reply));
        if (hooks.show_device_pack) hooks.show_device_pack(result.device_pack);
        if (!image_suits_device(image_pack, result.device_pack)) {
            // Without a confirm hook, an image that does not suit the device is always refused.
            const bool go_on = hooks.confirm && hooks.confirm(kUnsuitableFirmwareQuestion);
            if (!go_on) {
                log.append(kErrorWord);
                finish();
                log.add_line(kAbortedText);
                result.outcome = UpdateOutcome::AbortedByUser;
                return result;
            }
        }
        log.append(Text::plain("OK"));
        progress.pump();

        log.add_line(kResettingText);
        pulse_dtr(link, sleeper, kFirmwarePulse);
        progress.pump();
        log.append(Text::plain("OK"));
        progress.pump();

        log.add_line(kInitByteText);
        // Drops bytes left from identification and restart, so the pending count below sees only
        // the echo.
        link.purge();
        bool echoed = false;
        for (int attempt = 0; attempt < kInitAttempts && !echoed; ++attempt) {
            link.write_byte(kInitByte);
            progress.pump();
            sleeper.sleep_ms(options.echo_wait_ms);
            // Only exactly one pending byte equal to the init byte counts as the echo; anything
            // else means another try.
            if (link.pending() == 1) {
                const std::string byte = link.read(1);
                echoed = !byte.empty() && static_cast<std::uint8_t>(byte[0]) == kInitByte;
            }
        }
        if (!echoed) {
            // Without the loader's echo nothing it does with pages is
            // known: stop before anything is written.
            log.append(kErrorWord);
            log.add_line(kNoLoaderText);
            signal_failure();
            restart_quietly(link, sleeper);
            finish();
            result.outcome = UpdateOutcome::LoaderSilent;
            return result;
        }
        log.append(Text::plain("OK"));
        log.add_line(kLoaderText);

        link.write_byte(kStartByte);
        // The answer to the start byte is only logged, not checked, but a missing answer still
        // times out.
        const int start_reply = await_reply(link, sleeper, options.reply_timeout_ms);
        log.add_line(Text(kInitReceivedText, std::to_string(start_reply)));

        const int pages = image.page_count();
        log.add_line(kUploadingText);
        progress.maximum(pages);
        progress.position(0);
        progress.pump();
        // With 40 pages the bar moves on every 4th page; with fewer than 10 it moves on each page.
        const int progress_step = pages / 10 == 0 ? 1 : pages / 10;
        int refusal = kAccepted;
        // Stops at the first reply other than 0x06, so pages_accepted + 1 names the refused page.
        for (int p = 1; p <= pages && refusal == kAccepted; ++p) {
            if (p % progress_step == 0) progress.position(p);
            link.write(page_frame(p, image.page(p)));
            refusal = await_reply(link, sleeper, options.reply_timeout_ms);
            if (refusal == kAccepted) ++result.pages_accepted;
        }

        // The end byte goes out after a refusal too, and its finish code is reported either way.
        link.write_byte(kEndByte);
        result.finish_code = await_reply(link, sleeper, options.reply_timeout_ms);
        // A refused page must not read as a completed upload, whatever the
        // finish code says.
        if (refusal == kAccepted) {
            log.append(Text::plain("OK"));
        } else {
            log.append(kErrorWord);
            log.add_line(Text(kPageRefusedText, std::to_string(result.pages_accepted + 1), std::to_string(refusal)));
        }
        log.add_line(Text(kFinishCodeText, std::to_string(result.finish_code)));
        log.append(result.finish_code == kAccepted ? Text::plain("OK") : Text(kErrorWord));

        pulse_dtr(link, sleeper, kFirmwarePulse);
        result.outcome = result.pages_accepted == pages && result.finish_code == kAccepted
                             ? UpdateOutcome::Written
                             : UpdateOutcome::NotAccepted;
    } catch (const ReplyTimeout&) {
        log.add_line(Text(kNoReplyText, std::to_string(options.reply_timeout_ms)));
        signal_failure();
        restart_quietly(link, sleeper);
        result.outcome = UpdateOutcome::ReplyTimedOut;
    } catch (const SerialError& e) {
        log.add_line(kCannotOpenText);
        signal_failure();
        result.outcome = UpdateOutcome::LinkFailed;
        result.link_error = e.error_code();
    }
    finish();
    return result;
}

}  // namespace tripdesk::device
