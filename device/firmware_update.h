#pragma once
// Writing a firmware image into the tracker through its bootloader: restart
// and identify the tracker, check the image suits its hardware, wake the
// loader, send every page and the end byte, restart it again. Every step is
// reported in the status log with the texts the firmware window shows.
#include <functional>
#include <string>

#include "common/progress.h"
#include "device/firmware_image.h"
#include "device/serial_link.h"
#include "device/sleeper.h"
#include "device/status_log.h"

namespace tripdesk::device {

// The question asked before an image that does not suit the hardware.
inline constexpr const char* kUnsuitableFirmwareQuestion =
    "Firmware nieje určený pre túto verziu hardwaru zariadenia !!!\r\n"
    "\r\n"
    "Po aktualizácií preto zariadenie nemusí pracovať správne, nedoporučejeme\r\n"
    "pokračovať v tejto operácií. Kontaktujte prosím svojho predajcu pre získanie\r\n"
    "správnej verzie FW. Poskytnite sériové číslo zariadenia pre identifikáciu HW.\r\n"
    "\r\n"
    "Chcete previesť aktualizáciu napriek tomuto upozorneniu ?";

// The update's lines in the status log ("%s": the byte the loader sent; the
// page and the loader's code; the finish code; the reply time in ms).
inline constexpr TextId kReadingSerialText{"log_reading_serial", "- reading serial number ..."};
inline constexpr TextId kCheckingText{"log_checking", "- checking FW compatibility ..."};
inline constexpr TextId kAbortedText{"log_aborted", "- firmware update aborted by user !!!"};
inline constexpr TextId kResettingText{"log_resetting", "- resetting device by DTR ..."};
inline constexpr TextId kInitByteText{"log_init_byte", "- sending initialisation byte ..."};
inline constexpr TextId kNoLoaderText{"log_no_loader", "- no answer from loader, firmware update stopped !!!"};
inline constexpr TextId kLoaderText{"log_loader", "- loader returned: 123 ... OK"};
inline constexpr TextId kInitReceivedText{"log_init_received", "- initialisation byte received: %s ... OK"};
inline constexpr TextId kUploadingText{"log_uploading", "- uploading firmware image ..."};
inline constexpr TextId kPageRefusedText{"log_page_refused", "- page %s refused by loader: %s !!!"};
inline constexpr TextId kFinishCodeText{"log_finish_code", "- upload finishcode: %s ..."};
inline constexpr TextId kNoReplyText{"log_no_reply", "- no reply from device within %s ms !!!"};
inline constexpr TextId kCannotOpenText{"log_cannot_open", "- cannot open COM port !!!"};

struct UpdateHooks {
    // The device pack once the hardware code is known ("[NONE]" first).
    std::function<void(const std::string&)> show_device_pack;
    // Asked with kUnsuitableFirmwareQuestion; true goes on.
    std::function<bool(const std::string&)> confirm;
    // Signals a failed connection beside the port chooser.
    std::function<void()> failure_signal;
};

struct UpdateOptions {
    // Longest wait for any reply byte the loader owes.
    int reply_timeout_ms = 5000;
    // Wait for the echo of each initialisation byte.
    int echo_wait_ms = 5;
};

enum class UpdateOutcome {
    Written,         // every page accepted and finish code 0x06
    NotAccepted,     // a page refused or a finish code other than 0x06
    AbortedByUser,   // the image did not suit and the user said No
    LoaderSilent,    // no echo of the initialisation byte in seven tries
    ReplyTimedOut,   // the loader stopped answering
    LinkFailed,      // the port could not be opened or a link operation failed
};

struct UpdateResult {
    UpdateOutcome outcome = UpdateOutcome::LinkFailed;
    std::string reply;        // identification as received
    std::string device_pack;  // from the reply's hardware code
    int pages_accepted = 0;
    int finish_code = -1;     // -1 when no finish code arrived
    int link_error = 0;       // the system's error code when the link failed
};

inline constexpr int kInitAttempts = 7;

// Runs the whole update on an open-able port; the link is closed on return.
UpdateResult run_firmware_update(SerialLink& link, const std::string& port, const FirmwareImage& image,
                                 const std::string& image_pack, StatusLog& log, Progress& progress,
                                 Sleeper& sleeper, const UpdateHooks& hooks, const UpdateOptions& options = {});

// One page frame: 0x01, p, (0x01 + p) mod 256, the 128 bytes, and the sum
// modulo 256 of the 131 bytes before it.
std::string page_frame(int page_number, const std::string& page_bytes);

// The reply without leading and trailing blanks and control characters.
std::string trim_reply(const std::string& reply);

}  // namespace tripdesk::device
