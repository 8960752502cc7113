#pragma once
// The addresses of a message, checked before any connection: a message
// without a usable recipient or sender must not reach the server, where it
// would be lost or refused with a reply the user cannot act on.
#include <optional>
#include <string>
#include <vector>

#include "common/text.h"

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

// The problem as the status line says it, naming the setting that fixes it
// ("%s": the unusable address).
inline constexpr TextId kNoRecipientText{"mail_no_recipient", "nie je zadaná adresa príjemcu (nastavenie - adresa)"};
inline constexpr TextId kBadRecipientText{"mail_bad_recipient",
                                          "adresa príjemcu \"%s\" nie je platná (nastavenie - adresa)"};
inline constexpr TextId kNoSenderText{"mail_no_sender", "nie je zadaná adresa odosielateľa (nastavenie - sender)"};
inline constexpr TextId kBadSenderText{"mail_bad_sender",
                                       "adresa odosielateľa \"%s\" nie je platná (nastavenie - sender)"};
Text address_problem_message(const AddressProblem& problem);
// The same as the command line says it (Slovak).
std::string address_problem_text(const AddressProblem& problem);

}  // namespace tripdesk::mail
