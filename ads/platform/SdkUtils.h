#pragma once
// The SDK's utility helpers: hashing, signing, Base64, AES, random texts, dictionary texts and the
// byte form of stream requests. No key is built in: the app key is a setting, empty by default,
// and signing or encrypting with an empty key is refused.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ads/platform/AndroidBridge.h"

namespace Zq {

class SdkUtils {
public:
    // Lower-case hex digests.
    static std::string Md5(std::string_view text);
    static std::string Sha256(std::string_view text);
    static std::string HmacSha256(std::string_view key, std::string_view text);

    // The app key for GenSign without an explicit key; "" until the game sets one.
    static void SetAppKey(std::string key);
    static const std::string& AppKey();

    // HMAC-SHA256 (hex) of the parameters sorted by key as "k1=v1&k2=v2" (form-encoded), under the
    // app key; "" (logged) for an empty key.
    static std::string GenSign(std::string_view appKey, const StringPairs& parameters);
    static std::string GenSign(const StringPairs& parameters) { return GenSign(AppKey(), parameters); }

    static std::string Base64Encode(std::string_view bytes);
    static std::optional<std::string> Base64Decode(std::string_view text);

    // AES in CBC mode with PKCS#7 padding; the key is 16, 24 or 32 bytes, the vector 16. Nothing
    // for a key or vector of another size, or for data that does not decrypt.
    static std::optional<std::string> AesEncrypt(std::string_view data, std::string_view key, std::string_view iv);
    static std::optional<std::string> AesDecrypt(std::string_view data, std::string_view key, std::string_view iv);

    // Letters and digits from the system's random source.
    static std::string GetRandomString(int length);

    // "k1=v1&k2=v2", form-encoded, in the dictionary's order; StringToDic reads it back.
    static std::string DicToString(const StringPairs& dic);
    static StringPairs StringToDic(std::string_view text);

    // A stream request: the tag's length (2 bytes, big-endian), the tag, then the value. The
    // response text is what follows the same tag; "" when the data does not carry that tag.
    static std::string StreamRequestByte(std::string_view value, std::string_view tag);
    static std::string StreamResponseString(std::string_view tag, std::string_view data);
};

}  // namespace Zq
