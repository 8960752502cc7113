/*
 * Checks a message's addresses before sending. is_usable_address tests one address by its shape
 * alone. address_problem checks the recipients and then the sender, and returns the first failure.
 * The two message functions turn that failure into a Text for windows, or into its Slovak for the
 * command line.
 */
#include "export/mail/mail_addresses.h"

#include <algorithm>
#include <string_view>

namespace tripdesk::mail {

bool is_usable_address(const std::string& address) {
    const size_t at = address.find('@');
    // Both parts must be non-empty, so "@x" and "x@" fail, and the domain view below is never
    // empty.
    if (at == std::string::npos || at == 0 || at + 1 >= address.size()) return false;
    if (address.find('@', at + 1) != std::string::npos) return false;
    constexpr std::string_view kForbidden = " \t<>\"()[],;:\\";
    const bool plain = std::none_of(address.begin(), address.end(), [&](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f || kForbidden.find(c) != std::string_view::npos;
    });
    if (!plain) return false;
    const std::string_view domain = std::string_view(address).substr(at + 1);
    // Example: "a@b..c" and "a@b." fail. Dots in the local part are not checked.
    return domain.front() != '.' && domain.back() != '.' && domain.find("..") == std::string_view::npos;
}

std::optional<AddressProblem> address_problem(const std::vector<std::string>& recipients, const std::string& sender) {
    // Recipients are checked before the sender, so a bad recipient is reported even when the
    // sender is empty. An empty entry in the list counts as bad_recipient with an empty address.
    if (recipients.empty()) return AddressProblem{AddressProblem::no_recipient, {}};
    for (const auto& r : recipients)
        if (!is_usable_address(r)) return AddressProblem{AddressProblem::bad_recipient, r};
    if (sender.empty()) return AddressProblem{AddressProblem::no_sender, {}};
    if (!is_usable_address(sender)) return AddressProblem{AddressProblem::bad_sender, sender};
    return std::nullopt;
}

Text address_problem_message(const AddressProblem& problem) {
    switch (problem.kind) {
        case AddressProblem::no_recipient: return Text(kNoRecipientText);
        case AddressProblem::bad_recipient: return Text(kBadRecipientText, problem.address);
        case AddressProblem::no_sender: return Text(kNoSenderText);
        case AddressProblem::bad_sender: return Text(kBadSenderText, problem.address);
    }
    return Text::plain({});
}

std::string address_problem_text(const AddressProblem& problem) { return address_problem_message(problem).slovak(); }

}  // namespace tripdesk::mail
