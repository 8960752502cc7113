/*
 * Hashes the bytes with OpenSSL's one-shot EVP digest and spells each of the 32 digest bytes as
 * two lower-case hexadecimal digits.
 */
#include "store/sha256.h"

#include <openssl/evp.h>

namespace tripdesk::store {

std::string sha256_hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string text;
    text.reserve(2 * length);
    for (unsigned int i = 0; i < length; ++i) {
        // High nibble first, so a byte 0xa5 becomes "a5".
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 15];
    }
    return text;
}

}  // namespace tripdesk::store
