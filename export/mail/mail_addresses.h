#pragma once
// The addresses of a message, checked before any connection: a message
// without a usable recipient or sender must not reach the server, where it
// would be lost or refused with a reply the user cannot act on.
#include <optional>
#include <string>
#include <vector>

namespace tripdesk::mail {

// True for an address of the form local@domain: both parts present, one
// "@", no blanks, no characters that belong to a display form ("<", ">",
// quotes, parentheses, commas, semicolons), no empty domain label.
bool is_usable_address(const std::string& address);

// What keeps a message from being sent; windows say it in their language.
struct AddressProblem {
    enum Kind { no_recipient, bad_recipient, no_sender, bad_sender };
    Kind kind;
    std::string address;  // the unusable address (bad_recipient, bad_sender)
};

// The first problem of these recipients and this sender; nullopt when the
// message can go out.
std::optional<AddressProblem> address_problem(const std::vector<std::string>& recipients, const std::string& sender);

// The problem as the command line and the status line say it (Slovak,
// naming the setting that fixes it).
std::string address_problem_text(const AddressProblem& problem);

}  // namespace tripdesk::mail
