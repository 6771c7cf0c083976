/*
 * Turns text and bytes into the forms the SDK exchanges: hex digests and signatures, Base64,
 * AES-CBC, form-encoded pairs and tagged byte frames. OpenSSL does the cryptography, while the
 * encoders and parsers are written out here over std::string used as a byte buffer. Failures come
 * back as values, an empty string or nullopt, so callers test the result before using it. The one
 * piece of lasting state is the app key, which has to be set before GenSign is called without an
 * explicit key.
 */
#include "ads/platform/SdkUtils.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <algorithm>
#include <memory>

#include "engine/Debug.h"
#include "platform/http/HttpClient.h"

namespace Zq {

namespace {

// Writes two digits per byte, high half first, so the byte 0xAF becomes "af" and a 32-byte digest
// becomes 64 characters.
std::string Hex(const unsigned char* bytes, unsigned int n) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(n * 2);
    for (unsigned int i = 0; i < n; ++i) {
        out += kDigits[bytes[i] >> 4];
        out += kDigits[bytes[i] & 0xF];
    }
    return out;
}

// Shared by Md5 and Sha256. The buffer has room for OpenSSL's largest digest and n receives the
// length really written, so one routine serves 16-byte and 32-byte results. Empty text still has a
// full digest; an empty result means that OpenSSL failed.
std::string Digest(const EVP_MD* md, std::string_view text) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (EVP_Digest(text.data(), text.size(), out, &n, md, nullptr) != 1) return "";
    return Hex(out, n);
}

// A function-local static is built on first use, so a call made during another file's static
// initialisation still finds a constructed string.
std::string& AppKeySetting() {
    static std::string key;
    return key;
}

const EVP_CIPHER* CipherFor(std::size_t keySize) {
    switch (keySize) {
        case 16: return EVP_aes_128_cbc();
        case 24: return EVP_aes_192_cbc();
        case 32: return EVP_aes_256_cbc();
        default: return nullptr;
    }
}

std::optional<std::string> Aes(bool encrypt, std::string_view data, std::string_view key, std::string_view iv) {
    const EVP_CIPHER* cipher = CipherFor(key.size());
    // Sizes are checked first because OpenSSL receives bare pointers: it reads as many key and
    // vector bytes as the cipher needs, whatever the length of the views.
    if (!cipher || iv.size() != 16) {
        engine::Debug::LogWarning("SdkUtils AES: the key must be 16, 24 or 32 bytes and the vector 16");
        return std::nullopt;
    }
    // The deleter frees the context on each of the early returns below.
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx) return std::nullopt;
    const auto* k = reinterpret_cast<const unsigned char*>(key.data());
    const auto* v = reinterpret_cast<const unsigned char*>(iv.data());
    if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, k, v, encrypt ? 1 : 0) != 1) return std::nullopt;
    // Padding adds 1 to 16 bytes, so the output can outgrow the input by one block: 5 bytes
    // encrypt to 16, and 16 bytes encrypt to 32.
    std::string out(data.size() + 16, '\0');
    int n = 0;
    int tail = 0;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_CipherUpdate(ctx.get(), o, &n, reinterpret_cast<const unsigned char*>(data.data()),
                         static_cast<int>(data.size())) != 1)
        return std::nullopt;
    // On encryption this writes the padded last block. On decryption it checks the padding, so a
    // wrong key usually shows up here and not at initialisation.
    if (EVP_CipherFinal_ex(ctx.get(), o + n, &tail) != 1) return std::nullopt;
    // Cuts the worst-case buffer to what was written. Decrypting one block that holds 5 bytes of
    // text gives n = 0 and tail = 5.
    out.resize(static_cast<std::size_t>(n + tail));
    return out;
}

int FromHex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Turns "a%20b+c" into "a b c". A percent sign without two hex digits after it is kept as it
// stands, so "100%" comes through unchanged.
std::string FormDecode(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() && FromHex(s[i + 1]) >= 0 && FromHex(s[i + 2]) >= 0) {
            out += static_cast<char>(FromHex(s[i + 1]) * 16 + FromHex(s[i + 2]));
            // Skips the two digits; the loop's own increment steps past the percent sign.
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

}  // namespace

std::string SdkUtils::Md5(std::string_view text) { return Digest(EVP_md5(), text); }
std::string SdkUtils::Sha256(std::string_view text) { return Digest(EVP_sha256(), text); }

std::string SdkUtils::HmacSha256(std::string_view key, std::string_view text) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
              text.size(), out, &n))
        return "";
    return Hex(out, n);
}

void SdkUtils::SetAppKey(std::string key) { AppKeySetting() = std::move(key); }
// The reference is to the setting itself, so a caller that keeps it sees later changes; copy it
// where a fixed value is needed.
const std::string& SdkUtils::AppKey() { return AppKeySetting(); }

std::string SdkUtils::GenSign(std::string_view appKey, const StringPairs& parameters) {
    if (appKey.empty()) {
        engine::Debug::LogWarning("SdkUtils GenSign: no app key is set; nothing signed");
        return "";
    }
    // Sorting works on a copy, so the caller's order stays as it was. The pairs b=2, a=1 are
    // signed as "a=1&b=2".
    StringPairs sorted = parameters;
    // Stable, so pairs with equal keys keep their given order and the same input gives the same
    // signature. Keys compare by byte, which puts "B" before "a".
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return HmacSha256(appKey, platform::HttpClient::FormUrlEncode(sorted));
}

std::string SdkUtils::Base64Encode(std::string_view bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // Each byte goes through uint8_t because char may be signed: 0xFF would otherwise widen to
        // a negative number and overwrite its neighbours' bits. "Man" becomes 0x4D616E, split into
        // 19, 22, 5 and 46, or "TWFu".
        const std::uint32_t v = (std::uint32_t(std::uint8_t(bytes[i])) << 16) |
                                (std::uint32_t(std::uint8_t(bytes[i + 1])) << 8) | std::uint8_t(bytes[i + 2]);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    // One or two bytes can remain. "M" becomes "TQ==" and "Ma" becomes "TWE=".
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        std::uint32_t v = std::uint32_t(std::uint8_t(bytes[i])) << 16;
        if (rest == 2) v |= std::uint32_t(std::uint8_t(bytes[i + 1])) << 8;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> SdkUtils::Base64Decode(std::string_view text) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    // Decoding is strict: missing padding, spaces and line breaks are refused. Empty text passes
    // and gives an empty string, not nullopt.
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int v[4];
        int pad = 0;
        for (int j = 0; j < 4; ++j) {
            const char c = text[i + j];
            // Padding counts only in the last two places of the last group. Once one '=' is seen,
            // another character after it is refused, so "TQ=a" fails.
            if (c == '=' && last && j >= 2) {
                v[j] = 0;
                ++pad;
            } else if (pad > 0 || (v[j] = value(c)) < 0) {
                return std::nullopt;
            }
        }
        const std::uint32_t n = (std::uint32_t(v[0]) << 18) | (std::uint32_t(v[1]) << 12) | (std::uint32_t(v[2]) << 6) |
                                std::uint32_t(v[3]);
        out += static_cast<char>((n >> 16) & 0xFF);
        if (pad < 2) out += static_cast<char>((n >> 8) & 0xFF);
        if (pad < 1) out += static_cast<char>(n & 0xFF);
    }
    return out;
}

// The result is raw bytes and does not contain the vector. The caller must keep the vector for
// AesDecrypt and encode the result before placing it in text.
std::optional<std::string> SdkUtils::AesEncrypt(std::string_view data, std::string_view key, std::string_view iv) {
    return Aes(true, data, key, iv);
}
std::optional<std::string> SdkUtils::AesDecrypt(std::string_view data, std::string_view key, std::string_view iv) {
    return Aes(false, data, key, iv);
}

std::string SdkUtils::GetRandomString(int length) {
    static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    constexpr unsigned kCount = sizeof(kChars) - 1;  // 62
    std::string out;
    if (length <= 0) return out;
    out.reserve(static_cast<std::size_t>(length));
    unsigned char buf[64];
    while (out.size() < static_cast<std::size_t>(length)) {
        if (RAND_bytes(buf, sizeof buf) != 1) {
            engine::Debug::LogWarning("SdkUtils GetRandomString: no random source");
            return "";
        }
        // Bytes of 248 and above are dropped so every character is equally likely.
        for (unsigned char b : buf)
            if (b < 248 && out.size() < static_cast<std::size_t>(length)) out += kChars[b % kCount];
    }
    return out;
}

std::string SdkUtils::DicToString(const StringPairs& dic) { return platform::HttpClient::FormUrlEncode(dic); }

StringPairs SdkUtils::StringToDic(std::string_view text) {
    StringPairs out;
    std::size_t start = 0;
    // Without a further '&', amp is the text's size, so start moves past it and the loop ends.
    // Empty pieces are skipped: "a=1&&b" gives a with "1" and b with "".
    while (start <= text.size() && !text.empty()) {
        std::size_t amp = text.find('&', start);
        if (amp == std::string_view::npos) amp = text.size();
        const std::string_view piece = text.substr(start, amp - start);
        if (!piece.empty()) {
            // The split happens at the first '=' and before decoding, so "k=a=b" gives the value
            // "a=b", and an encoded '&' or '=' is not taken for a separator.
            const std::size_t eq = piece.find('=');
            if (eq == std::string_view::npos)
                out.emplace_back(FormDecode(piece), "");
            else
                out.emplace_back(FormDecode(piece.substr(0, eq)), FormDecode(piece.substr(eq + 1)));
        }
        start = amp + 1;
    }
    return out;
}

std::string SdkUtils::StreamRequestByte(std::string_view value, std::string_view tag) {
    // Two length bytes reach no further than 65535. Tag "ab" with value "x" gives the bytes 00 02
    // 61 62 78, so even the shortest frame is longer than this empty result.
    if (tag.size() > 0xFFFF) return "";
    std::string out;
    out += static_cast<char>((tag.size() >> 8) & 0xFF);
    out += static_cast<char>(tag.size() & 0xFF);
    out.append(tag);
    out.append(value);
    return out;
}

std::string SdkUtils::StreamResponseString(std::string_view tag, std::string_view data) {
    if (data.size() < 2) return "";
    const std::size_t n = (std::size_t(std::uint8_t(data[0])) << 8) | std::uint8_t(data[1]);
    // The length is checked before the tag is compared, so a frame cut short is refused. A
    // matching tag with nothing after it also gives "".
    if (data.size() < 2 + n || data.substr(2, n) != tag) return "";
    return std::string(data.substr(2 + n));
}

}  // namespace Zq
